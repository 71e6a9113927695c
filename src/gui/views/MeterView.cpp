/*
 * Shows one CradlePanelView per meter panel, relays each panel's AlarmSwitched signal as its own,
 * and shows model panels by index. On every resize it places the panels at the rectangles that
 * ui::MeterPanels::Layout computes for the new size.
 */
#include "gui/views/MeterView.h"

#include "gui/views/CradlePanelView.h"

namespace orv::gui {

MeterView::MeterView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("meterView"));
  setWindowTitle(QStringLiteral("Meters view"));
  for (CradlePanelView*& p : panels_) {
    p = new CradlePanelView(this);
    connect(p, &CradlePanelView::AlarmSwitched, this, &MeterView::AlarmSwitched);
  }
}

void MeterView::ShowPanels(const ui::MeterPanels& panels) {
  for (int i = 0; i < ui::MeterPanels::kPanelCount; ++i) ShowPanel(panels, i);
}

void MeterView::ShowPanel(const ui::MeterPanels& panels, int index) {
  panels_.at(static_cast<std::size_t>(index))->Show(panels.panel(index));
}

void MeterView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const auto rects = ui::MeterPanels::Layout(width(), height());
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    const ui::PanelRect& r = rects[i];
    panels_[i]->setGeometry(r.x, r.y, r.width, r.height);
  }
}

}  // namespace orv::gui
