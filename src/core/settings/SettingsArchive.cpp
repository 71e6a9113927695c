// The settings file's fields in file order, read and written.
#include <algorithm>

#include "settings/Settings.h"
#include "storage/ArchiveReader.h"
#include "storage/ArchiveWriter.h"

namespace orv::settings {
using namespace orv::storage;
namespace {

// Versions compare as the numbers the headers spell; the margin absorbs decimal rounding.
bool AtLeast(double version, double since) { return version >= since - 1e-9; }

// Reads the seven fields of one LineFormat in exactly the order WriteLineFormat writes them. The
// file carries no field names, so changing the order or a field's type in one function and not the
// other shifts every later field in the file.
void ReadLineFormat(ArchiveReader& r, LineFormat& f) {
  r.Read(f.lineColour);
  r.Read(f.lineStyle);
  r.Read(f.lineWidth);
  r.Read(f.lineVisible);
  r.Read(f.markerColour);
  r.Read(f.markerStyle);
  r.Read(f.markersVisible);
}

void WriteLineFormat(ArchiveWriter& w, const LineFormat& f) {
  w.Write(f.lineColour);
  w.Write(f.lineStyle);
  w.Write(f.lineWidth);
  w.Write(f.lineVisible);
  w.Write(f.markerColour);
  w.Write(f.markerStyle);
  w.Write(f.markersVisible);
}

// Must mirror WriteSavedSetup field for field. The six alarm levels are read as texts in array
// order: external low, external high, humidity low, humidity high, temperature low, temperature
// high.
void ReadSavedSetup(ArchiveReader& r, SavedSetup& s) {
  r.Read(s.comment);
  r.Read(s.temperatureChecked);
  r.Read(s.humidityChecked);
  r.Read(s.externalChecked);
  r.Read(s.externalSensorCode);
  r.Read(s.intervalSeconds);
  r.Read(s.celsius);
  r.Read(s.externalRawLow);
  r.Read(s.externalRawHigh);
  for (std::string& level : s.alarmLevels) r.Read(level);
  r.Read(s.alarmDelayIndex);
  r.Read(s.alarmDurationIndex);
  r.Read(s.workdayFromHour);
  r.Read(s.workdayFromMinute);
  r.Read(s.workdayToHour);
  r.Read(s.workdayToMinute);
  r.Read(s.spareByte);
  r.Read(s.timerStart);
  r.Read(s.timerRun);
  r.Read(s.cyclicRun);
  r.Read(s.cradleContact);
  r.Read(s.cradleContactChoice);
  r.Read(s.spareValue);
}

void WriteSavedSetup(ArchiveWriter& w, const SavedSetup& s) {
  w.Write(s.comment);
  w.Write(s.temperatureChecked);
  w.Write(s.humidityChecked);
  w.Write(s.externalChecked);
  w.Write(s.externalSensorCode);
  w.Write(s.intervalSeconds);
  w.Write(s.celsius);
  w.Write(s.externalRawLow);
  w.Write(s.externalRawHigh);
  for (const std::string& level : s.alarmLevels) w.Write(level);
  w.Write(s.alarmDelayIndex);
  w.Write(s.alarmDurationIndex);
  w.Write(s.workdayFromHour);
  w.Write(s.workdayFromMinute);
  w.Write(s.workdayToHour);
  w.Write(s.workdayToMinute);
  w.Write(s.spareByte);
  w.Write(s.timerStart);
  w.Write(s.timerRun);
  w.Write(s.cyclicRun);
  w.Write(s.cradleContact);
  w.Write(s.cradleContactChoice);
  w.Write(s.spareValue);
}

}  // namespace

// Reads over the current values, so any field a version lacks keeps what it held before: the
// constructor's default or an earlier load. The header is not read here; the caller passes the
// version, and each later block is guarded by AtLeast on it.
void CSettings::ReadFields(ArchiveReader& r, double version) {
  r.Read(viewLayoutState1);
  r.Read(viewLayoutState2);
  r.Read(viewLayoutState3);
  r.Read(metersLayoutState);
  r.Read(multiGraphLayoutState);
  r.Read(cradleMapLayoutState);
  for (LineFormat& f : lineFormats) ReadLineFormat(r, f);
  ReadLineFormat(r, extraLineFormat);
  r.Read(windowRect.left);
  r.Read(windowRect.top);
  r.Read(windowRect.right);
  r.Read(windowRect.bottom);
  r.Read(timeOfDayFrom);
  r.Read(timeOfDayTo);
  r.Read(celsius);
  r.Read(userSensorIndex);
  r.Read(calibrationPassword);
  r.Read(dailyDownloadFolder);
  r.Read(twoWords[0]);
  r.Read(twoWords[1]);
  // The unit table starts at identifier 1, so entry 0 is neither read nor written and keeps its
  // constructor value; 200 entries of three fields each follow.
  for (int id = 1; id < kUnitCount; ++id) {
    UnitEntry& unit = units[static_cast<std::size_t>(id)];
    r.Read(unit.value);
    r.Read(unit.text);
    r.Read(unit.digitalInput);
  }
  // A 1.4 file holds 10 catalogue entries (codes 0 to 9), so codes 10 and 11 keep the catalogue's
  // values. A 1.5 or later file holds all 12.
  const int catalogueEntries =
      AtLeast(version, 1.5) ? kStoredCatalogueEntries : kStoredCatalogueEntriesBefore15;
  for (int code = 0; code < catalogueEntries; ++code) {
    sensors::CatalogueEntry& entry = catalogue[static_cast<std::size_t>(code)];
    r.Read(entry.symbolByte);
    r.Read(entry.openText);
    r.Read(entry.closeText);
  }
  r.Read(markerX);
  r.Read(markerY);
  r.Read(mapPicture);
  r.Read(humidityDecimals);
  r.Read(temperatureDecimals);
  r.Read(externalDecimals);
  r.Read(dateFormat);
  ReadSavedSetup(r, savedSetup);
  r.Read(mail.notificationsOn);
  r.Read(mail.serverName);
  r.Read(mail.fromAddress);
  r.Read(mail.toAddress);

  // Every field up to mail.toAddress is in all versions. A 1.1 file ends there, while a 1.3 file
  // also reads this block and ignoreRegionalSettings and then stops.
  if (AtLeast(version, 1.2)) {
    r.Read(dataFolder);
    r.Read(lastPortValid);
    r.Read(lastPortNumber);
    r.Read(mail.authentication);
    r.Read(mail.accountName);
    // Older files hold the password in clear: keep it for the keyring, never write it back.
    std::string password;
    // Only a successful, non-empty read replaces mail.password and marks it for the keyring. An
    // empty field, as in every file WriteFields produces, leaves the password already in memory
    // untouched.
    if (r.Read(password) && !password.empty()) {
      mail.password = password;
      passwordPendingMove_ = true;
    }
  }
  // AtLeast's margin lets a header value such as 1.29999999999 still count as 1.3.
  if (AtLeast(version, 1.3)) r.Read(ignoreRegionalSettings);
  if (AtLeast(version, 1.4)) {
    r.Read(saveTextFiles);
    r.Read(textFileFolder);
    r.Read(saveDataFiles);
  }
  if (AtLeast(version, 1.5)) r.Read(windowState);
  if (AtLeast(version, 1.7)) {
    r.Read(spareText);
    // activeCradles has all kUnitCount (201) slots, including index 0, unlike the unit table
    // above.
    for (std::int32_t& active : activeCradles) r.Read(active);
  }
  if (AtLeast(version, 1.8)) {
    r.Read(advancedOpenMethod);
    r.Read(advancedOpenRate);
  }
  if (AtLeast(version, 1.9)) r.Read(humidityDecimalsChecked);
  if (AtLeast(version, 2.0)) {
    for (double& p : functionParameters) r.Read(p);
  }
  // The in-memory list is replaced only when the count itself was read. currentFactoryHumidity_ is
  // an index into the old list, so it is reset along with the clear.
  if (AtLeast(version, 2.1)) {
    const std::uint32_t count = r.ReadCount();
    if (r.ok()) {
      factoryHumidity.clear();
      currentFactoryHumidity_ = -1;
      // Reserve no more than the file can hold (12 bytes an entry): the count is untrusted.
      factoryHumidity.reserve(std::min<std::size_t>(count, r.Remaining() / 12));
      for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        FactoryHumidityEntry e;
        r.Read(e.serialNumber);
        r.Read(e.first);
        r.Read(e.second);
        // An entry cut short by the end of the data is dropped, and complete entries read before
        // it are kept.
        if (r.ok()) factoryHumidity.push_back(e);
      }
    }
  }
  if (AtLeast(version, 2.2)) {
    for (std::int32_t& flag : mail.levelFlags) r.Read(flag);
    r.Read(mail.alertOnLowBattery);
    r.Read(mail.alertOnLostConnection);
    r.Read(mail.alertOnSensorAlarm);
    r.Read(mail.subjectPrefix);
  }
  if (AtLeast(version, 2.3)) {
    r.Read(alarmTriggers.enabled);
    r.Read(alarmTriggers.internalTemperature);
    r.Read(alarmTriggers.internalHumidity);
    r.Read(alarmTriggers.externalSensor);
    r.Read(alarmTriggers.cradleContact);
  }
  // 2.4 is kVersion, so this is the last field of the newest layout.
  if (AtLeast(version, 2.4)) r.Read(mail.alertDelay);
}

