#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doc/DataSetList.h"
#include "doc/MonitorPorts.h"
#include "doc/OnlineMonitor.h"
#include "doc/StoredData.h"
#include "link/CTessadyn.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/SoundPlayer.h"
#include "platform/TimerHost.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"

namespace orv::doc {

// The document: the data sets the user sees, the online monitoring that fills them, and the
// document's share of the link's notifications (which device answered, a new logger).
class COrvantisDoc {
 public:
  struct Ports {
    link::CTessadyn& link;
    settings::CSettings& settings;
    sensors::CSensorCalibration& calibration;
    sensors::CSensorsDefinition& userSensors;
    platform::TimerHost& timers;
    platform::Clock& clock;
    platform::Prompt& prompt;
    platform::SoundPlayer& siren;
  };

  explicit COrvantisDoc(const Ports& ports);
  COrvantisDoc(const COrvantisDoc&) = delete;
  COrvantisDoc& operator=(const COrvantisDoc&) = delete;

  // Starts online monitoring with the views and the alert queue. The day files go through
  // store, or straight to stored() when it is null.
  void StartMonitoring(MonitorViews& views, AlertQueue& alerts, DayStore* store = nullptr);

  // Every notification of the link, in order.
  void OnLinkMessage(link::LinkMessage message, int first, int second);

  // Opens a data file: a group from the same file is replaced. Messages go to the user;
  // the result says whether anything was opened.
  bool OpenDataFile(const std::string& path);
  // Stores the unit's data and takes it out of the document and the views.
  void RemoveUnit(int unit);
  // The user switched the unit's alarm mark on the meters or the map: a unit that still sends
  // takes the switch as its alarm-shown value (off leaves the siren's search); switching off a
  // unit that stopped sending closes its data. The siren follows either way.
  void SwitchAlarmShown(int unit, bool on);
  // The unit was set up anew: what it recorded so far goes to the backup folder first.
  void StoreToBackupAndRemove(int unit);

  [[nodiscard]] DataSetList& data() { return data_; }
  [[nodiscard]] const DataSetList& data() const { return data_; }
  [[nodiscard]] OnlineMonitor* monitor() { return monitor_.get(); }
  [[nodiscard]] const OnlineMonitor* monitor() const { return monitor_.get(); }
  [[nodiscard]] StoredData& stored() { return stored_; }
  // "&Clear": the groups of opened files leave the list.
  void Clear();
  [[nodiscard]] double lastFirmware() const { return lastFirmware_; }
  [[nodiscard]] std::uint32_t lastSerial() const { return lastSerial_; }

  static constexpr const char* kFileOpened = "File opened";
  static constexpr const char* kCannotOpen = "Cannot open file";

 private:
  void OnStatusArrived(int source);

  Ports p_;
  DataSetList data_;
  StoredData stored_;
  DayStore* store_ = nullptr;
  std::unique_ptr<OnlineMonitor> monitor_;
  double lastFirmware_ = 255.0;
  std::uint32_t lastSerial_ = 0;
};

}  // namespace orv::doc
