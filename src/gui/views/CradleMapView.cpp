/*
 * Draws the cradle map. The site picture, or a grey note when none is loaded, is stretched over
 * the canvas, with numbered markers coloured by state. Marker places, counts, lock state and hit
 * tests come from the CradleMapModel; the view keeps only marker states, the picture and a drag in
 * progress. The canvas's paint and mouse events come through this view's event filter. Unlocked, a
 * press starts a drag that Release hands to the model's Drop. Locked, hovering a responding marker
 * shows a tip, and pressing one emits PopupRequested.
 */
#include "gui/views/CradleMapView.h"

#include <QAction>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::gui {
namespace {

using Model = ui::CradleMapModel;
// Sizes for the add and remove drop-down menus; addMany_ and removeMany_ use the same index k.
constexpr std::array<int, 3> kMany = {5, 10, 15};

// Reads 0xRRGGBB and ignores the top byte: 0x00FF8000 gives (255, 128, 0).
QColor Colour(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFFU), static_cast<int>((rgb >> 8) & 0xFFU),
                static_cast<int>(rgb & 0xFFU));
}

QRect ToQt(const ui::MapRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace

CradleMapView::CradleMapView(Model& model, std::function<QString(int)> tipText, QWidget* parent)
    : QWidget(parent),
      model_(model),
      tipTextOf_(std::move(tipText)),
      tools_(new QToolBar(this)),
      canvas_(new QWidget(this)),
      tip_(new QLabel(canvas_)) {
  setObjectName("CradleMapView");
  setWindowTitle("Cradle map");
  canvas_->setObjectName("MapCanvas");
  canvas_->setMouseTracking(true);
  // Paint always covers the whole canvas, with either a fill or the stretched picture, so Qt need
  // not clear it first.
  canvas_->setAttribute(Qt::WA_OpaquePaintEvent);
  // Routes the canvas's events to eventFilter, which draws and handles the mouse for it.
  canvas_->installEventFilter(this);
  // States are held for all kMaxMarkers slots, so a marker added later shows the state set for it
  // before.
  states_.fill(Model::State::kNotMonitored);

  lock_ = tools_->addAction("Lock view");
  lock_->setCheckable(true);
  lock_->setChecked(model_.locked());
  add_ = tools_->addAction("Add Cradle");
  remove_ = tools_->addAction("Remove Cradle");
  loadImage_ = tools_->addAction("Load image");
  auto* addMenu = new QMenu(this);
  auto* removeMenu = new QMenu(this);
  for (std::size_t k = 0; k < kMany.size(); ++k) {
    const int n = kMany[k];
    addMany_[k] = addMenu->addAction(QStringLiteral("Add %1 Cradles").arg(n));
    removeMany_[k] = removeMenu->addAction(QStringLiteral("Remove %1 Cradles").arg(n));
    connect(addMany_[k], &QAction::triggered, this, [this, n] { AddMarkers(n); });
    connect(removeMany_[k], &QAction::triggered, this, [this, n] { RemoveMarkers(n); });
  }
  // The button runs the single add or remove and opens the menu from its arrow.
  for (const auto& [action, menu] : {std::pair{add_, addMenu}, std::pair{remove_, removeMenu}}) {
    if (auto* button = qobject_cast<QToolButton*>(tools_->widgetForAction(action))) {
      button->setMenu(menu);
      button->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
  connect(lock_, &QAction::triggered, this, [this](bool on) { SetLocked(on); });
  connect(add_, &QAction::triggered, this, [this] { AddMarkers(1); });
  connect(remove_, &QAction::triggered, this, [this] { RemoveMarkers(1); });
  connect(loadImage_, &QAction::triggered, this, &CradleMapView::LoadImageRequested);

  tip_->setObjectName("MapTip");
  tip_->setStyleSheet("background: #ffffe1; border: 1px solid #767676; padding: 0 3px;");
  tip_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tools_);
  layout->addWidget(canvas_, 1);
  // Sets the first enabled states and the lock text from the model.
  UpdateCommands();
}

bool CradleMapView::LoadPicture(const QString& path) {
  QImageReader reader(path);
  // Applies the orientation stored in the image file. A failed read leaves picture_ null, and
  // Paint then shows the note.
  reader.setAutoTransform(true);
  picture_ = reader.read();
  canvas_->update();
  return !picture_.isNull();
}

void CradleMapView::SetToolBarShown(bool shown) { tools_->setVisible(shown); }

void CradleMapView::SetEmptyText(const QString& text) {
  emptyText_ = text;
  canvas_->update();
}

void CradleMapView::SetMarkerState(int cradle, Model::State state) {
  // Numbers outside 1..kMaxMarkers are ignored.
  if (cradle < 1 || cradle > Model::kMaxMarkers) return;
  states_.at(static_cast<std::size_t>(cradle - 1)) = state;
  // Only a shown marker is repainted, over its rect grown by 2 px to cover the outline.
  if (cradle <= model_.count()) canvas_->update(MarkerRect(cradle - 1).adjusted(-2, -2, 2, 2));
}

Model::State CradleMapView::markerState(int cradle) const {
  if (cradle < 1 || cradle > Model::kMaxMarkers) return Model::State::kNotMonitored;
  return states_.at(static_cast<std::size_t>(cradle - 1));
}

void CradleMapView::SetLocked(bool locked) {
  model_.SetLocked(locked);
  lock_->setChecked(locked);
  // Locking during a drag drops it without calling the model's Drop.
  dragged_.reset();
  HideTip();
  canvas_->update();
  UpdateCommands();
  Q_EMIT LockChanged(locked);
}

int CradleMapView::AddMarkers(int n) {
  // The model places new markers using the canvas size. Nothing repaints or signals when none were
  // added.
  const int added = model_.Add(n, canvas_->width(), canvas_->height());
  if (added > 0) {
    canvas_->update();
    Q_EMIT MarkersChanged();
  }
  UpdateCommands();
  return added;
}

int CradleMapView::RemoveMarkers(int n) {
  const int removed = model_.Remove(n);
  if (removed > 0) {
    canvas_->update();
    Q_EMIT MarkersChanged();
  }
  UpdateCommands();
  return removed;
}

// Every command's enabled state follows what the model allows for that count.
void CradleMapView::UpdateCommands() {
  lock_->setText(model_.locked() ? "Unlock view" : "Lock view");
  lock_->setToolTip(model_.locked() ? "The map is locked: click to move, add or remove markers"
                                    : "Lock the map");
  add_->setEnabled(model_.CanAdd(1));
  remove_->setEnabled(model_.CanRemove(1));
  loadImage_->setEnabled(!model_.locked());
  for (std::size_t k = 0; k < kMany.size(); ++k) {
    addMany_[k]->setEnabled(model_.CanAdd(kMany[k]));
    removeMany_[k]->setEnabled(model_.CanRemove(kMany[k]));
  }
}

QRect CradleMapView::MarkerRect(int i) const {
  return ToQt(model_.MarkerRect(i, canvas_->width(), canvas_->height()));
}

std::optional<int> CradleMapView::MarkerUnder(const QPoint& p) const {
  return model_.MarkerAt(p.x(), p.y(), canvas_->width(), canvas_->height());
}

bool CradleMapView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != canvas_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint:
      Paint();
      // Returning true keeps the canvas from handling these events itself.
      return true;
    case QEvent::MouseButtonPress:
      Press(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseMove:
      Move(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseButtonRelease:
      Release(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::Leave:
      HideTip();
      // Leave only hides the tip, and the canvas still gets the event.
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void CradleMapView::Paint() {
  QPainter p(canvas_);
  const QRect area = canvas_->rect();
  if (picture_.isNull()) {
    p.fillRect(area, QColor(246, 246, 246));
    p.setPen(QColor(120, 120, 120));
    const QString how = model_.locked() ? "Unlock the view and choose \"Load image\"."
                                        : "Choose \"Load image\".";
    const QString why = emptyText_.isEmpty() ? QStringLiteral("No site picture.") : emptyText_;
    p.drawText(area.adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
               why + "\n" + how);
  } else {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(area, picture_);
  }
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  for (int i = 0; i < model_.count(); ++i) {
    // The rect is inset by 1 px so the outline stays inside it.
    const QRectF r = QRectF(MarkerRect(i)).adjusted(1, 1, -1, -1);
    const QColor fill = Colour(Model::Colour(states_.at(static_cast<std::size_t>(i))));
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
    // The number is drawn black on light fills and white on dark ones, so it stays readable.
    p.setPen(fill.lightness() > 150 ? Qt::black : Qt::white);
    p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
  }
  // The dotted outline, centred on the pointer, shows where the marker would drop.
  if (dragged_) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    const int half = Model::kMarkerSize / 2;
    p.drawRect(QRect(dragPoint_ - QPoint(half, half), QSize(Model::kMarkerSize, Model::kMarkerSize)));
  }
}

void CradleMapView::Press(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto marker = MarkerUnder(event->position().toPoint());
  if (!marker) return;
  // Unlocked, a press only starts a drag; no popup is asked for.
  if (!model_.locked()) {
    dragged_ = marker;
    dragPoint_ = event->position().toPoint();
    canvas_->update();
    return;
  }
  // Locked, markers whose state does not respond ignore the press.
  if (!Model::Responds(states_.at(static_cast<std::size_t>(*marker)))) return;
  HideTip();
  const QRect m = MarkerRect(*marker);
  // QRect's right and bottom are inclusive, hence the + 1 when building the MapRect.
  const ui::MapRect place = Model::PopupRect({m.left(), m.top(), m.right() + 1, m.bottom() + 1},
                                             canvas_->width(), canvas_->height());
  // The signal carries the cradle number (index + 1) and the popup place in global coordinates.
  Q_EMIT PopupRequested(*marker + 1, QRect(canvas_->mapToGlobal(QPoint(place.left, place.top)),
                                           QSize(place.width(), place.height())));
}

void CradleMapView::Move(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // While dragging, only the outline follows the pointer, and no tip is shown.
  if (dragged_) {
    dragPoint_ = at;
    canvas_->update();
    return;
  }
  const auto marker = MarkerUnder(at);
  if (model_.locked() && marker && Model::Responds(states_.at(static_cast<std::size_t>(*marker)))) {
    ShowTip(*marker);
  } else {
    HideTip();
  }
}

void CradleMapView::Release(QMouseEvent* event) {
  // A release with no drag, or from another button, is ignored.
  if (!dragged_ || event->button() != Qt::LeftButton) return;
  const int marker = *dragged_;
  dragged_.reset();
  const QPoint at = event->position().toPoint();
  // MarkersChanged is emitted only when the model accepts the drop, but the canvas repaints anyway
  // to clear the outline.
  if (model_.Drop(marker, at.x(), at.y(), canvas_->width(), canvas_->height())) {
    Q_EMIT MarkersChanged();
  }
  canvas_->update();
}

void CradleMapView::ShowTip(int marker) {
  // With no text function, or an empty text, the tip is hidden.
  const QString text = tipTextOf_ ? tipTextOf_(marker + 1) : QString();
  if (text.isEmpty()) {
    HideTip();
    return;
  }
  const QRect m = MarkerRect(marker);
  const ui::MapRect place = Model::TipRect({m.left(), m.top(), m.right() + 1, m.bottom() + 1},
                                           canvas_->width(), canvas_->height());
  tip_->setText(text);
  // The band is 150 wide; a longer name widens it rather than being cut.
  const int w = std::max(place.width(), tip_->sizeHint().width());
  // The tip keeps its left edge when right-aligning it would cross 0, or when its band lies right
  // of the marker; otherwise it keeps its right edge. Example: a band from 100 to 250 and a width
  // of 200 give 100 + 150 − 200 = 50, which is not below 0. The band starts left of the marker, so
  // left = 250 − 200 = 50.
  const int left = place.left + place.width() - w < 0 || place.left >= m.right() ? place.left
                                                                                 : place.right - w;
  // The height also grows to the label's size hint if the band is too low.
  tip_->setGeometry(left, place.top, w, std::max(place.height(), tip_->sizeHint().height()));
  tip_->show();
  tip_->raise();
}

void CradleMapView::HideTip() { tip_->hide(); }

// Returns an empty string while the tip is hidden, whatever text it last held.
QString CradleMapView::tipText() const { return tip_->isVisible() ? tip_->text() : QString(); }

}  // namespace orv::gui
