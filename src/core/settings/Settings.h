#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "analysis/DateTime.h"
#include "platform/SecretStore.h"
#include "platform/Status.h"
#include "sensors/SensorCatalogue.h"
#include "settings/SettingsRecords.h"
#include "storage/FileSystem.h"

namespace orv::storage {
class ArchiveReader;
class ArchiveWriter;
}  // namespace orv::storage

namespace orv::settings {

// Every user choice that outlives a run, kept in "Settings.ost" in the program folder. The
// document holds one object; the rest of the program reads and writes its fields directly and
// calls Save after a change.
//
// Files of every older version are read field by field: fields a version does not hold keep
// their defaults. The object always writes the newest version. The mail password is never
// written: the file's field stays empty and the password lives in the keyring (SecretStore);
// a password found in an older file is kept in memory and moved to the keyring by the next
// Save.
class CSettings {
 public:
  static constexpr const char* kFileName = "Settings.ost";
  static constexpr const char* kHeader = "Settings v.2.4";
  static constexpr double kVersion = 2.4;
  // Start of the diagnostic text formed when the file cannot be read or written.
  static constexpr const char* kCrashPrefix = "Settings serialize crash : ";
  // The keyring entry of the mail password.
  static constexpr const char* kMailPasswordKey = "mail password";
  // Unit identifiers 0 to 200; entry 0 is not stored.
  static constexpr int kUnitCount = 201;
  // Catalogue entries whose symbol byte and contact texts the file keeps (codes 0 to 11).
  static constexpr int kStoredCatalogueEntries = 12;
  static constexpr int kStoredCatalogueEntriesBefore15 = 10;
  // Positions in functionParameters.
  struct FunctionParameter {
    static constexpr std::size_t kActivationEnergy = 0;
    static constexpr std::size_t kMktLowLimit = 1;
    static constexpr std::size_t kMktHighLimit = 2;
    static constexpr std::size_t kReferenceTemperature = 3;
    static constexpr std::size_t kDeathTemperature = 4;
    static constexpr std::size_t kFirstBin = 5;
    static constexpr std::size_t kBinWidth = 6;
    static constexpr std::size_t kLastBin = 7;
  };
  static constexpr std::array<double, 8> kDefaultFunctionParameters = {100.0, 0.0,   20.0, 121.1,
                                                                       10.0,  -50.0, 10.0, 100.0};

  // Every default. programFolder is the folder of the settings file (a missing trailing '/'
  // is added); the default folders are made from it. catalogue is the sensor catalogue as
  // built for firmware version 6; now is the time the saved setup's defaults are made.
  CSettings(const std::string& programFolder, const sensors::SensorCatalogue& catalogue,
            const analysis::DateTime& now);

  // Reads the file at path() over the current values. A missing file is not an error: the
  // values stay as they are. A file that is not a settings file changes nothing; a truncated
  // or damaged one keeps what was read before the damage. Either gives an error status; a
  // damaged file's message begins with kCrashPrefix.
  platform::Status Load();
  // The same for the file's bytes.
  platform::Status FromBytes(std::span<const std::uint8_t> bytes);

  // The file's bytes, newest version, mail password field empty.
  [[nodiscard]] std::vector<std::uint8_t> ToBytes() const;
  // Replaces the file at path() safely; on failure the previous file stays as it was and the
  // status says what failed. With a keyring attached, the mail password is stored there too;
  // a keyring failure is reported after the file has been written.
  [[nodiscard]] platform::Status Save(storage::FileSystem& fs = storage::FileSystem::Posix());

  // The program always starts in the meters layout, whatever the file held.
  void ApplyStartupLayout();

  // The keyring for the mail password (may be null: the password then lives for the run only).
  // Attach it before Load: a file without a password takes it from the keyring.
  void AttachSecretStore(platform::SecretStore* store) { secrets_ = store; }
  // True while the password read from an older file has not reached the keyring.
  [[nodiscard]] bool PasswordPendingMove() const { return passwordPendingMove_; }

