/*
 * Builds a modeless window whose rows, status line and two buttons mirror a ui::StatusDialogModel.
 * The constructor lays out a fixed number of icon and label rows and then calls Refresh, which
 * copies the model's view into the widgets and shows or hides the window. Button presses go to the
 * model first: Close, and Escape through reject, hide the window and then emit CloseReported only
 * if the model says to report. Resend emits ResendRequested only when PressResend agrees. Nothing
 * here watches the model, so the owner calls Refresh after changing it.
 */
#include "gui/dialogs/StatusDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orv::gui {
namespace {

constexpr int kIconSize = 16;

// Draws a kIconSize square mark on a transparent pixmap with a round-capped pen: a three-point
// tick when check is true, otherwise two crossing diagonals.
QPixmap DrawMark(const QColor& colour, bool check) {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (check) {
    const QPointF points[] = {{3.0, 8.5}, {6.5, 12.0}, {13.0, 4.0}};
    p.drawPolyline(points, 3);
  } else {
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
  }
  return pixmap;
}

}  // namespace

QPixmap StatusDialog::IconPixmap(ui::StatusIcon icon) {
  // Function-local statics: each mark is drawn once, on the first call, and later calls return the
  // same pixmaps. QPixmap needs a QGuiApplication, so the first call must come after one exists.
  static const QPixmap done = DrawMark(QColor(20, 140, 60), true);
  static const QPixmap failed = DrawMark(QColor(200, 40, 40), false);
  switch (icon) {
    case ui::StatusIcon::kDone:
      return done;
    case ui::StatusIcon::kFailed:
      return failed;
    case ui::StatusIcon::kNone:
      break;
  }
  // kNone gives a null pixmap, which clears the icon label in Refresh.
  return {};
}

StatusDialog::StatusDialog(ui::StatusDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("statusDialog"));
  setWindowTitle(QString::fromUtf8(ui::StatusDialogModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(false);

  auto* rows = new QGridLayout;
  // Only the label column stretches, so extra width goes to the text and the icon column stays at
  // the mark's size.
  rows->setColumnStretch(1, 1);
  for (int row = 0; row < ui::StatusDialogView::kRows; ++row) {
    icons_[row] = new QLabel(this);
    // Each row's widgets get distinct object names, such as rowIcon0 and rowLabel0 for the first
    // row.
    icons_[row]->setObjectName(QStringLiteral("rowIcon%1").arg(row));
    // A fixed place for the mark, so the labels do not move when it appears.
    icons_[row]->setFixedSize(kIconSize, kIconSize);
    labels_[row] = new QLabel(this);
    labels_[row]->setObjectName(QStringLiteral("rowLabel%1").arg(row));
    rows->addWidget(icons_[row], row, 0);
    rows->addWidget(labels_[row], row, 1);
  }

  statusLine_ = new QLabel(this);
  statusLine_->setObjectName(QStringLiteral("statusLine"));
  statusLine_->setFrameShape(QFrame::Panel);
  statusLine_->setFrameShadow(QFrame::Sunken);
  statusLine_->setMinimumWidth(240);

  close_ = new QPushButton(QString::fromUtf8(ui::StatusDialogModel::kClose), this);
  close_->setObjectName(QStringLiteral("closeButton"));
  resend_ = new QPushButton(QString::fromUtf8(ui::StatusDialogModel::kResend), this);
  resend_->setObjectName(QStringLiteral("resendButton"));
  connect(close_, &QPushButton::clicked, this, &StatusDialog::UserClosed);
  // The press goes to the model first; when PressResend returns false nothing is emitted and the
  // window is left as it is.
  connect(resend_, &QPushButton::clicked, this, [this] {
    if (model_.PressResend()) Q_EMIT ResendRequested();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addWidget(resend_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(rows);
  layout->addWidget(statusLine_);
  layout->addLayout(buttons);

  // Refresh ends the constructor, so an open model shows the window at once and a closed one
  // leaves it hidden.
  Refresh();
}

void StatusDialog::Refresh() {
  const ui::StatusDialogView& view = model_.view();
  // A closed model hides the window without touching the widgets; the next open Refresh rewrites
  // every one of them.
  if (!view.open) {
    hide();
    return;
  }
  for (int row = 0; row < ui::StatusDialogView::kRows; ++row) {
    const ui::StatusRow& r = view.rows[row];
    labels_[row]->setText(QString::fromStdString(r.label));
    labels_[row]->setVisible(r.visible);
    icons_[row]->setPixmap(IconPixmap(r.icon));
    icons_[row]->setVisible(r.visible);
  }
  statusLine_->setText(QString::fromStdString(view.statusLine));
  close_->setEnabled(view.closeEnabled);
  resend_->setEnabled(view.resendEnabled);
  if (!isVisible()) show();
  // Focus is set after show. It is taken on every open Refresh, and kNone leaves focus where it
  // is.
  switch (model_.TakeFocus()) {
    case ui::StatusFocus::kClose:
      close_->setFocus();
      break;
    case ui::StatusFocus::kResend:
      resend_->setFocus();
      break;
    case ui::StatusFocus::kNone:
      break;
  }
}

void StatusDialog::UserClosed() {
  // The model's answer is taken before hiding, so the window is already gone when CloseReported
  // reaches the owner.
  const bool report = model_.Closed();
  hide();
  if (report) Q_EMIT CloseReported();
}

// QDialog::reject is not called, so Escape and the frame's close button go through the model
// exactly like the Close button.
void StatusDialog::reject() { UserClosed(); }

}  // namespace orv::gui
