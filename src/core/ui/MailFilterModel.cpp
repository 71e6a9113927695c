/*
 * Copies the mail settings' three alert switches and delay into check states, enable flags and a
 * list selection. The setters keep these in step, Accept turns them back into a MailFilterChoice,
 * and Apply writes a choice into mail settings.
 */
#include "ui/MailFilterModel.h"

#include <algorithm>

namespace orv::ui {

MailFilterModel::MailFilterModel(const settings::MailSettings& mail)
    : sensorAlarm_(mail.alertOnSensorAlarm != 0),
      lostConnection_(mail.alertOnLostConnection != 0),
      lowBattery_(mail.alertOnLowBattery != 0) {
  // onlyAfter_ stays false and selected_ stays kNoEntry.
  if (!sensorAlarm_) return;  // the delay stays unchosen and its controls disabled
  onlyAfterEnabled_ = true;
  if (mail.alertDelay > 0) {
    // A delay beyond the list (from a damaged file) shows as its last entry.
    selected_ = std::min<int>(mail.alertDelay, kEntryCount) - 1;
    listEnabled_ = true;
    onlyAfter_ = true;
  }
}

std::string MailFilterModel::EntryText(int entry) { return std::to_string(entry + 2); }

void MailFilterModel::SetSensorAlarm(bool on) {
  sensorAlarm_ = on;
  // The "only after" state and the picked entry are left alone, so Accept still reports the delay.
  onlyAfterEnabled_ = on;
}

void MailFilterModel::SetOnlyAfter(bool on) {
  onlyAfter_ = on;
  listEnabled_ = on;
  // Checking again starts over at entry 0 rather than at the earlier pick.
  if (on) selected_ = 0;
}

void MailFilterModel::Select(int entry) {
  if (entry >= 0 && entry < kEntryCount) selected_ = entry;
}

MailFilterChoice MailFilterModel::Accept() const {
  MailFilterChoice c;
  c.alertOnSensorAlarm = sensorAlarm_ ? 1 : 0;
  c.alertOnLostConnection = lostConnection_ ? 1 : 0;
  c.alertOnLowBattery = lowBattery_ ? 1 : 0;
  // Entry 0 ("2") gives delay 1.
  c.alertDelay = static_cast<std::int16_t>(onlyAfter_ ? selected_ + 1 : 0);
  return c;
}

void MailFilterModel::Apply(const MailFilterChoice& choice, settings::MailSettings& mail) {
  mail.alertOnSensorAlarm = choice.alertOnSensorAlarm;
  mail.alertOnLostConnection = choice.alertOnLostConnection;
  mail.alertOnLowBattery = choice.alertOnLowBattery;
  mail.alertDelay = choice.alertDelay;
}

}  // namespace orv::ui
