#pragma once

#include <QImage>
#include <QToolBar>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "ui/CradleMapModel.h"

class QAction;
class QLabel;

namespace orv::gui {

// The cradle map: numbered markers over the site picture, coloured by each cradle's monitoring
// state. Unlocked, markers are added, removed and dragged; locked, pointing at a green or red
// marker shows the cradle's name and clicking it asks for the cradle's pop-up. The marker rules
// are ui::CradleMapModel's; this widget draws and forwards the mouse.
class CradleMapView final : public QWidget {
  Q_OBJECT

 public:
  // tipText: the name shown for a cradle (empty: no tip).
  CradleMapView(ui::CradleMapModel& model, std::function<QString(int cradle)> tipText,
                QWidget* parent = nullptr);

  // Loads the site picture; false (and an empty map) when the file is missing or unreadable.
  bool LoadPicture(const QString& path);
  [[nodiscard]] bool hasPicture() const { return !picture_.isNull(); }
  // What the map says in place of a picture (why there is none).
  void SetEmptyText(const QString& text);
  void SetMarkerState(int cradle, ui::CradleMapModel::State state);
  [[nodiscard]] ui::CradleMapModel::State markerState(int cradle) const;
  void SetLocked(bool locked);
  // Adds or removes up to n markers; the number changed.
  int AddMarkers(int n);
  int RemoveMarkers(int n);

  // The picture under the tool bar, in which the markers' fractions are measured.
  [[nodiscard]] QWidget* canvas() const { return canvas_; }
  [[nodiscard]] int markerCount() const { return model_.count(); }
  // Marker i's square in the canvas.
  [[nodiscard]] QRect MarkerRect(int i) const;
  [[nodiscard]] QString tipText() const;
  [[nodiscard]] QAction* lockAction() const { return lock_; }
  void SetToolBarShown(bool shown);
  [[nodiscard]] bool toolBarShown() const { return !tools_->isHidden(); }

 Q_SIGNALS:
  // A locked map's green or red marker was clicked: the pop-up's place in global coordinates.
  void PopupRequested(int cradle, const QRect& globalPlace);
  // The markers changed (added, removed, moved): the settings are to be saved.
  void MarkersChanged();
  // The user asked for another picture.
  void LoadImageRequested();
  void LockChanged(bool locked);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint();
  void Press(QMouseEvent* event);
  void Move(QMouseEvent* event);
  void Release(QMouseEvent* event);
  [[nodiscard]] std::optional<int> MarkerUnder(const QPoint& p) const;
  void UpdateCommands();
  void ShowTip(int marker);
  void HideTip();

  ui::CradleMapModel& model_;
  std::function<QString(int)> tipTextOf_;
  std::array<ui::CradleMapModel::State, ui::CradleMapModel::kMaxMarkers> states_{};
  QImage picture_;
  QString emptyText_;
  QToolBar* tools_;
  QWidget* canvas_;
  QAction* lock_;
  QAction* add_;
  QAction* remove_;
  QAction* loadImage_;
  std::array<QAction*, 3> addMany_{};
  std::array<QAction*, 3> removeMany_{};
  QLabel* tip_;
  std::optional<int> dragged_;
  QPoint dragPoint_;
};

}  // namespace orv::gui
