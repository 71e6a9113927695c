/*
 * Builds the multiple-graphs view: a tool bar of mode actions and an alarm-entry list above an
 * area that holds one panel per cradle. The view owns a single Modes value, and every panel keeps
 * a reference to it, so each setter here only edits modes_ and then calls ApplyModes. ApplyModes
 * updates the check marks, tells every panel and emits ModesChanged. Resizes of the area, caught
 * by the event filter, lay the panels out again. Panel i shows cradle first_ + i.
 */
#include "gui/views/MultiGraphView.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/controls/Chart.h"
#include "gui/views/GraphIcons.h"

namespace orv::gui {
namespace {

namespace mg = ui::multi_graph;

}  // namespace

MultiGraphView::MultiGraphView(const MultiGraphPanel::Context& context, QWidget* parent)
    : QWidget(parent), tools_(new QToolBar(this)), area_(new QWidget(this)) {
  setObjectName("MultiGraphView");
  setWindowTitle("Multiple Graphs");
  zoom_ = tools_->addAction("Zoom in");
  pan_ = tools_->addAction("Pan graph");
  autoscale_ = tools_->addAction("Autoscale graph");
  cursor_ = tools_->addAction("Display cursor");
  // On the shared tool bar, but this view has no properties sheet.
  properties_ = tools_->addAction("Graph properties");
  properties_->setEnabled(false);
  tools_->addSeparator();
  alarmLevels_ = tools_->addAction("Show alarm levels");
  alarmList_ = new QComboBox(tools_);
  alarmList_->setObjectName("MultiGraphAlarmList");
  alarmList_->setFixedWidth(kAlarmListWidth);
  for (const char* text : mg::kAlarmEntryTexts) alarmList_->addItem(QString::fromLatin1(text));
  tools_->addWidget(alarmList_);
  // Autoscale and properties stay plain buttons; only the four modes carry a check mark, which
  // ApplyModes keeps in step with modes_.
  for (QAction* a : {zoom_, pan_, cursor_, alarmLevels_}) a->setCheckable(true);
  ShowAsIcons(*tools_, {{zoom_, GraphIcon::kZoom},
                        {pan_, GraphIcon::kPan},
                        {autoscale_, GraphIcon::kAutoscale},
                        {cursor_, GraphIcon::kCursor},
                        {properties_, GraphIcon::kProperties},
                        {alarmLevels_, GraphIcon::kAlarmLevels}});
  connect(zoom_, &QAction::triggered, this, [this](bool on) { SetZoomMode(on); });
  connect(pan_, &QAction::triggered, this, [this](bool on) { SetPanMode(on); });
  connect(autoscale_, &QAction::triggered, this, [this] { AutoscaleAll(); });
  connect(cursor_, &QAction::triggered, this, [this] { ToggleCursor(); });
  connect(alarmLevels_, &QAction::triggered, this, [this](bool on) { ShowAlarmLevels(on); });
  // The list reports -1 when it has no current entry; std::max turns that into entry 0, so the
  // cast never gets a negative value.
  connect(alarmList_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // List index i is taken as enum value i, so kAlarmEntryTexts must stay in the enum's order.
    // The panels read the new entry through their reference to modes_.
    modes_.alarmEntry = static_cast<mg::AlarmEntry>(std::max(0, index));
    for (auto& p : panels_) p->DrawAlarmLevels();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools_);
  layout->addWidget(area_, 1);
  // The filter lets Arrange run on every resize of the area, not of the whole view.
  area_->installEventFilter(this);
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    // modes_ is declared before panels_, so it is destroyed after them and the reference each
    // panel keeps stays valid.
    panels_[i] = std::make_unique<MultiGraphPanel>(context, modes_, area_);
    // Gives MultiGraphChart0 for the first panel, MultiGraphChart1 for the next, and so on.
    panels_[i]->chart()->setObjectName(QStringLiteral("MultiGraphChart%1").arg(i));
  }
  // Panel i starts on cradle 1 + i.
  SetFirstCradle(1);
}

MultiGraphView::~MultiGraphView() = default;

void MultiGraphView::SetFirstCradle(int first) {
  first_ = first;
  // Setting a unit puts the panel offline, so a page change clears every panel until its cradle is
  // shown again.
  for (int i = 0; i < mg::kPanelCount; ++i) panel(i).SetUnit(first + i);
}

MultiGraphPanel* MultiGraphView::PanelFor(int unit) {
  // PanelOf gives no index for a unit off the page; for example, a unit below first_ yields null
  // here.
  const auto i = mg::PanelOf(unit, first_);
  return i ? &panel(*i) : nullptr;
}

void MultiGraphView::SetZoomMode(bool on) {
  modes_.zoom = on;
  // Zoom and pan exclude each other; turning zoom off leaves pan as it was.
  if (on) modes_.pan = false;
  ApplyModes();
}

void MultiGraphView::SetPanMode(bool on) {
  modes_.pan = on;
  if (on) modes_.zoom = false;
  ApplyModes();
}

void MultiGraphView::ToggleCursor() {
  modes_.cursor = !modes_.cursor;
  // Turning the cursor on clears zoom and pan; turning it off does not bring them back.
  if (modes_.cursor) modes_.zoom = modes_.pan = false;
  ApplyModes();
}

// A one-shot action: modes_ is not touched and ModesChanged is not emitted.
void MultiGraphView::AutoscaleAll() {
  for (auto& p : panels_) p->AutoscaleAll();
}

void MultiGraphView::ShowAlarmLevels(bool on) {
  modes_.alarmLevels = on;
  ApplyModes();
}

void MultiGraphView::SetDisplayUnit() {
  for (auto& p : panels_) p->SetDisplayUnit();
}

// setChecked emits toggled, not triggered, so these calls do not loop back into the mode setters.
void MultiGraphView::ApplyModes() {
  zoom_->setChecked(modes_.zoom);
  pan_->setChecked(modes_.pan);
  cursor_->setChecked(modes_.cursor);
  alarmLevels_->setChecked(modes_.alarmLevels);
  for (auto& p : panels_) p->ApplyModes();
  Q_EMIT ModesChanged();
}

void MultiGraphView::Arrange() {
  // One rectangle per panel, worked out from the area's current size.
  const auto rects = mg::Layout(area_->width(), area_->height());
  for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->SetGeometry(rects[i]);
}

bool MultiGraphView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Resize) Arrange();
  // The resize is not swallowed; the area still gets it.
  return QWidget::eventFilter(watched, event);
}

}  // namespace orv::gui
