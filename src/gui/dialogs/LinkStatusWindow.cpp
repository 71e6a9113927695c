/*
 * Runs a modeless status window: a centred text, a smaller dimmed counters line and two hidden
 * buttons sharing one row. Apply alone shows, fills or hides it from a LinkStatusView; SetCounters
 * changes only the counters line. Clicks become OkPressed and WorkOfflinePressed, and Escape or
 * the frame goes through reject, which hides the window and emits ClosedByUser.
 */
#include "gui/dialogs/LinkStatusWindow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gui/app/MainWindow.h"

namespace orv::gui {

LinkStatusWindow::LinkStatusWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("linkStatusWindow"));
  setWindowTitle(QString::fromUtf8(MainWindow::kProgramTitle));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(false);

  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("statusText"));
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  text_->setMinimumSize(280, 64);

  counters_ = new QLabel(this);
  counters_->setObjectName(QStringLiteral("linkCounters"));
  counters_->setAlignment(Qt::AlignCenter);
  QFont small = counters_->font();
  // The counters use 85% of the label's default size, e.g. 10 pt becomes 8.5 pt.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  counters_->setFont(small);
  // A detail, not a message: drawn between the text and the background colour.
  QPalette palette = counters_->palette();
  const QColor fg = palette.color(QPalette::WindowText);
  const QColor bg = palette.color(QPalette::Window);
  // Each channel is a 3:2 mix of text and background: black text (0) on a background of 240 gives
  // (0*3 + 240*2)/5 = 96.
  palette.setColor(QPalette::WindowText,
                   QColor((fg.red() * 3 + bg.red() * 2) / 5, (fg.green() * 3 + bg.green() * 2) / 5,
                          (fg.blue() * 3 + bg.blue() * 2) / 5));
  counters_->setPalette(palette);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  workOffline_ = new QPushButton(QStringLiteral("Work offline"), this);
  workOffline_->setObjectName(QStringLiteral("workOfflineButton"));
  // Auto-default is off so Enter presses only the button Apply marks as default; both wait hidden
  // for a view to ask for them.
  for (QPushButton* b : {ok_, workOffline_}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(100);
    b->hide();
  }
  connect(ok_, &QPushButton::clicked, this, &LinkStatusWindow::OkPressed);
  connect(workOffline_, &QPushButton::clicked, this, &LinkStatusWindow::WorkOfflinePressed);

  // Both buttons sit in one place; only one of them is ever shown.
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(workOffline_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  layout->addWidget(counters_);
  layout->addLayout(buttons);
  resize(340, 170);
}

void LinkStatusWindow::Apply(const ui::LinkStatusView& view, bool raise, bool focusOk) {
  // A closed view only hides the window; its text, counters and buttons keep their last state.
  if (!view.open) {
    hide();
    return;
  }
  text_->setText(QString::fromStdString(view.text).trimmed());
  ok_->setVisible(view.okVisible);
  workOffline_->setVisible(view.workOfflineVisible);
  // OK is the default only while visible, so Enter never reaches a hidden button.
  ok_->setDefault(view.okVisible);
  if (!isVisible()) show();
  // To the top, but without taking the keyboard from the user's work.
  if (raise) this->raise();
  if (focusOk && view.okVisible) {
    activateWindow();
    ok_->setFocus();
  }
}

void LinkStatusWindow::SetCounters(const QString& line) { counters_->setText(line); }

// Escape and the frame's close both land here; the window is just hidden, so the next Apply can
// show it again with its contents.
void LinkStatusWindow::reject() {
  hide();
  Q_EMIT ClosedByUser();
}

}  // namespace orv::gui
