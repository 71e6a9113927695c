#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "ui/ExportSettingsModel.h"

namespace orv::gui {

// The modal "Export file settings" dialog. OK puts the choice into the settings (the owner then
// reads the separator again and saves them); Cancel changes nothing.
class ExportSettingsDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit ExportSettingsDialog(ui::ExportSettingsModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QCheckBox* ignoreBox() const { return ignore_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  void accept() override;

 private:
  ui::ExportSettingsModel& model_;
  QCheckBox* ignore_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace orv::gui
