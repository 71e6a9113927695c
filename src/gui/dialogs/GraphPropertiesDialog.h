#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "ui/GraphPropertiesModel.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimeEdit;

namespace orv::gui {

// The "Graph properties" sheet: the "Scale" page (the time axis by dates or autoscaled or the
// default zoom of the day; each plot's Y range or autoscale) and the "Lines" page (each plot's
// line and markers, the X axis's colour). The rules are ui::GraphPropertiesModel's; OK closes
// only on values the model takes, leaving what the graph must do in result().
class GraphPropertiesDialog final : public QDialog {
  Q_OBJECT

 public:
  // defaults: each plot's line and markers after "Restore defaults".
  GraphPropertiesDialog(ui::GraphPropertiesModel& model,
                        std::function<std::vector<ui::SlotAppearance>()> defaults,
                        std::uint32_t xAxisColour, QWidget* parent = nullptr);

  [[nodiscard]] const ui::GraphPropertiesModel::Result& result() const { return result_; }
  [[nodiscard]] std::uint32_t xAxisColour() const { return xColour_; }

  // For tests: the Scale page's controls.
  [[nodiscard]] QComboBox* axisList() const { return axisList_; }
  [[nodiscard]] QComboBox* plotList() const { return plotList_; }
  [[nodiscard]] QLineEdit* minEdit() const { return min_; }
  [[nodiscard]] QLineEdit* maxEdit() const { return max_; }
  [[nodiscard]] QCheckBox* yAutoscale() const { return yAuto_; }
  [[nodiscard]] QCheckBox* xAutoscale() const { return xAuto_; }
  [[nodiscard]] QCheckBox* useDefaultZoom() const { return defaultZoom_; }
  [[nodiscard]] QDateTimeEdit* fromEdit() const { return from_; }
  [[nodiscard]] QDateTimeEdit* toEdit() const { return to_; }
  [[nodiscard]] QComboBox* weightList() const { return weight_; }

  void accept() override;

 private:
  QWidget* BuildScalePage();
  QWidget* BuildLinesPage();
  void ShowAxis(int entry);
  void ShowPlot(int entry);
  void TakeYTexts();
  void SetDefaultZoom();
  void ShowTimes();
  void ShowLines();
  void PickColour(QPushButton* button, std::uint32_t* colour);

  ui::GraphPropertiesModel& model_;
  std::function<std::vector<ui::SlotAppearance>()> defaults_;
  ui::GraphPropertiesModel::Result result_;
  std::uint32_t xColour_;
  int axisEntry_ = 0;
  int plotEntry_ = 0;
  bool filling_ = false;

  QComboBox* axisList_ = nullptr;
  QStackedWidget* scaleStack_ = nullptr;
  QDateTimeEdit* from_ = nullptr;
  QDateTimeEdit* to_ = nullptr;
  QCheckBox* xAuto_ = nullptr;
  QCheckBox* defaultZoom_ = nullptr;
  QLineEdit* min_ = nullptr;
  QLineEdit* max_ = nullptr;
  QCheckBox* yAuto_ = nullptr;

  QComboBox* plotList_ = nullptr;
  QStackedWidget* linesStack_ = nullptr;
  QPushButton* xColourButton_ = nullptr;
  QCheckBox* lineVisible_ = nullptr;
  QPushButton* lineColour_ = nullptr;
  QComboBox* style_ = nullptr;
  QComboBox* weight_ = nullptr;
  QCheckBox* markersVisible_ = nullptr;
  QPushButton* markerColour_ = nullptr;
  QComboBox* markerStyle_ = nullptr;
};

// "Default zoom setting": the start and end times of day of the default zoom. Start never
// passes End: the other picker follows.
class DefaultZoomDialog final : public QDialog {
  Q_OBJECT

 public:
  DefaultZoomDialog(const analysis::DateTime& start, const analysis::DateTime& end,
                    QWidget* parent = nullptr);
  [[nodiscard]] analysis::DateTime start() const;
  [[nodiscard]] analysis::DateTime end() const;
  [[nodiscard]] QTimeEdit* startEdit() const { return start_; }
  [[nodiscard]] QTimeEdit* endEdit() const { return end_; }

 private:
  void Keep(bool startMoved);

  QTimeEdit* start_;
  QTimeEdit* end_;
};

}  // namespace orv::gui
