/*
 * Runs the cradle map. It builds a CradleMapView over a CradleMapModel made from the settings'
 * marker coordinates, puts the view in a hidden MDI sub-window when an area is given, and
 * registers with the monitor fan-out so that unit events recolour markers and refresh an open
 * pop-up. The registered commands read their enabled and checked states from the model and the
 * view. Pop-ups are kept in popups_ by cradle number behind guarded pointers. Opening one closes
 * the others, and they also close on a lock change, on hiding the view, on unit removal and on
 * destruction. LoadImage, UseSampleSite and ForgetSampleSite rewrite settings.mapPicture.
 */
#include "gui/app/MapSession.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "gui/views/CradleMapView.h"
#include "gui/views/CradlePanelView.h"
#include "ui/MainCommandTable.h"

// The sample site plan is compiled into the static GUI library; naming its initialiser keeps the
// linker from leaving it out.
static void InitMapResources() { Q_INIT_RESOURCE(map); }

namespace orv::gui {
namespace {

namespace id = ui::command_id;
using Model = ui::CradleMapModel;

// Where the sample site's cradles stand, as fractions of the picture: cold room, freezer, office,
// incubator, warehouse, loading bay, and a second place in the warehouse.
constexpr std::array<std::pair<float, float>, 7> kSampleRooms = {{{0.19F, 0.27F},
                                                                  {0.51F, 0.27F},
                                                                  {0.82F, 0.27F},
                                                                  {0.19F, 0.70F},
                                                                  {0.55F, 0.70F},
                                                                  {0.86F, 0.86F},
                                                                  {0.45F, 0.86F}}};

}  // namespace

// p_ is declared before model_, so the model is built from the settings reference in the copied
// ports.
MapSession::MapSession(const Ports& ports)
    : p_(ports), model_(p_.settings.markerX, p_.settings.markerY) {
  // The tooltip callback captures this. The view, owned by view_, asks TipText for each cradle's
  // text.
  view_ = std::make_unique<CradleMapView>(model_, [this](int cradle) { return TipText(cradle); });
  connect(view_.get(), &CradleMapView::MarkersChanged, this, [this] {
    if (p_.saveSettings) p_.saveSettings();
  });
  connect(view_.get(), &CradleMapView::PopupRequested, this, &MapSession::OpenPopup);
  connect(view_.get(), &CradleMapView::LoadImageRequested, this, &MapSession::LoadImage);
  connect(view_.get(), &CradleMapView::LockChanged, this, [this] { CloseAllPopups(); });
  // The filter lets eventFilter close the pop-ups whenever the view is hidden.
  view_->installEventFilter(this);
  // The stored picture loads before the view goes into the MDI area, so the view already shows it,
  // or its error text, when the window is first shown.
  LoadStoredPicture();
  if (p_.mdi != nullptr) {
    QMdiSubWindow* sub = p_.mdi->addSubWindow(view_.get());
    sub->setWindowTitle("Cradle map");
    sub->hide();
  }
  // From here on, unit events reach this object. The destructor removes it again before anything
  // else is torn down.
  p_.monitorViews.Add(*this);
}

// The order matters. Events stop first, then the pop-ups close while their parent view still
// exists. Then the view is taken out of its sub-window, so that view_ alone deletes it.
MapSession::~MapSession() {
  view_->removeEventFilter(this);
  p_.monitorViews.Remove(*this);
  CloseAllPopups();
  if (QMdiSubWindow* sub = window()) {
    sub->setWidget(nullptr);
    view_->setParent(nullptr);
  }
}

QMdiSubWindow* MapSession::window() const {
  return qobject_cast<QMdiSubWindow*>(view_->parentWidget());
}

// Each registration takes a command id, the action, and a function returning {enabled, checked}.
// The router calls that function whenever it refreshes the commands.
void MapSession::RegisterCommands() {
  ui::CommandRouter& r = p_.router;
  r.Register(
      id::kLockView, [this] { view_->SetLocked(!model_.locked()); },
      [this] {
        return ui::CommandState{true, model_.locked()};
      });
  // Enabled only while the model can take one more marker.
  r.Register(
      id::kAddCradle, [this] { (void)view_->AddMarkers(1); },
      [this] {
        return ui::CommandState{model_.CanAdd(1), false};
      });
  r.Register(
      id::kRemoveCradle, [this] { (void)view_->RemoveMarkers(1); },
      [this] {
        return ui::CommandState{model_.CanRemove(1), false};
      });
  r.Register(
      id::kLoadImage, [this] { LoadImage(); },
      [this] {
        // Disabled while the map is locked, matching the early return in LoadImage.
        return ui::CommandState{!model_.locked(), false};
      });
  r.Register(
      id::kCradleMapToolbar, [this] { view_->SetToolBarShown(!view_->toolBarShown()); },
      [this] {
        return ui::CommandState{true, view_->toolBarShown()};
      });
}

void MapSession::LoadStoredPicture() {
  const QString path = QString::fromStdString(p_.settings.mapPicture);
  // An empty path leaves the view without a picture and with its default empty text.
  if (path.isEmpty()) return;
  if (!view_->LoadPicture(path)) {
    view_->SetEmptyText(QStringLiteral("The site picture \"%1\" cannot be read.").arg(path));
  }
}

void MapSession::UseSampleSite(int cradles) {
  // The function-local static runs the resource initialiser only once, on the first call.
  static const bool resources = (InitMapResources(), true);
  (void)resources;
  // Only an empty map is replaced. Existing markers, or a stored picture that still exists on
  // disk, leave the settings untouched.
  if (model_.count() > 0) return;
  const QString stored = QString::fromStdString(p_.settings.mapPicture);
  if (!stored.isEmpty() && QFileInfo::exists(stored)) return;
  p_.settings.mapPicture = kSamplePicture;
  // One marker more than the simulated cradles: a cradle not on the air stays grey.
  for (int i = 0; i <= cradles && i < static_cast<int>(kSampleRooms.size()); ++i) {
    p_.settings.markerX.push_back(kSampleRooms.at(static_cast<std::size_t>(i)).first);
    p_.settings.markerY.push_back(kSampleRooms.at(static_cast<std::size_t>(i)).second);
  }
  (void)view_->LoadPicture(kSamplePicture);
  view_->update();
}

void MapSession::ForgetSampleSite() {
  // Only the exact sample path counts. A user's own picture and its markers are kept.
  if (p_.settings.mapPicture != kSamplePicture) return;
  p_.settings.mapPicture.clear();
  p_.settings.markerX.clear();
  p_.settings.markerY.clear();
  (void)view_->LoadPicture(QString());
  view_->SetEmptyText(QString());
  view_->update();
}

void MapSession::LoadImage() {
  if (model_.locked()) return;
  // The dialog opens in the folder of the current picture.
  const QString path = QFileDialog::getOpenFileName(
      view_.get(), "Load image", QFileInfo(QString::fromStdString(p_.settings.mapPicture)).path(),
      "Pictures (*.jpg *.jpeg *.png);;jpeg File (*.jpg);;All files (*)");
  if (path.isEmpty()) return;  // cancelled: the picture stays
  // On failure the user is told, and the settings' picture is loaded again so the view matches the
  // settings. The setting itself is not changed.
  if (!view_->LoadPicture(path)) {
    (void)p_.prompt.ShowMessage("The picture \"" + path.toStdString() +
                                    "\" cannot be read. Please choose a JPEG or PNG file.",
                                platform::MessageType::kOk);
    LoadStoredPicture();
    return;
  }
  // Only a picture that loaded is stored and saved.
  p_.settings.mapPicture = path.toStdString();
  if (p_.saveSettings) p_.saveSettings();
}

void MapSession::EvaluateAll() {
  doc::OnlineMonitor* monitor = p_.doc.monitor();
  const doc::DataSetList& data = std::as_const(p_.doc).data();
  // Markers are numbered from 1, so cradle runs from 1 to count inclusive.
  for (int cradle = 1; cradle <= model_.count(); ++cradle) {
    // Only cradles the document holds data of are evaluated; the others stay grey.
    const bool known =
        monitor != nullptr && data.FindRecord(monitor->state(cradle).groupId) != nullptr;
    // -1 goes to StateOf for a cradle without data.
    const int result = known ? monitor->EvaluateUnit(cradle) : -1;
    // A unit that stopped sending stays red: evaluating its last readings again says nothing of
    // the lost connection.
    const bool offline = known && monitor->state(cradle).linkState == doc::UnitState::kOffline;
    // An offline unit is set to alarm whatever its evaluation result is.
    view_->SetMarkerState(cradle, offline ? Model::State::kAlarm : Model::StateOf(result));
  }
}

QString MapSession::TipText(int cradle) const {
  const doc::COrvantisDoc& doc = std::as_const(p_.doc);
  // With no monitor, or no channels for the cradle's group, the tip is empty.
  if (doc.monitor() == nullptr) return {};
  // The comment of the cradle's first channel, as its online group holds it.
  const std::vector<const storage::DataSetRecord*> channels =
      doc.data().ChannelsOf(doc.monitor()->state(cradle).groupId);
  return channels.empty() ? QString() : QString::fromStdString(channels.front()->comment);
}

void MapSession::OpenPopup(int cradle, const QRect& place) {
  // One pop-up at a time: the one open before closes.
  CloseAllPopups();
  // The dialog is a tool window parented to the view. WA_DeleteOnClose makes closing it also
  // delete it.
  auto* dialog = new QDialog(view_.get(), Qt::Tool);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("CradlePopup%1").arg(cradle));
  dialog->setWindowTitle(QStringLiteral("Cradle %1").arg(cradle));
  auto* panel = new CradlePanelView(dialog);
  // The pop-up's alarm button acknowledges as the meters' does.
  connect(panel, &CradlePanelView::AlarmSwitched, this, [this](int unit, bool on) {
    if (p_.switchAlarm) p_.switchAlarm(unit, on);
    RefreshPopup(unit);
  });
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(panel);
  dialog->setGeometry(place);
  // The QPointer held in popups_ becomes null once the dialog is deleted.
  popups_[cradle] = dialog;
  // The entry is erased only if it is null or still this dialog. Example: reopening cradle 2
  // closes the old dialog and stores a new one. When the old one is later destroyed, the entry
  // points to the new dialog and is kept.
  connect(dialog, &QObject::destroyed, this, [this, cradle, dialog] {
    const auto it = popups_.find(cradle);
    if (it != popups_.end() && (it->second == nullptr || it->second == dialog)) popups_.erase(it);
  });
  // The panel is filled before the dialog is shown, so it never appears empty.
  RefreshPopup(cradle);
  dialog->show();
}

