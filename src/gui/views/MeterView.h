#pragma once

#include <QWidget>
#include <array>

#include "ui/MeterPanels.h"

namespace orv::gui {

class CradlePanelView;

// The meters view: six cradle panels in two rows of three, placed by the meters' layout rule
// on every resize, each showing its panel of a ui::MeterPanels.
class MeterView final : public QWidget {
  Q_OBJECT

 public:
  explicit MeterView(QWidget* parent = nullptr);

  // Shows every panel of the model again.
  void ShowPanels(const ui::MeterPanels& panels);
  void ShowPanel(const ui::MeterPanels& panels, int index);

  [[nodiscard]] CradlePanelView& panel(int index) const {
    return *panels_.at(static_cast<std::size_t>(index));
  }

  [[nodiscard]] QSize sizeHint() const override { return {1000, 640}; }

 Q_SIGNALS:
  // The user switched a panel's alarm button.
  void AlarmSwitched(int cradle, bool on);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<CradlePanelView*, ui::MeterPanels::kPanelCount> panels_{};
};

}  // namespace orv::gui
