/*
 * A modeless window that mirrors a doc::AutoSetup run. Buttons and comment edits are forwarded to
 * run_, and Refresh redraws the caption, comment, report and enabled states from it. The button
 * handlers do not refresh, so the owner must call Refresh after the run changes. Closing is also
 * left to the owner, since reject only emits CloseRequested.
 */
#include "gui/dialogs/AutoSetupUnitDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/SetupLists.h"

namespace orv::gui {

using doc::AutoSetup;

AutoSetupUnitDialog::AutoSetupUnitDialog(doc::AutoSetup& run, QWidget* parent)
    : QDialog(parent), run_(run) {
  setObjectName(QStringLiteral("autoSetupUnitDialog"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(false);
  comment_ = new QLineEdit(this);
  comment_->setObjectName(QStringLiteral("comment"));
  comment_->setMaxLength(ui::setup::kCommentLimit);
  // textEdited fires for typing only, not for setText, so Refresh does not write back into the
  // run.
  connect(comment_, &QLineEdit::textEdited, this,
          [this](const QString& text) { run_.SetComment(text.toStdString()); });
  report_ = new QLabel(this);
  report_->setObjectName(QStringLiteral("report"));
  send_ = new QPushButton(QString::fromUtf8(AutoSetup::kSend), this);
  send_->setObjectName(QStringLiteral("send"));
  send_->setDefault(true);
  edit_ = new QPushButton(QString::fromUtf8(AutoSetup::kEdit), this);
  edit_->setObjectName(QStringLiteral("edit"));
  close_ = new QPushButton(QString::fromUtf8(AutoSetup::kClose), this);
  close_->setObjectName(QStringLiteral("close"));
  previous_ = new QToolButton(this);
  previous_->setObjectName(QStringLiteral("previous"));
  previous_->setArrowType(Qt::LeftArrow);
  next_ = new QToolButton(this);
  next_->setObjectName(QStringLiteral("next"));
  next_->setArrowType(Qt::RightArrow);
  connect(send_, &QPushButton::clicked, this, [this] { run_.Send(); });
  connect(edit_, &QPushButton::clicked, this, [this] { run_.Edit(); });
  connect(close_, &QPushButton::clicked, this, &AutoSetupUnitDialog::reject);
  connect(previous_, &QToolButton::clicked, this, [this] { run_.Previous(); });
  connect(next_, &QToolButton::clicked, this, [this] { run_.Next(); });

  auto* commentRow = new QHBoxLayout;
  commentRow->addWidget(new QLabel(QString::fromUtf8(AutoSetup::kCommentLabel), this));
  commentRow->addWidget(comment_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(previous_);
  buttons->addWidget(next_);
  buttons->addStretch(1);
  buttons->addWidget(send_);
  buttons->addWidget(edit_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(commentRow);
  layout->addWidget(report_);
  layout->addLayout(buttons);
  Refresh();
  // Only the width is held to at least 380; the dialog stays resizable.
  resize(sizeHint().expandedTo(QSize(380, 0)));
}

void AutoSetupUnitDialog::Refresh() {
  setWindowTitle(QString::fromStdString(run_.Caption()));
  {
    const QSignalBlocker block(comment_);
    const QString comment = QString::fromStdString(run_.comment());
    // The text is replaced only when it differs, since setText would move the cursor to the end
    // while the user types.
    if (comment_->text() != comment) comment_->setText(comment);
  }
  report_->setText(QString::fromStdString(run_.Report()));
  // An empty report hides its label so that it takes no room.
  report_->setVisible(!report_->text().isEmpty());
  // One flag drives Send, Edit, Close and the comment together; the arrows have their own flags.
  const bool on = run_.buttonsEnabled();
  send_->setEnabled(on);
  edit_->setEnabled(on);
  close_->setEnabled(on);
  comment_->setEnabled(on);
  previous_->setEnabled(run_.previousEnabled());
  next_->setEnabled(run_.nextEnabled());
}

// Escape, Close and the frame's close button all end here, and the dialog stays open unless the
// owner acts on CloseRequested.
void AutoSetupUnitDialog::reject() { Q_EMIT CloseRequested(); }

}  // namespace orv::gui
