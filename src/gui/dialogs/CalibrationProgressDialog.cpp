/*
 * Builds the modeless progress window and registers it as the model's view, so the model drives it
 * through Refresh. A closed state hides the window, and an open state sets the comment, bar and
 * percent text, then shows the window if it is hidden. Cancel, Escape and the frame's close button
 * all reach the model's PressCancel. The destructor unregisters the view so the model is not left
 * pointing at a destroyed window.
 */
#include "gui/dialogs/CalibrationProgressDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::gui {

using ui::CalibrationProgressModel;

CalibrationProgressDialog::CalibrationProgressDialog(ui::CalibrationProgressModel& model,
                                                     QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("calibrationProgressDialog"));
  setWindowTitle(QString::fromUtf8(CalibrationProgressModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(false);

  calibrating_ = new QLabel(QString::fromUtf8(CalibrationProgressModel::kCalibrating), this);
  calibrating_->setObjectName(QStringLiteral("calibratingText"));
  comment_ = new QLabel(this);
  comment_->setObjectName(QStringLiteral("loggerComment"));
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("progressBar"));
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);  // the percentage has its own text beside the bar
  percent_ = new QLabel(this);
  percent_->setObjectName(QStringLiteral("percentText"));
  // Reserving room for the widest expected text, "1000%", keeps the bar from jumping sideways as
  // the percentage grows.
  percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance(QStringLiteral("1000%")));
  percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cancel_ = new QPushButton(QString::fromUtf8(CalibrationProgressModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(cancel_, &QPushButton::clicked, this, [this] { model_.PressCancel(); });

  auto* progress = new QHBoxLayout;
  progress->addWidget(bar_, 1);
  progress->addWidget(percent_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(calibrating_);
  layout->addWidget(comment_);
  layout->addLayout(progress);
  layout->addLayout(buttons);
  resize(320, sizeHint().height());

  // Registration comes last so that any Refresh the model sends finds every widget already built.
  model_.SetView(this);
}

// Clearing the view here keeps the model from calling Refresh on this object after it is gone.
CalibrationProgressDialog::~CalibrationProgressDialog() { model_.SetView(nullptr); }

void CalibrationProgressDialog::Refresh(const ui::CalibrationProgressState& state) {
  if (!state.open) {
    hide();
    return;
  }
  comment_->setText(QString::fromStdString(state.comment));
  bar_->setValue(state.barValue);
  percent_->setText(QString::fromStdString(state.percentText));
  // Calling show only when the window is hidden leaves an already visible window where the user
  // put it.
  if (!isVisible()) show();
}

void CalibrationProgressDialog::reject() {
  model_.PressCancel();
  // Only hides, without QDialog::reject, so no finished or rejected signal is emitted and the
  // window stays available for the model to show again.
  hide();
}

}  // namespace orv::gui
