#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QSpinBox>

#include "ui/DisplayPropertiesModel.h"

namespace orv::gui {

// An edit field with spin buttons for a number of decimal places. The field
// may hold any typed number until it loses the focus; the model then clamps it.
class DecimalsSpinBox final : public QSpinBox {
  Q_OBJECT

 public:
  explicit DecimalsSpinBox(QWidget* parent = nullptr);
  void stepBy(int steps) override;
  // Applies the clamp rule to whatever is typed.
  void Clamp();

 protected:
  [[nodiscard]] StepEnabled stepEnabled() const override;
};

// Edits the three decimal-place settings and the date order. OK stores them in
// the display settings store (which saves them); Cancel changes nothing.
class DisplayPropertiesDialog final : public QDialog {
  Q_OBJECT

 public:
  DisplayPropertiesDialog(ui::DisplaySettingsStore& store, QWidget* parent = nullptr);

  [[nodiscard]] DecimalsSpinBox* temperatureField() const { return temperature_; }
  [[nodiscard]] DecimalsSpinBox* humidityField() const { return humidity_; }
  [[nodiscard]] DecimalsSpinBox* externalField() const { return external_; }
  [[nodiscard]] QButtonGroup* dateOrderGroup() const { return dateOrder_; }

  void accept() override;

 private:
  ui::DisplaySettingsStore& store_;
  ui::DisplayPropertiesModel model_;
  DecimalsSpinBox* temperature_ = nullptr;
  DecimalsSpinBox* humidity_ = nullptr;
  DecimalsSpinBox* external_ = nullptr;
  QButtonGroup* dateOrder_ = nullptr;
};

}  // namespace orv::gui