  // The factory humidity calibration of a logger, kept as the current entry; null when the
  // serial number has none (the current entry is then unchanged).
  const FactoryHumidityEntry* LookUpFactoryHumidity(std::uint32_t serialNumber);
  [[nodiscard]] const FactoryHumidityEntry* CurrentFactoryHumidity() const;
  // Adds the entry when its serial number has none yet; false (and nothing changed) otherwise.
  // The caller saves the file after an addition.
  bool AddFactoryHumidity(const FactoryHumidityEntry& entry);

  [[nodiscard]] const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  [[nodiscard]] const std::string& programFolder() const { return programFolder_; }
  // The version of the last file read; 0 when none was read.
  [[nodiscard]] double fileVersion() const { return fileVersion_; }

  // The fields, in the order of the file.
  std::int32_t viewLayoutState1 = 0;
  std::int32_t viewLayoutState2 = 3;
  std::int32_t viewLayoutState3 = 1;
  std::int32_t metersLayoutState = 3;      // 3 while the meters layout is shown, else 0
  std::int32_t multiGraphLayoutState = 0;  // 3 while the multiple-graph layout is shown
  std::int32_t cradleMapLayoutState = 0;   // 3 while the cradle-map layout is shown
  std::array<LineFormat, 8> lineFormats;
  LineFormat extraLineFormat;
  WindowRect windowRect;
  analysis::DateTime timeOfDayFrom;
  analysis::DateTime timeOfDayTo;
  std::int32_t celsius = 1;  // 0: temperatures are shown in °F
  // Slot 0..14 of the user-defined sensor for a logger's external input; 15 or 255 none.
  std::uint16_t userSensorIndex = 15;
  std::string calibrationPassword = "9573";
  std::string dailyDownloadFolder;  // kept in the file only
  std::array<std::uint16_t, 2> twoWords = {0, 0};
  std::array<UnitEntry, kUnitCount> units;
  // The sensor catalogue; the file keeps the symbol bytes and contact texts of codes 0 to 11.
  sensors::SensorCatalogue catalogue;
  std::vector<float> markerX;  // cradle-map markers, fractions of the picture's width
  std::vector<float> markerY;  // ... and height
  std::string mapPicture;
  std::int16_t humidityDecimals = 1;
  std::int16_t temperatureDecimals = 2;
  std::int16_t externalDecimals = 3;
  std::int16_t dateFormat = 2;  // 0 dd-mm-yy, 1 mm-dd-yy, 2 dd-mmm-yy, 3 mmm-dd-yy
  SavedSetup savedSetup;
  MailSettings mail;
  std::string dataFolder;
  std::int32_t lastPortValid = 0;
  std::uint8_t lastPortNumber = 1;
  std::int32_t ignoreRegionalSettings = 0;  // non-zero: export with "," and "."
  std::int32_t saveTextFiles = 0;
  std::string textFileFolder;
  std::int32_t saveDataFiles = 1;
  std::uint8_t windowState = 1;  // 1 normal, 3 maximised
  std::string spareText;         // kept in the file only
  std::array<std::int32_t, kUnitCount> activeCradles;
  std::uint8_t advancedOpenMethod = 1;  // 1 average, 2 close sample
  std::int32_t advancedOpenRate = 60;   // seconds
  std::int32_t humidityDecimalsChecked = 0;
  std::array<double, 8> functionParameters = kDefaultFunctionParameters;
  std::vector<FactoryHumidityEntry> factoryHumidity;
  AlarmTriggerSettings alarmTriggers;

 private:
  void ReadFields(storage::ArchiveReader& r, double version);
  void WriteFields(storage::ArchiveWriter& w) const;

  std::string programFolder_;
  std::string path_;
  double fileVersion_ = 0.0;
  platform::SecretStore* secrets_ = nullptr;
  bool passwordPendingMove_ = false;
  // The password the keyring holds as far as this object knows, to skip needless writes.
  std::string storedPassword_;
  bool storedPasswordKnown_ = false;
  std::ptrdiff_t currentFactoryHumidity_ = -1;
};

}  // namespace orv::settings
