#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "SettingsFixture.h"
#include "platform/SecretStore.h"
#include "sensors/SensorCatalogue.h"
#include "storage/ArchiveWriter.h"
#include "storage/Cp1252.h"
#include "support/Bytes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::settings {
using namespace orv::storage;
namespace {

using analysis::DateTime;
using test::Bytes;
using test::Hex;
using test::ToHex;

const DateTime kMadeAt = DateTime::FromFields(2026, 12, 13, 8, 30, 0);

CSettings MakeSettings(const std::string& folder = "/opt/orvantis/") {
  return CSettings(folder, sensors::BuildSensorCatalogue(6), kMadeAt);
}

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t size) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
               bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

bool Contains(const Bytes& haystack, const std::string& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
         haystack.end();
}

TEST(Settings, DefaultsFollowTheFieldTable) {
  const CSettings s = MakeSettings("/home/u/.local/share/orvantis-plus");  // no trailing '/'
  EXPECT_EQ(s.path(), "/home/u/.local/share/orvantis-plus/Settings.ost");
  EXPECT_EQ(s.dailyDownloadFolder, "/home/u/.local/share/orvantis-plus/Daily Download/");
  EXPECT_EQ(s.mapPicture, "/home/u/.local/share/orvantis-plus/Image.jpg");
  EXPECT_EQ(s.dataFolder, "/home/u/.local/share/orvantis-plus/Orvantis Data/");
  EXPECT_EQ(s.textFileFolder, s.dataFolder);
  EXPECT_EQ(s.lineFormats[6], (LineFormat{0x3E9EFF, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(s.extraLineFormat, (LineFormat{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.timeOfDayTo, DateTime::FromFields(1980, 1, 1, 14, 0, 1));
  EXPECT_EQ(s.calibrationPassword, "9573");
  EXPECT_EQ(s.userSensorIndex, 15);
  EXPECT_EQ(s.units[200], (UnitEntry{-1, "", 0}));
  EXPECT_EQ(s.catalogue, sensors::BuildSensorCatalogue(6));
  EXPECT_EQ(s.savedSetup.timerStart, kMadeAt);
  EXPECT_EQ(s.savedSetup.intervalSeconds, 360);
  EXPECT_TRUE(std::all_of(s.activeCradles.begin(), s.activeCradles.end(),
                          [](std::int32_t a) { return a == 1; }));
  EXPECT_EQ(s.mail.levelFlags, (std::array<std::int32_t, 3>{1, 1, 1}));
  EXPECT_EQ(s.alarmTriggers, (AlarmTriggerSettings{0, 1, 1, 0, 0}));
  EXPECT_DOUBLE_EQ(s.functionParameters[3], 121.1);
  EXPECT_EQ(s.fileVersion(), 0.0);
}

// Every version reads the fields it holds, in order, and leaves the later ones at their
// defaults. The last field each version holds is checked too, so a misaligned read shows.
TEST(Settings, ReadsEveryVersionFieldByField) {
  for (const std::string version : {"1.0", "1.2", "1.3", "1.4", "1.5", "1.7", "1.8", "1.9", "2.0",
                                    "2.1", "2.2", "2.3", "2.4"}) {
    SCOPED_TRACE("version " + version);
    const double v = std::stod(version);
    CSettings s = MakeSettings();
    const CSettings defaults = MakeSettings();
    const platform::Status st = s.FromBytes(test::BuildSettingsFixture(version));
    ASSERT_TRUE(st.ok()) << st.ToString();
    EXPECT_DOUBLE_EQ(s.fileVersion(), v);

    // Fields every version holds.
    EXPECT_EQ(s.viewLayoutState3, 12);
    EXPECT_EQ(s.cradleMapLayoutState, 15);
    EXPECT_EQ(s.lineFormats[7], (LineFormat{0x808080, 4, 5, 0, 0x123456, 6, 1}));
    EXPECT_EQ(s.extraLineFormat.lineColour, 0x909090u);
    EXPECT_EQ(s.windowRect, (WindowRect{10, 20, 1034, 788}));
    EXPECT_EQ(s.timeOfDayTo, DateTime::FromFields(2001, 2, 3, 7, 8, 9));
    EXPECT_EQ(s.celsius, 0);
    EXPECT_EQ(s.userSensorIndex, 7);
    EXPECT_EQ(s.calibrationPassword, "1234");
    EXPECT_EQ(s.dailyDownloadFolder, Cp1252ToUtf8(test::kFixtureDailyFolder));
    EXPECT_EQ(s.twoWords, (std::array<std::uint16_t, 2>{0xBEEF, 0x1234}));
    EXPECT_EQ(s.units[7], (UnitEntry{21, "seven", 1}));
    EXPECT_EQ(s.units[200], (UnitEntry{600, "", 0}));
    EXPECT_EQ(s.units[0], defaults.units[0]);  // not stored
    EXPECT_EQ(s.catalogue[9].symbolByte, 109);
    EXPECT_EQ(s.catalogue[9].closeText, "c9");
    // 12 catalogue entries from 1.5 on, 10 before.
    if (v >= 1.5) {
      EXPECT_EQ(s.catalogue[11].openText, "o11");
    } else {
      EXPECT_EQ(s.catalogue[10], defaults.catalogue[10]);
    }
    EXPECT_EQ(s.catalogue[12], defaults.catalogue[12]);
    EXPECT_EQ(s.markerX, (std::vector<float>{0.25F, 0.5F}));
    EXPECT_EQ(s.markerY, (std::vector<float>{0.75F}));
    EXPECT_EQ(s.mapPicture, "C:\\Map\\Plant.jpg");
    EXPECT_EQ(s.humidityDecimals, 0);
    EXPECT_EQ(s.temperatureDecimals, 4);
    EXPECT_EQ(s.externalDecimals, 1);
    EXPECT_EQ(s.dateFormat, 3);
    EXPECT_EQ(s.savedSetup.comment, "Fixture comment");
    EXPECT_EQ(s.savedSetup.intervalSeconds, 600);
    EXPECT_EQ(s.savedSetup.alarmLevels[3], "94");
    EXPECT_EQ(s.savedSetup.workdayToMinute, 6);
    EXPECT_EQ(s.savedSetup.timerStart, DateTime::FromFields(2002, 3, 24, 10, 5, 9));
    EXPECT_EQ(s.savedSetup.cradleContactChoice, -1);
    EXPECT_EQ(s.savedSetup.spareValue, 7);
    EXPECT_EQ(s.mail.notificationsOn, 1);
    EXPECT_EQ(s.mail.toAddress, "to@example.org");  // last field of version 1.0

    // 1.2
    EXPECT_EQ(s.dataFolder, v >= 1.2 ? "D:\\Data\\" : defaults.dataFolder);
    EXPECT_EQ(s.lastPortNumber, v >= 1.2 ? 5 : 1);
    EXPECT_EQ(s.mail.accountName, v >= 1.2 ? "account" : "");
    EXPECT_EQ(s.mail.password, v >= 1.2 ? test::kFixturePassword : "");
    // 1.3, 1.4, 1.5
    EXPECT_EQ(s.ignoreRegionalSettings, v >= 1.3 ? 1 : 0);
    EXPECT_EQ(s.textFileFolder, v >= 1.4 ? "D:\\Text\\" : defaults.textFileFolder);
    EXPECT_EQ(s.saveDataFiles, v >= 1.4 ? 0 : 1);
    EXPECT_EQ(s.windowState, v >= 1.5 ? 3 : 1);
    // 1.7: a 1.4 or 1.5 file leaves every cradle active.
    EXPECT_EQ(s.spareText, v >= 1.7 ? "spare" : "");
    EXPECT_EQ(s.activeCradles[0], v >= 1.7 ? 0 : 1);
    EXPECT_EQ(s.activeCradles[3], v >= 1.7 ? 0 : 1);
    // 1.8 .. 2.1
    EXPECT_EQ(s.advancedOpenMethod, v >= 1.8 ? 2 : 1);
    EXPECT_EQ(s.advancedOpenRate, v >= 1.8 ? 300 : 60);
    EXPECT_EQ(s.humidityDecimalsChecked, v >= 1.9 ? 1 : 0);
    EXPECT_EQ(s.functionParameters,
              v >= 2.0 ? (std::array<double, 8>{1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5})
                       : CSettings::kDefaultFunctionParameters);
    EXPECT_EQ(s.factoryHumidity.size(), v >= 2.1 ? 2u : 0u);
    // 2.2 .. 2.4
    EXPECT_EQ(s.mail.levelFlags,
              v >= 2.2 ? (std::array<std::int32_t, 3>{0, 1, 0}) : defaults.mail.levelFlags);
    EXPECT_EQ(s.mail.alertOnLostConnection, v >= 2.2 ? 1 : 0);
    EXPECT_EQ(s.mail.subjectPrefix, v >= 2.2 ? "[Lab]" : "");
    EXPECT_EQ(s.alarmTriggers,
              v >= 2.3 ? (AlarmTriggerSettings{1, 0, 0, 1, 1}) : defaults.alarmTriggers);
    EXPECT_EQ(s.mail.alertDelay, v >= 2.4 ? 5 : 1);
  }
}

TEST(Settings, FactoryHumidityLookUpKeepsTheCurrentEntry) {
  CSettings s = MakeSettings();
  ASSERT_TRUE(s.FromBytes(test::BuildSettingsFixture("2.1")).ok());
  EXPECT_EQ(s.CurrentFactoryHumidity(), nullptr);
  const FactoryHumidityEntry* found = s.LookUpFactoryHumidity(1002);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, (FactoryHumidityEntry{1002, 42, 52}));
  EXPECT_EQ(s.LookUpFactoryHumidity(999), nullptr);
  EXPECT_EQ(s.CurrentFactoryHumidity(), found);      // a miss keeps the current entry
  EXPECT_FALSE(s.AddFactoryHumidity({1001, 0, 0}));  // never changed once made
  EXPECT_TRUE(s.AddFactoryHumidity({1003, 7, 8}));
  EXPECT_EQ(s.factoryHumidity[0], (FactoryHumidityEntry{1001, 41, 51}));
  EXPECT_EQ(s.factoryHumidity.size(), 3u);
}

// A file that is not a settings file (or whose header gives no version) changes nothing.
TEST(Settings, IgnoresFilesWithoutASettingsHeader) {
  const Bytes body = Slice(test::BuildSettingsFixture("2.4"), 15, 400);
  auto withHeader = [&](const std::string& header) {
    ArchiveWriter w;
    w.WriteText(header);
    w.WriteBytes(body);
    return w.TakeBytes();
  };
  for (const std::string header :
       {"SensorCalibration 1.3", "settings v.2.4", "Settings v.", "Settings v.0", "Settings v.x"}) {
    SCOPED_TRACE(header);
    CSettings s = MakeSettings();
    EXPECT_FALSE(s.FromBytes(withHeader(header)).ok());
    EXPECT_EQ(s.ToBytes(), MakeSettings().ToBytes());
    EXPECT_EQ(s.fileVersion(), 0.0);
  }
}

// Damage anywhere never crashes, reports the diagnostic text and keeps what came before it.
TEST(Settings, TruncatedFileKeepsWhatWasReadAndReports) {
  const Bytes full = test::BuildSettingsFixture("2.4");
  for (std::size_t size = 0; size < full.size(); ++size) {
    CSettings s = MakeSettings();
    const platform::Status st = s.FromBytes(Slice(full, 0, size));
    ASSERT_FALSE(st.ok()) << "size " << size;
  }

  // Cut inside the mail server text: everything before it is kept, the rest stays default.
  const std::string server = "smtp.example.org";
  const auto at = std::search(full.begin(), full.end(), server.begin(), server.end());
  ASSERT_NE(at, full.end());
  CSettings s = MakeSettings();
  const platform::Status st =
      s.FromBytes(Slice(full, 0, static_cast<std::size_t>(at - full.begin()) + 4));
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message().rfind(CSettings::kCrashPrefix, 0), 0u) << st.message();
  EXPECT_NE(st.message().find("truncated"), std::string::npos) << st.message();
  EXPECT_EQ(s.dateFormat, 3);
  EXPECT_EQ(s.savedSetup.spareValue, 7);
  EXPECT_EQ(s.mail.notificationsOn, 1);
  EXPECT_EQ(s.mail.serverName, "");
  EXPECT_EQ(s.mail.toAddress, "");
  EXPECT_EQ(s.mail.alertDelay, 1);
}

TEST(Settings, HostileCountDoesNotAllocate) {
  // A 2.1 file whose factory list claims 0xFFFFFFFF entries and then ends.
  Bytes bytes = test::BuildSettingsFixture("2.1");
  bytes.resize(bytes.size() - 2 - 2 * 12);
  for (const std::uint8_t b : Hex("FF FF FF FF FF FF")) bytes.push_back(b);
  CSettings s = MakeSettings();
  const platform::Status st = s.FromBytes(bytes);
  EXPECT_FALSE(st.ok());
  EXPECT_TRUE(s.factoryHumidity.empty());
  EXPECT_EQ(s.humidityDecimalsChecked, 1);
}

// The first bytes of a written file, from the field table: the header text, the six layout
// states, the first line format, the window rectangle, the first time of day, the Celsius
// flag, the user sensor index and the calibration password.
TEST(Settings, WritesVersion24Bytes) {
  const Bytes bytes = MakeSettings().ToBytes();
  EXPECT_EQ(ToHex(Slice(bytes, 0, 15)), "0E 53 65 74 74 69 6E 67 73 20 76 2E 32 2E 34");
  EXPECT_EQ(ToHex(Slice(bytes, 15, 24)),
            ToHex(Hex("00000000 03000000 01000000 03000000 00000000 00000000")));
  EXPECT_EQ(ToHex(Slice(bytes, 39, 26)),
            ToHex(Hex("FF000000 01000000 0100 01000000 00000000 00000000 00000000")));
  EXPECT_EQ(ToHex(Slice(bytes, 65, 4)), "50 93 39 00");  // second plot colour
  // After nine line formats of 26 bytes: the window rectangle 0, 0, 800, 600.
  EXPECT_EQ(ToHex(Slice(bytes, 273, 16)), ToHex(Hex("00000000 00000000 20030000 58020000")));
  // 1980-01-01 12:00:00: status 0, then the high and low words of 119600496000000000 ticks.
  EXPECT_EQ(ToHex(Slice(bytes, 289, 12)), ToHex(Hex("00000000 04E8A801 00600A77")));
  EXPECT_EQ(ToHex(Slice(bytes, 313, 4)), "01 00 00 00");  // Celsius
  EXPECT_EQ(ToHex(Slice(bytes, 317, 2)), "0F 00");        // no user sensor
  EXPECT_EQ(ToHex(Slice(bytes, 319, 5)), "04 39 35 37 33");
  // The last field: the alert delay, 1.
  EXPECT_EQ(ToHex(Slice(bytes, bytes.size() - 2, 2)), "01 00");
}

// Writing what a 2.4 file held gives that file back byte for byte (the password aside, which
// is never written), so every field sits where the table puts it and texts kept in the file
// only survive whatever bytes they hold.
TEST(Settings, RoundTripsANonDefaultObject) {
  const Bytes fixture = test::BuildSettingsFixture("2.4", "");
  CSettings s = MakeSettings();
  ASSERT_TRUE(s.FromBytes(fixture).ok());
  EXPECT_EQ(ToHex(s.ToBytes()), ToHex(fixture));

  s.units[5].text = "Kühlraum °C";
  s.catalogue[3].openText = "Auf";
  s.celsius = 1;  // toggled to °C before the restart
  CSettings back = MakeSettings("/elsewhere/");
  ASSERT_TRUE(back.FromBytes(s.ToBytes()).ok());
  EXPECT_EQ(back.ToBytes(), s.ToBytes());
  EXPECT_EQ(back.units[5].text, "Kühlraum °C");
  EXPECT_EQ(back.catalogue[3].openText, "Auf");
  EXPECT_EQ(back.celsius, 1);
  EXPECT_EQ(back.savedSetup, s.savedSetup);
  EXPECT_EQ(back.mail, s.mail);
  EXPECT_EQ(back.factoryHumidity, s.factoryHumidity);

  // Whatever the file held, the program starts in the meters layout.
  back.ApplyStartupLayout();
  EXPECT_EQ((std::array<std::int32_t, 6>{back.viewLayoutState1, back.viewLayoutState2,
                                         back.viewLayoutState3, back.metersLayoutState,
                                         back.multiGraphLayoutState, back.cradleMapLayoutState}),
            (std::array<std::int32_t, 6>{0, 3, 2, 3, 0, 0}));
}

TEST(Settings, SaveAndLoadThroughTheFile) {
  test::TempDir dir;
  CSettings s = MakeSettings(dir.path().string());
  EXPECT_TRUE(s.Load().ok());  // no file yet: the defaults stay
  EXPECT_EQ(s.fileVersion(), 0.0);
  s.celsius = 0;
  s.dateFormat = 1;
  ASSERT_TRUE(s.Save().ok());

  CSettings again = MakeSettings(dir.path().string());
  ASSERT_TRUE(again.Load().ok());
  EXPECT_EQ(again.celsius, 0);
  EXPECT_EQ(again.dateFormat, 1);
  EXPECT_DOUBLE_EQ(again.fileVersion(), 2.4);
}

TEST(Settings, FailedSaveLeavesTheOldFileAndSaysWhy) {
  test::TempDir dir;
  CSettings s = MakeSettings(dir.path().string());
  ASSERT_TRUE(s.Save().ok());
  const Bytes before = test::ReadFileBytes(s.path());

  s.dateFormat = 0;
  test::FaultyFileSystem fs;
  fs.FailOn(test::FaultyFileSystem::Op::kRename, EACCES);
  const platform::Status st = s.Save(fs);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.context(), s.path());
  EXPECT_NE(st.message().find("cannot be saved"), std::string::npos) << st.message();
  EXPECT_NE(st.message().find("ermission"), std::string::npos) << st.message();
  EXPECT_EQ(test::ReadFileBytes(s.path()), before);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A password read from an older file goes to the keyring on the next save and never back
// into the file.
TEST(Settings, PasswordMovesFromTheFileToTheKeyring) {
  test::TempDir dir;
  CSettings s = MakeSettings(dir.path().string());
  test::WriteFileBytes(s.path(), test::BuildSettingsFixture("2.2"));
  platform::MemorySecretStore keyring;
  s.AttachSecretStore(&keyring);
  ASSERT_TRUE(s.Load().ok());
  EXPECT_EQ(s.mail.password, test::kFixturePassword);
  EXPECT_TRUE(s.PasswordPendingMove());

  ASSERT_TRUE(s.Save().ok());
  EXPECT_FALSE(s.PasswordPendingMove());
  EXPECT_EQ(keyring.secrets().at(CSettings::kMailPasswordKey), test::kFixturePassword);
  const Bytes written = test::ReadFileBytes(s.path());
  EXPECT_FALSE(Contains(written, test::kFixturePassword));

  // The next run finds the password in the keyring; saving again does not rewrite it.
  CSettings next = MakeSettings(dir.path().string());
  next.AttachSecretStore(&keyring);
  ASSERT_TRUE(next.Load().ok());
  EXPECT_EQ(next.mail.password, test::kFixturePassword);
  const int sets = keyring.sets();
  ASSERT_TRUE(next.Save().ok());
  EXPECT_EQ(keyring.sets(), sets);
  next.mail.password = "changed";
  ASSERT_TRUE(next.Save().ok());
  EXPECT_EQ(keyring.secrets().at(CSettings::kMailPasswordKey), "changed");
  EXPECT_FALSE(Contains(test::ReadFileBytes(next.path()), "changed"));
}

TEST(Settings, PasswordStaysOutOfTheFileWithoutAKeyring) {
  for (const bool available : {false, true}) {
    SCOPED_TRACE(available ? "keyring refuses" : "no keyring");
    test::TempDir dir;
    CSettings s = MakeSettings(dir.path().string());
    test::WriteFileBytes(s.path(), test::BuildSettingsFixture("1.2"));
    platform::MemorySecretStore keyring(available);
    keyring.FailSets("locked");
    s.AttachSecretStore(&keyring);
    ASSERT_TRUE(s.Load().ok());

    const platform::Status st = s.Save();
    // A keyring that exists but refuses is reported; the file is written all the same.
    EXPECT_EQ(st.ok(), !available) << st.ToString();
    EXPECT_FALSE(Contains(test::ReadFileBytes(s.path()), test::kFixturePassword));
    EXPECT_EQ(s.mail.password, test::kFixturePassword);  // kept for this run
    EXPECT_TRUE(s.PasswordPendingMove());
  }
}

}  // namespace
}  // namespace orv::settings
