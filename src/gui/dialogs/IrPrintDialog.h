#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "ui/IrPrintModel.h"

namespace orv::gui {

// The "IR print settings dialog": print format 1 or 2 and, for format 2, the number of
// lines. It takes a model that has been opened on the logger's settings; after OK,
// request() holds what the owner queues. Cancel leaves it empty.
class IrPrintDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit IrPrintDialog(ui::IrPrintModel& model, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<ui::IrPrintRequest>& request() const { return request_; }
  [[nodiscard]] QRadioButton* format1Radio() const { return format1_; }
  [[nodiscard]] QRadioButton* format2Radio() const { return format2_; }
  [[nodiscard]] QLineEdit* linesField() const { return lines_; }
  [[nodiscard]] QLabel* linesLabel() const { return linesLabel_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  void accept() override;

 protected:
  // The line count is limited whenever its field gains or loses the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFormat();

  ui::IrPrintModel& model_;
  QRadioButton* format1_ = nullptr;
  QRadioButton* format2_ = nullptr;
  QLineEdit* lines_ = nullptr;
  QLabel* linesLabel_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::optional<ui::IrPrintRequest> request_;
};

}  // namespace orv::gui
