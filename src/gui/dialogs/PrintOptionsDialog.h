#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <optional>

#include "ui/PrintOptionsModel.h"

namespace orv::gui {

// The modal "Print options" dialog: the graph or the table, and for the table all data or a
// From/To range (a date and a time picker each) within the graph's visible times. "Print" and
// "Preview" close it with the choice in selection(); preview() tells which was pressed.
class PrintOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit PrintOptionsDialog(ui::PrintOptionsModel& model, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<ui::PrintSelection>& selection() const { return selection_; }
  [[nodiscard]] bool preview() const { return preview_; }

  [[nodiscard]] QRadioButton* graphButton() const { return graph_; }
  [[nodiscard]] QRadioButton* tableButton() const { return table_; }
  [[nodiscard]] QCheckBox* allDataBox() const { return allData_; }
  [[nodiscard]] QDateEdit* fromDate() const { return fromDate_; }
  [[nodiscard]] QTimeEdit* fromTime() const { return fromTime_; }
  [[nodiscard]] QDateEdit* toDate() const { return toDate_; }
  [[nodiscard]] QTimeEdit* toTime() const { return toTime_; }
  [[nodiscard]] QPushButton* printButton() const { return print_; }
  [[nodiscard]] QPushButton* previewButton() const { return previewButton_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

 private:
  void Finish(bool preview);
  // Enabled states and the pickers' times from the model.
  void Show();

  ui::PrintOptionsModel& model_;
  QRadioButton* graph_;
  QRadioButton* table_;
  QCheckBox* allData_;
  QDateEdit* fromDate_;
  QTimeEdit* fromTime_;
  QDateEdit* toDate_;
  QTimeEdit* toTime_;
  QPushButton* print_;
  QPushButton* previewButton_;
  QPushButton* cancel_;
  std::optional<ui::PrintSelection> selection_;
  bool preview_ = false;
};

}  // namespace orv::gui
