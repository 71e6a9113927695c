#pragma once

#include <QString>
#include <memory>

#include "platform/Progress.h"

class QProgressDialog;
class QWidget;

namespace orv::gui {

// A progress dialog with Cancel for long work done on the UI thread (opening many stored days,
// exporting, printing). It appears only when the work takes longer than half a second, follows
// the work's own progress reports and tells the work to stop once Cancel is pressed.
class WorkProgress final {
 public:
  static constexpr int kShowAfterMs = 500;
  static constexpr int kSteps = 1000;

  WorkProgress(QWidget* parent, const QString& label);
  ~WorkProgress();
  WorkProgress(const WorkProgress&) = delete;
  WorkProgress& operator=(const WorkProgress&) = delete;

  // For the work's loop; valid while this object lives.
  [[nodiscard]] platform::ProgressCallback Callback();
  [[nodiscard]] bool cancelled() const { return cancelled_; }
  [[nodiscard]] QProgressDialog* dialog() const { return dialog_.get(); }

 private:
  std::unique_ptr<QProgressDialog> dialog_;
  bool cancelled_ = false;
};

}  // namespace orv::gui
