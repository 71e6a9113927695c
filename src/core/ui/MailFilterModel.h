#pragma once

#include <cstdint>
#include <string>

#include "settings/SettingsRecords.h"

namespace orv::ui {

// What OK of the filter dialog gives: the three event switches and the alert delay.
struct MailFilterChoice {
  std::int32_t alertOnSensorAlarm = 1;
  std::int32_t alertOnLostConnection = 0;
  std::int32_t alertOnLowBattery = 1;
  std::int16_t alertDelay = 1;
  friend bool operator==(const MailFilterChoice&, const MailFilterChoice&) = default;
};

// The rules of the "e-mail Events Filter" dialog. The "Cycles" list offers "2" to "100": a
// sensor alarm is mailed once it has been seen that many times, so entry i stands for the
// alert delay i + 1. The delay is chosen only while "Sensor alarm" is on.
class MailFilterModel {
 public:
  static constexpr const char* kCaption = "e-mail Events Filter";
  static constexpr const char* kHeading = "Send e-mail alerts for the following events only:";
  static constexpr const char* kSensorAlarm = "Sensor alarm";
  static constexpr const char* kLostConnection = "Lost cradle connection";
  static constexpr const char* kLowBattery = "Low battery level";
  static constexpr const char* kOnlyAfter = "Send email alert only after";
  static constexpr const char* kCycles = "Cycles";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr int kEntryCount = 99;
  static constexpr int kNoEntry = -1;

  explicit MailFilterModel(const settings::MailSettings& mail);

  // "2" for entry 0 up to "100" for entry 98.
  [[nodiscard]] static std::string EntryText(int entry);

  [[nodiscard]] bool sensorAlarm() const { return sensorAlarm_; }
  [[nodiscard]] bool lostConnection() const { return lostConnection_; }
  [[nodiscard]] bool lowBattery() const { return lowBattery_; }
  [[nodiscard]] bool onlyAfter() const { return onlyAfter_; }
  // The selected entry, or kNoEntry.
  [[nodiscard]] int selected() const { return selected_; }
  // "Send email alert only after" and the "Cycles" label.
  [[nodiscard]] bool onlyAfterEnabled() const { return onlyAfterEnabled_; }
  [[nodiscard]] bool listEnabled() const { return listEnabled_; }

  // "Sensor alarm" toggled: the "only after" box and the "Cycles" label follow it.
  void SetSensorAlarm(bool on);
  void SetLostConnection(bool on) { lostConnection_ = on; }
  void SetLowBattery(bool on) { lowBattery_ = on; }
  // Checking enables the list on its first entry ("2"); unchecking disables it.
  void SetOnlyAfter(bool on);
  // An entry picked in the list; ignored outside the list.
  void Select(int entry);

  // OK: the delay is the picked entry + 1 with "only after" checked, else 0.
  [[nodiscard]] MailFilterChoice Accept() const;
  static void Apply(const MailFilterChoice& choice, settings::MailSettings& mail);

 private:
  bool sensorAlarm_ = false;
  bool lostConnection_ = false;
  bool lowBattery_ = false;
  bool onlyAfter_ = false;
  int selected_ = kNoEntry;
  bool onlyAfterEnabled_ = false;
  bool listEnabled_ = false;
};

}  // namespace orv::ui
