#include "gui/app/WorkProgress.h"

#include <QProgressDialog>
#include <algorithm>

namespace orv::gui {

WorkProgress::WorkProgress(QWidget* parent, const QString& label)
    : dialog_(
          std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, kSteps, parent)) {
  dialog_->setObjectName(QStringLiteral("workProgress"));
  dialog_->setWindowTitle(QStringLiteral("Orvantis Plus"));
  // Window-modal: the rest of the window waits, and the dialog's own events (Cancel) are
  // handled each time the work reports.
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(kShowAfterMs);
  dialog_->setAutoClose(true);
  dialog_->setValue(0);
}

WorkProgress::~WorkProgress() = default;

platform::ProgressCallback WorkProgress::Callback() {
  return [this](std::uint64_t done, std::uint64_t total) {
    if (cancelled_ || dialog_->wasCanceled()) {
      cancelled_ = true;
      return false;
    }
    const std::uint64_t step =
        total == 0 ? 0 : std::min<std::uint64_t>(done, total) * kSteps / total;
    // The last step closes the dialog; the work is done then.
    dialog_->setValue(static_cast<int>(step));
    if (dialog_->wasCanceled()) cancelled_ = true;
    return !cancelled_;
  };
}

}  // namespace orv::gui