// Always writes the newest layout: the header, then every block that ReadFields guards by version,
// all unconditionally and in the same order. A new field goes at the end of both functions, with a
// new AtLeast guard in ReadFields and a matching version in kHeader and kVersion.
void CSettings::WriteFields(ArchiveWriter& w) const {
  w.WriteText(kHeader);
  w.Write(viewLayoutState1);
  w.Write(viewLayoutState2);
  w.Write(viewLayoutState3);
  w.Write(metersLayoutState);
  w.Write(multiGraphLayoutState);
  w.Write(cradleMapLayoutState);
  for (const LineFormat& f : lineFormats) WriteLineFormat(w, f);
  WriteLineFormat(w, extraLineFormat);
  w.Write(windowRect.left);
  w.Write(windowRect.top);
  w.Write(windowRect.right);
  w.Write(windowRect.bottom);
  w.Write(timeOfDayFrom);
  w.Write(timeOfDayTo);
  w.Write(celsius);
  w.Write(userSensorIndex);
  w.Write(calibrationPassword);
  w.Write(dailyDownloadFolder);
  w.Write(twoWords[0]);
  w.Write(twoWords[1]);
  for (int id = 1; id < kUnitCount; ++id) {
    const UnitEntry& unit = units[static_cast<std::size_t>(id)];
    w.Write(unit.value);
    w.Write(unit.text);
    w.Write(unit.digitalInput);
  }
  // Always 12 catalogue entries, so a file read as version 1.4 is saved back with codes 10 and 11
  // taken from the in-memory catalogue.
  for (int code = 0; code < kStoredCatalogueEntries; ++code) {
    const sensors::CatalogueEntry& entry = catalogue[static_cast<std::size_t>(code)];
    w.Write(entry.symbolByte);
    w.Write(entry.openText);
    w.Write(entry.closeText);
  }
  w.Write(markerX);
  w.Write(markerY);
  w.Write(mapPicture);
  w.Write(humidityDecimals);
  w.Write(temperatureDecimals);
  w.Write(externalDecimals);
  w.Write(dateFormat);
  WriteSavedSetup(w, savedSetup);
  w.Write(mail.notificationsOn);
  w.Write(mail.serverName);
  w.Write(mail.fromAddress);
  w.Write(mail.toAddress);
  w.Write(dataFolder);
  w.Write(lastPortValid);
  w.Write(lastPortNumber);
  w.Write(mail.authentication);
  w.Write(mail.accountName);
  // The empty text keeps the field's position, so later fields stay aligned for any reader of
  // version 1.2 or newer. When ReadFields reads it back as empty, it leaves the in-memory password
  // alone.
  w.Write("");  // the mail password lives in the keyring, never in this file
  w.Write(ignoreRegionalSettings);
  w.Write(saveTextFiles);
  w.Write(textFileFolder);
  w.Write(saveDataFiles);
  w.Write(windowState);
  w.Write(spareText);
  for (const std::int32_t active : activeCradles) w.Write(active);
  w.Write(advancedOpenMethod);
  w.Write(advancedOpenRate);
  w.Write(humidityDecimalsChecked);
  for (const double p : functionParameters) w.Write(p);
  // The count is followed by three fields per entry, which is the 12-byte entry size ReadFields
  // assumes when reserving.
  w.WriteCount(factoryHumidity.size());
  for (const FactoryHumidityEntry& e : factoryHumidity) {
    w.Write(e.serialNumber);
    w.Write(e.first);
    w.Write(e.second);
  }
  for (const std::int32_t flag : mail.levelFlags) w.Write(flag);
  w.Write(mail.alertOnLowBattery);
  w.Write(mail.alertOnLostConnection);
  w.Write(mail.alertOnSensorAlarm);
  w.Write(mail.subjectPrefix);
  w.Write(alarmTriggers.enabled);
  w.Write(alarmTriggers.internalTemperature);
  w.Write(alarmTriggers.internalHumidity);
  w.Write(alarmTriggers.externalSensor);
  w.Write(alarmTriggers.cradleContact);
  w.Write(mail.alertDelay);
}

}  // namespace orv::settings