CradlePanelView* MapSession::popup(int cradle) const {
  const auto it = popups_.find(cradle);
  if (it == popups_.end() || it->second == nullptr) return nullptr;
  // The panel is found as the dialog's child, because the map keeps only the dialog.
  return it->second->findChild<CradlePanelView*>();
}

void MapSession::RefreshPopup(int cradle) {
  CradlePanelView* panel = popup(cradle);
  // Without a panelOf callback, or when it returns false, the panel keeps what it showed.
  if (panel == nullptr || !p_.panelOf) return;
  ui::CradlePanelModel model;
  if (p_.panelOf(cradle, model)) panel->Show(model);
}

void MapSession::RefreshPopups() {
  // RefreshPopup does not change popups_, so iterating the map directly is fine here.
  for (const auto& [cradle, dialog] : popups_) RefreshPopup(cradle);
}

void MapSession::ClosePopup(int cradle) {
  const auto it = popups_.find(cradle);
  if (it == popups_.end()) return;
  // The dialog is copied to a guard and its entry erased before close(). That way the destroyed
  // handler finds nothing to erase.
  QPointer<QDialog> dialog = it->second;
  popups_.erase(it);
  if (dialog != nullptr) dialog->close();
}

void MapSession::CloseAllPopups() {
  while (!popups_.empty()) ClosePopup(popups_.begin()->first);
}

bool MapSession::eventFilter(QObject* watched, QEvent* event) {
  // Only the view's Hide event acts. Every event is still passed on to the base filter.
  if (watched == view_.get() && event->type() == QEvent::Hide) CloseAllPopups();
  return QObject::eventFilter(watched, event);
}

void MapSession::UnitOnline(int unit, const storage::DataSetRecord& /*group*/) {
  RefreshPopup(unit);
}

void MapSession::UnitMarked(int unit, bool /*marked*/) { RefreshPopup(unit); }

void MapSession::UnitReadings(int unit, const std::string& /*timeText*/) { RefreshPopup(unit); }

void MapSession::UnitEvaluated(int unit, int result) {
  // The colour comes straight from the result; this path has no offline override.
  view_->SetMarkerState(unit, Model::StateOf(result));
}

void MapSession::UnitRemoved(int unit) {
  // A removed unit's marker turns to not monitored, and its pop-up closes.
  view_->SetMarkerState(unit, Model::State::kNotMonitored);
  ClosePopup(unit);
}

}  // namespace orv::gui
