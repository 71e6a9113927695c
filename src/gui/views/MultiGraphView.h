#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "gui/views/MultiGraphPanel.h"

class QAction;
class QComboBox;
class QToolBar;

namespace orv::gui {

// The multiple graphs: six small charts side by side, one per cradle of the page the meters
// show, under the frame's tool bar (zoom, pan, autoscale, cursor and the alarm-level display
// with its list). The modes hold for all six panels.
class MultiGraphView final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAlarmListWidth = 150;

  explicit MultiGraphView(const MultiGraphPanel::Context& context, QWidget* parent = nullptr);
  ~MultiGraphView() override;

  // Panel i shows cradle first + i.
  void SetFirstCradle(int first);
  // The panel of the cradle, or null when it is not on the page.
  [[nodiscard]] MultiGraphPanel* PanelFor(int unit);
  [[nodiscard]] MultiGraphPanel& panel(int i) { return *panels_.at(static_cast<std::size_t>(i)); }
  [[nodiscard]] const MultiGraphPanel::Modes& modes() const { return modes_; }

  void SetZoomMode(bool on);
  void SetPanMode(bool on);
  void ToggleCursor();
  void AutoscaleAll();
  void ShowAlarmLevels(bool on);
  void SetDisplayUnit();

  [[nodiscard]] QAction* zoomAction() const { return zoom_; }
  [[nodiscard]] QAction* panAction() const { return pan_; }
  [[nodiscard]] QAction* cursorAction() const { return cursor_; }
  [[nodiscard]] QAction* autoscaleAction() const { return autoscale_; }
  [[nodiscard]] QAction* alarmLevelsAction() const { return alarmLevels_; }
  [[nodiscard]] QComboBox* alarmList() const { return alarmList_; }

 Q_SIGNALS:
  // A mode changed (the menu's check marks follow).
  void ModesChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyModes();
  void Arrange();

  MultiGraphPanel::Modes modes_;
  QToolBar* tools_;
  QWidget* area_;
  std::array<std::unique_ptr<MultiGraphPanel>, ui::multi_graph::kPanelCount> panels_;
  QAction* zoom_;
  QAction* pan_;
  QAction* autoscale_;
  QAction* cursor_;
  QAction* properties_;
  QAction* alarmLevels_;
  QComboBox* alarmList_;
  int first_ = 1;
};

}  // namespace orv::gui
