#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "ui/StoredDataFolderModel.h"

namespace orv::gui {

// The modal "Stored Data Folder" dialog: where the day files and the text files go and whether
// each kind is saved. OK puts the choice into the settings (the caller saves them).
class StoredDataFolderDialog final : public QDialog {
  Q_OBJECT

 public:
  // Asks for a folder, starting at the current one; an empty text when cancelled.
  using FolderPicker = std::function<QString(QWidget* parent, const QString& current)>;

  explicit StoredDataFolderDialog(ui::StoredDataFolderModel& model, QWidget* parent = nullptr);

  // Replaces the system's folder browser (tests).
  void SetFolderPicker(FolderPicker picker) { picker_ = std::move(picker); }

  [[nodiscard]] QLineEdit* dataFolderField() const { return dataFolder_; }
  [[nodiscard]] QLineEdit* textFolderField() const { return textFolder_; }
  [[nodiscard]] QPushButton* dataBrowseButton() const { return dataBrowse_; }
  [[nodiscard]] QPushButton* textBrowseButton() const { return textBrowse_; }
  [[nodiscard]] QCheckBox* saveDataBox() const { return saveData_; }
  [[nodiscard]] QCheckBox* saveTextBox() const { return saveText_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  void accept() override;

 private:
  // Shows the model's state.
  void Sync();

  ui::StoredDataFolderModel& model_;
  FolderPicker picker_;
  QLineEdit* dataFolder_ = nullptr;
  QLineEdit* textFolder_ = nullptr;
  QPushButton* dataBrowse_ = nullptr;
  QPushButton* textBrowse_ = nullptr;
  QCheckBox* saveData_ = nullptr;
  QCheckBox* saveText_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace orv::gui
