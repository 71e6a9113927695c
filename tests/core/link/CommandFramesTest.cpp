// The frames of device commands, pinned byte by byte.
#include <gtest/gtest.h>

#include <numeric>

#include "link/CommandFrames.h"
#include "link/CommandQueue.h"
#include "support/Bytes.h"

namespace orv::link {
namespace {

using orv::test::Bytes;
using orv::test::Hex;
using orv::test::ToHex;
namespace ct = command_type;

// Fixed clock for every frame that embeds the current time. In the short form it appears below as
// 1A 0C 0D 0A 00 00: year in century, month, day, hour, minute, second.
const analysis::DateTime kNow = analysis::DateTime::FromFields(2026, 12, 13, 10, 0, 0);

// Bundles the logger status, cradle status and clock that BuildCommandFrame reads, so each case
// changes only the field it tests.
struct Device {
  LoggerStatusRecord logger;
  CradleStatusInfo cradle;
  analysis::DateTime now = kNow;

  explicit Device(double firmware) { logger.firmwareVersion = firmware; }
  // Gives "nothing" when BuildCommandFrame returns an empty result, so refused commands compare as
  // plain strings.
  std::string Frame(const CommandRecord& c) const {
    const auto f = BuildCommandFrame(c, FrameContext{logger, cradle, now});
    return f ? ToHex(*f) : "nothing";
  }
};

// Only the type is set; every other field keeps its default.
CommandRecord Of(int type) {
  CommandRecord r;
  r.type = type;
  return r;
}

// Appends the low byte of the sum of all bytes. For example, EB + 92 + F0 = 0x26D gives 6D, as in
// the status request.
std::string WithChecksum(const std::string& hex) {
  Bytes b = Hex(hex);
  const unsigned sum = std::accumulate(b.begin(), b.end(), 0u);
  b.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  return ToHex(b);
}

// The cases show firmware 10 adding a check byte that 6 and 7.2 leave out, and kCyclicRun sending
// AF at 7 but the plain run byte at 10. kCancelFetch is sent at 5 and refused at 6, and cradle
// commands (BE 29) never carry a check byte here.
TEST(CommandFramesTest, SimpleLoggerCommandsByFirmware) {
  struct Case {
    int type;
    double firmware;
    const char* frame;
  };
  const Case cases[] = {
      {ct::kGetStatus, 10, "EB 92 F0 6D"},
      {ct::kRun, 6, "EB 92 AA"},
      {ct::kRun, 10, "EB 92 AA 27"},
      {ct::kStop, 7.2, "EB 92 44"},
      {ct::kStop, 10, "EB 92 44 C1"},
      {ct::kCelsius, 5, "EB 92 72 EF"},
      {ct::kFahrenheit, 10, "EB 92 73 F0"},
      {ct::kCyclicRun, 7, "EB 92 AF"},
      {ct::kCyclicRun, 10, "EB 92 AA 27"},
      {ct::kCancelFetch, 5, "EB 92 69"},
      {ct::kCancelFetch, 6, "nothing"},
      {ct::kTimerCyclicRun, 10, "EB 92 38"},
      {ct::kRhDefaults, 5, "EB 92 75"},
      {ct::kRhDefaults, 7, "EB 92 34 00 CC 05 F4 51 00 83 03 D7 2F"},
      {ct::kLookForCradle, 10, "BE 29 F0"},
      {ct::kResetDailyDownload, 10, "BE 29 44"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(Device(c.firmware).Frame(Of(c.type)), c.frame);
  }
  // With rhDefaultsReported set, the defaults command goes out with an all-zero body, still
  // followed by the check byte.
  Device reporting(10);
  reporting.logger.rhDefaultsReported = true;
  EXPECT_EQ(reporting.Frame(Of(ct::kRhDefaults)),
            WithChecksum("EB 92 34 00 00 00 00 00 00 00 00 00 00"));
}

TEST(CommandFramesTest, CommentIsPaddedWithBlanksToThirtyTwoBytes) {
  CommandRecord c = Of(ct::kComment);
  c.comment = "ABC";
  std::string expected = "EB 92 AB 41 42 43";
  for (int i = 0; i < 29; ++i) expected += " 20";
  EXPECT_EQ(Device(10).Frame(c), expected);
  // The degree sign comes out as the single byte B0, and the 40 x's are cut so that exactly 32
  // bytes remain.
  c.comment = "°C " + std::string(40, 'x');  // cut at 32 encoded bytes
  EXPECT_EQ(CommentField(c.comment).size(), 32u);
  EXPECT_EQ(CommentField(c.comment)[0], 0xB0);
}

TEST(CommandFramesTest, TimerStartMovesOnByWholeIntervals) {
  CommandRecord c = Of(ct::kTimerRun);
  // Now is 10:00:00, so a start only 5 s ahead is moved one whole 60 s interval on, to 10:01:05. A
  // start an hour ahead is sent as it is.
  c.interval = 60;
  c.startTime = analysis::DateTime::FromFields(2026, 12, 13, 10, 0, 5);
  EXPECT_EQ(Device(10).Frame(c), "EB 92 A5 1A 0C 0D 0A 01 05");  // 65 s ahead
  // Firmware 7 uses the long form: hour, minute, second, then century, year, month, day.
  EXPECT_EQ(Device(7).Frame(c), "EB 92 A5 0A 01 05 14 1A 0C 0D");
  c.startTime = analysis::DateTime::FromFields(2026, 12, 13, 11, 0, 0);
  EXPECT_EQ(Device(10).Frame(c), "EB 92 A5 1A 0C 0D 0B 00 00");  // far enough: kept
}

TEST(CommandFramesTest, SetupFramesOfBothGenerations) {
  CommandRecord c = Of(ct::kSetup);
  c.sensorByte = 0x07;
  c.interval = 300;
  c.limits = {0x310, 0x200, 0x300, 0x010, 0x020, 0x030};
  c.comment = "AB";
  c.setupFlags = setup_flag::kStopped;

  Device old(7.2);
  old.logger.humidityFitted = false;  // bit 2 is cleared
  // The old frame holds the sensor byte (07 with bit 2 cleared, so 03), the interval 300 as 01 2C
  // and now in long form. It has no limits, no comment and no check byte.
  EXPECT_EQ(old.Frame(c), "EB 92 0F 03 01 2C 0A 00 00 14 1A 0C 0D");

  Device ten(10);
  ten.logger.flagByte = 0xFF;  // bits 0, 6 and 7 are kept from the status
  std::string expected =
      "EB 92 0F 1A 0C 0D 0A 00 00 C5 07 01 2C 03 10 02 00 03 00 00 10 00 20 00 30 41 42";
  for (int i = 0; i < 30; ++i) expected += " 20";
  expected += " 1A 0C 0D 0A 00 00";
  EXPECT_EQ(ten.Frame(c), WithChecksum(expected));

  // With kTimerStart, the trailing time field carries the requested start instead of now.
  c.setupFlags = setup_flag::kTimerStart;
  c.startTime = analysis::DateTime::FromFields(2026, 12, 24, 8, 30, 0);
  EXPECT_NE(ten.Frame(c).find("20 20 1A 0C 18 08 1E 00"), std::string::npos);

  // A sensor byte of 0 refuses the frame, and so does a clock set in 2003.
  c.sensorByte = 0;
  EXPECT_EQ(ten.Frame(c), "nothing");
  c.sensorByte = 0x07;
  Device early(10);
  early.now = analysis::DateTime::FromFields(2003, 6, 1, 12, 0, 0);
  EXPECT_EQ(early.Frame(c), "nothing");
}

TEST(CommandFramesTest, CalibrationAndPrintFrames) {
  CommandRecord rh = Of(ct::kRhCalibration);
  rh.rhValueA = 204;
  rh.rhValueB = 390225;
  // 204 goes out as 00 CC and 390225 as 05 F4 51. Firmware 10 sends the same bytes plus the check
  // byte.
  EXPECT_EQ(Device(7).Frame(rh), "EB 92 34 00 CC 05 F4 51 00 84 03 D7 2F");
  EXPECT_EQ(Device(10).Frame(rh), WithChecksum("EB 92 34 00 CC 05 F4 51 00 84 03 D7 2F"));
  // A negative calibration value refuses the frame.
  rh.rhValueA = -1;
  EXPECT_EQ(Device(10).Frame(rh), "nothing");

  CommandRecord ir = Of(ct::kIrPrint);
  // 40 lines is 0x28, and without irFormat1 bit 7 is added, giving A8.
  ir.irFormat1 = false;
  ir.irLines = 40;
  EXPECT_EQ(Device(10).Frame(ir), WithChecksum("EB 92 76 A8"));
  ir.irFormat1 = true;
  EXPECT_EQ(Device(10).Frame(ir), WithChecksum("EB 92 76 28"));

  CommandRecord pair = Of(ct::kInternalCalibration);
  // Both pair bytes follow the command byte unchanged, and only that byte differs between the two
  // commands (35 and 41).
  pair.pair = {0x80, 0x00};
  EXPECT_EQ(Device(10).Frame(pair), WithChecksum("EB 92 35 80 00"));
  pair.type = ct::kRhPairNew;
  EXPECT_EQ(Device(10).Frame(pair), WithChecksum("EB 92 41 80 00"));

  CommandRecord levels = Of(ct::kAlarmLevels);
  levels.limits = {1, 2, 3, 4, 5, 6};
  // Firmware 5 sends only the first three limits, under 0A, while firmware 6 sends all six under
  // 35.
  EXPECT_EQ(Device(5).Frame(levels), "EB 92 0A 01 02 03");
  EXPECT_EQ(Device(6).Frame(levels), "EB 92 35 01 02 03 04 05 06");
}

TEST(CommandFramesTest, WirelessSetupHasAClockCheckOfItsOwn) {
  CommandRecord c = Of(ct::kWirelessSetup);
  c.wirelessUnitId = 4;
  c.wirelessSettings = 0x03;
  // Unit id and settings byte come first, then now in short form and a check byte, even at
  // firmware 0.
  EXPECT_EQ(Device(0).Frame(c), WithChecksum("EB 92 79 04 03 1A 0C 0D 0A 00 00"));
  Device y2003(0);
  y2003.now = analysis::DateTime::FromFields(2003, 1, 1);
  EXPECT_NE(y2003.Frame(c), "nothing");  // before the loggers' epoch, after the units'
  Device early(0);
  // One second before 15:00 on this day is refused, so the earliest time a unit accepts lies
  // between this and 2003.
  early.now = analysis::DateTime::FromFields(2001, 11, 18, 14, 59, 59);
  EXPECT_EQ(early.Frame(c), "nothing");
}

TEST(CommandFramesTest, WirelessSettingByteKeepsWhatOlderUnitsCannotSwitch) {
  // Version 2.2 keeps bit 2 as reported; 2.3 takes it from the request.
  EXPECT_EQ(CommandQueue::WirelessSettingByte(0x84, 2.2, true, true, true), 0x84);
  EXPECT_EQ(CommandQueue::WirelessSettingByte(0x84, 2.3, true, true, true), 0x80);
  // With 0x84 and all flags true, 2.3 clears bit 2, giving 80. With 0x00 and all flags false, 2.3
  // sets bits 0 to 2 (07), while 2.2 sets only bits 0 and 1 (03).
  EXPECT_EQ(CommandQueue::WirelessSettingByte(0x00, 2.3, false, false, false), 0x07);
  EXPECT_EQ(CommandQueue::WirelessSettingByte(0x00, 2.2, false, false, false), 0x03);
  EXPECT_EQ(CommandQueue::WirelessSettingByte(0x02, 23 * 0.1, true, true, true), 0x00);
}

TEST(CommandFramesTest, CradleFrames) {
  CommandRecord id = Of(ct::kCradleId);
  id.cradleId = 5;
  Device kind0(10);
  kind0.cradle.kind = 0;
  // Kind 0 sends the id as one byte after command 33, with no check byte, while kind 2 refuses the
  // command.
  EXPECT_EQ(kind0.Frame(id), "BE 29 33 05");
  Device kind2(10);
  kind2.cradle.kind = 2;
  EXPECT_EQ(kind2.Frame(id), "nothing");

  CommandRecord setup = Of(ct::kCradleSetup);
  setup.cradleId = 9;
  setup.sensorByte = 0x03;
  setup.interval = 60;
  setup.limits = {0x310, 0x200, 0x300, 0x010, 0x020, 0x030};
  setup.cradleAlarmBytes = {1, 2, 3, 4, 5, 6};
  setup.dailyHour = 6;
  setup.dailyMinute = 30;
  setup.cradleOptions = 0xFF;
  setup.comment = "C";
  Device kind4(10);
  kind4.cradle.kind = 4;
  kind4.logger.oldLayout = false;
  kind4.logger.serialNumber = 0x01020304;  // a requested serial of 0 sends the connected one
  // The cradle id, 3F and the sensor byte with the interval (00 3C) lead. The alarm bytes 01 to
  // 06, the daily time 06 1E (6:30), the serial and the comment "C" with 31 blanks follow, then
  // now in short form.
  std::string expected =
      "BE 29 0F 09 3F 03 00 3C EC 10 00 00 00 10 20 30 01 02 03 04 05 06 06 1E 01 02 03 04 43";
  for (int i = 0; i < 31; ++i) expected += " 20";
  expected += " 1A 0C 0D 0A 00 00 00 00 00";
  EXPECT_EQ(kind4.Frame(setup), WithChecksum(expected));

  Device kind3(7);
  kind3.cradle.kind = 3;
  kind3.cradle.tenBit = true;  // one byte per limit: a quarter of the raw value
  setup.digitalInput = true;
  setup.loggerSerial = 7;
  // The kind-3 layout puts the requested serial 7 as four bytes before the cradle id and carries
  // now in long form. It ends with the padded comment and no check byte.
  std::string old =
      "BE 29 0F 03 00 3C 00 00 00 07 09 0A 00 00 14 1A 0C 0D C4 80 C0 04 08 0C 01 02 83 04 05 06 "
      "43";
  for (int i = 0; i < 31; ++i) old += " 20";
  EXPECT_EQ(kind3.Frame(setup), old);
}

}  // namespace
}  // namespace orv::link
