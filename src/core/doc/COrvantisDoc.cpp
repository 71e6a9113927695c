/*
 * Holds the document's data-set list and the stored-data layer, and creates the online monitor
 * once StartMonitoring is called. Every link notification passes through here. Status messages
 * update the remembered firmware and serial number before the monitor sees them. Data files are
 * loaded into the list as opened groups. Unit removal goes through the monitor and the day store
 * and does nothing until monitoring has started.
 */
#include "doc/COrvantisDoc.h"

#include "storage/OrvantisFile.h"

namespace orv::doc {

COrvantisDoc::COrvantisDoc(const Ports& ports)
    : p_(ports), stored_(data_, ports.settings, ports.clock, ports.prompt) {
  // Channel minimum and maximum come from the current calibration ranges, and the link draws
  // sensors from both the calibration and the user's definitions.
  data_.SetRangeSource([this](std::uint8_t type) { return p_.calibration.Range(type); });
  p_.link.SetSensorSources({&p_.calibration, &p_.userSensors});
}

void COrvantisDoc::StartMonitoring(MonitorViews& views, AlertQueue& alerts, DayStore* store) {
  // With no store given, day files go straight to stored_.
  store_ = store != nullptr ? store : &stored_;
  monitor_ = std::make_unique<OnlineMonitor>(OnlineMonitor::Ports{
      p_.link, data_, p_.settings, p_.timers, p_.clock, p_.siren, alerts, views, *store_});
}

void COrvantisDoc::Clear() { stored_.ClearOpenedGroups(); }

void COrvantisDoc::OnLinkMessage(link::LinkMessage message, int first, int second) {
  // The status is handled before the monitor hears the same message, so the monitor already sees
  // the rebuilt sensor list.
  if (message == link::LinkMessage::kStatusArrived) OnStatusArrived(second);
  if (monitor_) monitor_->OnLinkMessage(message, first, second);
}

void COrvantisDoc::OnStatusArrived(int source) {
  // Only direct answers count; repeater statuses and receiver mode change nothing here.
  if (source == link::status_source::kRepeater || p_.link.ReceiverMode()) return;
  const link::LoggerStatusRecord& logger = p_.link.loggerRecord();
  const double firmware = logger.firmwareVersion;
  if (firmware != lastFirmware_) {
    // 255 is the start value, so the first status never enters this block. Example: previous 12.0,
    // now 8.5: the user sensors reload, and humidity decimals rise to at least 1, once only,
    // because the saved checked flag stops a repeat.
    if (lastFirmware_ >= 10.0 && lastFirmware_ != 255.0) {
      // Older loggers keep no definitions of their own: the user's file counts again.
      if (firmware < 10.0) (void)p_.userSensors.Load();
      if (p_.settings.humidityDecimalsChecked == 0) {
        p_.settings.humidityDecimals = std::max<std::int16_t>(p_.settings.humidityDecimals, 1);
        p_.settings.humidityDecimalsChecked = 1;
        if (const platform::Status saved = p_.settings.Save(); !saved.ok()) {
          (void)p_.prompt.ShowMessage(saved.ToString(), platform::MessageType::kOk);
        }
      }
    }
    lastFirmware_ = firmware;
    p_.link.RebuildSensorList();
  }
  const std::uint32_t serial = logger.serialNumber;
  if (serial == lastSerial_) return;
  if (source == link::status_source::kLogger && serial != 0) {
    // The humidity calibration a logger arrives with is kept, to be sent back on request.
    const bool bytes = firmware >= 7.2 - 1e-9 && !(firmware >= 10.0 && firmware < 13.0);
    settings::FactoryHumidityEntry entry;
    entry.serialNumber = serial;
    entry.first = bytes ? logger.rhCalibrationBytes[0] : logger.rhCalibrationA;
    entry.second =
        bytes ? logger.rhCalibrationBytes[1] : static_cast<std::int32_t>(logger.rhCalibrationB);
    if (p_.settings.AddFactoryHumidity(entry)) {
      if (const platform::Status saved = p_.settings.Save(); !saved.ok()) {
        (void)p_.prompt.ShowMessage(saved.ToString(), platform::MessageType::kOk);
      }
    }
  }
  // The serial is remembered even when the source is not the logger or the serial is 0, so that
  // serial is not handled again.
  lastSerial_ = serial;
}

bool COrvantisDoc::OpenDataFile(const std::string& path) {
  // Opening a file again replaces what it gave before.
  for (const auto& r : data_.records()) {
    if (r->IsGroup() && r->sourcePath == path) {
      const std::uint32_t id = r->id;
      stored_.ForgetOpenedGroup(id);
      // The loop stops here because RemoveGroup erases from the vector being walked.
      data_.RemoveGroup(id);
      break;
    }
  }
  storage::DataFileContents contents;
  const storage::DataFileStatus status = storage::COrvantisFile::Load(path, contents);
  if (!status.ok()) {
    const std::string text = status.IsRefusal() ? status.status.message() : kCannotOpen;
    (void)p_.prompt.ShowMessage(text, platform::MessageType::kOk);
    return false;
  }
  std::uint32_t group = 0;
  // group follows the current group, so each channel joins the group before it. The file's record
  // is moved over the list's new record, and the list's id is then put back.
  for (storage::DataSetRecord& r : contents.records) {
    if (r.IsGroup()) {
      DataSetRecord* g = data_.AddGroup(r.name);
      if (g == nullptr) continue;
      const std::uint32_t id = g->id;
      *g = std::move(r);
      g->id = id;
      group = id;
      // An opened file's group is never stored into the day files.
      if (!stored_.AddOpenedGroup(id)) {
        data_.RemoveGroup(id);
        group = 0;
      }
      continue;
    }
    if (group == 0) continue;  // a channel before any group belongs nowhere
    DataSetRecord* c = data_.AddChannel(group, {}, {}, r.name, r.interval, r.unit, r.startTime,
                                        r.extraWord1, r.userSlot, r.sensorType);
    if (c == nullptr) continue;
    const std::uint32_t id = c->id;
    *c = std::move(r);
    c->id = id;
  }
  // True only when the file's last group was kept; a refused last group gives false even if
  // earlier ones were added.
  return group != 0;
}

void COrvantisDoc::RemoveUnit(int unit) {
  if (monitor_ == nullptr || unit < 1 || unit > 200) return;
  const std::uint32_t group = monitor_->state(unit).groupId;
  // The unit's group goes to the day store before the monitor forgets the unit.
  if (group != 0 && store_ != nullptr) (void)store_->StoreGroup(group, false, false);
  monitor_->ForgetUnit(unit);
}

void COrvantisDoc::SwitchAlarmShown(int unit, bool on) {
  if (monitor_ == nullptr || unit < 1 || unit > 200) return;
  UnitState& s = monitor_->state(unit);
  if (s.linkState != UnitState::kOffline) {
    s.alarmShown = on ? 1 : 0;
  } else if (!on) {
    RemoveUnit(unit);
  }
  monitor_->UpdateSiren();
}

void COrvantisDoc::StoreToBackupAndRemove(int unit) {
  if (monitor_ == nullptr || unit < 1 || unit > 200) return;
  const std::uint32_t group = monitor_->state(unit).groupId;
  // The backup is written first; RemoveUnit then stores to the day files and forgets the unit.
  if (group != 0 && store_ != nullptr) store_->StoreToBackup(group);
  RemoveUnit(unit);
}

}  // namespace orv::doc
