#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "SimTestSupport.h"
#include "sim/CradleDevice.h"
#include "sim/LoggerDevice.h"
#include "sim/WirelessDevice.h"

namespace orv::sim::test {
namespace {

Bytes Prefix(const Bytes& b, std::size_t n) {
  return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(std::min(n, b.size())));
}

Bytes WithSum(Bytes b) {
  b.push_back(Checksum(b));
  return b;
}

// A request as the command tables give it: the bytes, then blanks (padding of a text field),
// then the check byte where the frame has one.
Bytes CommandBytes(const char* hex, int blanks, bool checked) {
  Bytes b = Hex(hex);
  b.insert(b.end(), static_cast<std::size_t>(blanks), 0x20);
  if (checked) b.push_back(Checksum(b));
  return b;
}

Bytes At(const Bytes& reply, std::size_t leadLength, std::size_t offset, std::size_t n) {
  const std::size_t from = std::min(reply.size(), leadLength + offset);
  const std::size_t to = std::min(reply.size(), from + n);
  return Bytes(reply.begin() + static_cast<std::ptrdiff_t>(from),
               reply.begin() + static_cast<std::ptrdiff_t>(to));
}

TEST(DeviceAnswerTest, EachDeviceAnswersItsRequest) {
  const struct {
    const char* deviceList;
    const char* request;
    const char* head;  // lead and type bytes of the reply
    std::size_t length;
  } cases[] = {
      {"receiver:units=0", "EB 01", "EB 80 02", 14},
      {"receiver:units=0", "EB 92 F0 6D", "EB 90 12", 64},
      {"repeater", "EB 01", "EB 80 02", 14},
      {"transmitter", "EB 01", "EB 80 02", 14},
      {"cradle:kind=0", "BE 29 F0", "BE 09 02", 52},
      {"cradle:kind=1", "BE 29 F0", "BE 09 12", 64},
      {"cradle:kind=2", "BE 29 F0", "BE 09 22", 67},
      {"cradle:kind=3", "BE 29 F0", "BE 09 32", 67},
      {"cradle:kind=4", "BE 29 F0", "BE 09 42", 134},
      {"logger:fw=5", "EB 92 F0 6D", "EB 90 02", 52},
      {"logger:fw=7.2", "EB 92 F0 6D", "EB 90 12", 64},
      {"logger:fw=10", "EB 92 F0 6D", "EB 90 22", 141},
  };
  for (const auto& c : cases) {
    VirtualLine v(c.deviceList);
    const Bytes reply = v.Exchange(Hex(c.request));
    EXPECT_EQ(ToHex(Prefix(reply, 3)), c.head) << c.deviceList << " <- " << c.request;
    EXPECT_EQ(reply.size(), c.length) << c.deviceList << " <- " << c.request;
  }
}

TEST(DeviceAnswerTest, RequestsOfOtherFamiliesAndBadCheckBytesGetNoAnswer) {
  const struct {
    const char* deviceList;
    const char* request;
  } cases[] = {
      {"cradle:kind=2", "EB 92 F0 6D"},      // a logger request, and no logger docked
      {"logger:fw=10", "BE 29 F0"},          // a cradle request
      {"logger:fw=10", "EB 92 F0 6E"},       // check byte one off
      {"logger:fw=10", "EB 01"},             // receiver request
      {"repeater", "EB 92 F0 6D"},           // only receivers give the fixed reply
      {"receiver:units=0,reply=0", "EB 01"}  // a receiver told not to answer it
  };
  for (const auto& c : cases) {
    VirtualLine v(c.deviceList);
    EXPECT_TRUE(v.Exchange(Hex(c.request)).empty()) << c.deviceList << " <- " << c.request;
  }
}

TEST(DeviceAnswerTest, ReplyArrivesAfterDelayAndLineTime) {
  VirtualLine v("logger:fw=10,delay=20");
  v.port.Write(Hex("EB 92 F0 6D").data(), 4);
  // 4 request bytes (2.1 ms) + 20 ms delay + 141 reply bytes at 0.521 ms = 95.5 ms.
  v.host.AdvanceMs(60);
  const int partial = v.port.BytesWaiting();
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, 141);
  v.host.AdvanceMs(35);
  EXPECT_LT(v.port.BytesWaiting(), 141);
  v.host.AdvanceMs(1);
  EXPECT_EQ(v.port.BytesWaiting(), 141);

  // Without line time only the device's delay is left.
  v.Collect(100);
  v.line().SetByteTimeUs(0);
  v.port.Write(Hex("EB 92 F0 6D").data(), 4);
  v.host.AdvanceMs(19);
  EXPECT_EQ(v.port.BytesWaiting(), 0);
  v.host.AdvanceMs(1);
  EXPECT_EQ(v.port.BytesWaiting(), 141);
}

TEST(DeviceAnswerTest, CradleWithDockedLoggerAnswersBothFamiliesWithTheLoggersSerial) {
  const struct {
    const char* deviceList;
    std::size_t cradleLength, cradleSerialAt;  // body offsets
    std::size_t loggerLength, loggerSerialAt;
  } cases[] = {
      {"cradle:kind=4,logger=fw10", 134, 22, 141, 58},
      {"cradle:kind=1,logger=fw10", 64, 53, 141, 58},
      {"cradle:kind=2,logger=fw7.2", 67, 53, 64, 23},
      {"cradle:kind=3,logger=fw6", 67, 53, 64, 23},
  };
  for (const auto& c : cases) {
    VirtualLine v(c.deviceList);
    const Bytes cradle = v.Exchange(Hex("BE 29 F0"));
    ASSERT_EQ(cradle.size(), c.cradleLength) << c.deviceList;
    const Bytes logger = v.Exchange(Hex("EB 92 F0 6D"));
    ASSERT_EQ(logger.size(), c.loggerLength) << c.deviceList;
    const std::string serial = ToHex(At(logger, 3, c.loggerSerialAt, 4));
    EXPECT_NE(serial, "00 00 00 00") << c.deviceList;
    EXPECT_EQ(ToHex(At(cradle, 3, c.cradleSerialAt, 4)), serial) << c.deviceList;
  }
}

TEST(LoggerCommandTest, CommandsShowTheirEffectInTheNextStatus) {
  // fw 10: long layout flag byte at body 9: bit 1 Fahrenheit, bit 2 stopped, bit 3 cyclic, bit 4
  // timer.
  VirtualLine v("logger:fw=10");
  auto flags = [&](const char* request) {
    const Bytes r = v.Exchange(Hex(request));
    return r.size() == 141 ? static_cast<int>(r[3 + 9]) : -1;
  };
  EXPECT_EQ(flags("EB 92 44 C1") & 0x04, 0x04);  // stop
  EXPECT_EQ(flags("EB 92 73 F0") & 0x02, 0x02);  // Fahrenheit
  EXPECT_EQ(flags("EB 92 72 EF") & 0x02, 0x00);  // Celsius
  EXPECT_EQ(flags("EB 92 AA 27") & 0x1C, 0x00);  // run
  EXPECT_EQ(flags("EB 92 38") & 0x18, 0x18);     // timer cyclic run
  EXPECT_EQ(flags("EB 92 44"), -1);              // from 10 the stop needs its check byte

  Bytes comment = Hex("EB 92 AB");
  const std::string text = "ABC" + std::string(29, ' ');
  comment.insert(comment.end(), text.begin(), text.end());
  const Bytes r = v.Exchange(comment);
  ASSERT_EQ(r.size(), 141u);
  EXPECT_EQ(std::string(r.begin() + 3 + 25, r.begin() + 3 + 57), text);
}

TEST(LoggerCommandTest, OlderGenerationsReportRunModeInTheMiddleLayout) {
  VirtualLine v("logger:fw=7");
  auto runMode = [&](const char* request) {
    const Bytes r = v.Exchange(Hex(request));
    return r.size() == 64 ? (r[3 + 28] >> 2) & 3 : -1;
  };
  EXPECT_EQ(runMode("EB 92 44"), 0);
  EXPECT_EQ(runMode("EB 92 AA"), 1);
  EXPECT_EQ(runMode("EB 92 AF"), 2);
  // Timer run: long time form, hour minute second century year month day.
  EXPECT_EQ(runMode("EB 92 A5 0C 00 00 14 30 01 01"), 3);
}

TEST(LoggerCommandTest, OpcodeThirtyFiveIsToldApartByItsCheckByte) {
  VirtualLine v("logger:fw=10");
  const Bytes cal = v.Exchange(WithSum(Hex("EB 92 35 11 22")));
  ASSERT_EQ(cal.size(), 141u);
  EXPECT_EQ(ToHex(Bytes(cal.begin() + 3 + 67, cal.begin() + 3 + 69)), "11 22");
  const Bytes alarms = v.Exchange(Hex("EB 92 35 0A 0B 0C 01 02 03"));
  ASSERT_EQ(alarms.size(), 141u);
  EXPECT_EQ(ToHex(Bytes(alarms.begin() + 3 + 13, alarms.begin() + 3 + 25)),
            "00 0A 00 0B 00 0C 00 01 00 02 00 03");
}

TEST(LoggerCommandTest, NewSetupFrameSetsEverythingItCarries) {
  Bytes setup = Hex("EB 92 0F 07 04 17 0D 2D 1E");  // now, short form
  setup.push_back(0x0A);                            // Fahrenheit, cyclic
  setup.push_back(0x0F);                            // sensor byte
  const Bytes rest = Hex("02 58 03 E8 02 58 03 20 00 00 01 2C 00 C8");
  setup.insert(setup.end(), rest.begin(), rest.end());
  const std::string comment = "Setup" + std::string(27, ' ');
  setup.insert(setup.end(), comment.begin(), comment.end());
  const Bytes again = Hex("07 04 17 0D 2D 1E");
  setup.insert(setup.end(), again.begin(), again.end());
  VirtualLine v("logger:fw=10");
  const Bytes r = v.Exchange(WithSum(setup));
  ASSERT_EQ(r.size(), 141u);
  EXPECT_EQ(r[3 + 9] & 0x1E, 0x0A);
  EXPECT_EQ(ToHex(Bytes(r.begin() + 3 + 10, r.begin() + 3 + 25)),
            "0F 02 58 03 E8 02 58 03 20 00 00 01 2C 00 C8");
  EXPECT_EQ(std::string(r.begin() + 3 + 25, r.begin() + 3 + 57), comment);
  EXPECT_EQ(ToHex(Bytes(r.begin() + 4, r.begin() + 6)), "00 00");  // memory cleared
}

TEST(CradleCommandTest, OpcodeZeroFTellsSensorsAndIntervalFromTheWholeSetupByLength) {
  VirtualLine v("cradle:kind=2");
  // Sensors & interval: sensor byte, interval, long date-time; then the line stays quiet.
  const Bytes shortForm = v.Exchange(Hex("BE 29 0F 07 00 3C 0D 2D 1E 14 07 04 17"));
  ASSERT_EQ(shortForm.size(), 67u);
  EXPECT_EQ(ToHex(Bytes(shortForm.begin() + 4, shortForm.begin() + 7)), "07 00 3C");

  Bytes whole = Hex("BE 29 0F 06 02 58 00 BC 61 4E 09 0D 2D 1E 14 07 04 17 20 40 50 01 02 03");
  const Bytes alarm = Hex("01 02 83 04 05 06");
  whole.insert(whole.end(), alarm.begin(), alarm.end());
  const std::string comment = "Dock 9" + std::string(26, ' ');
  whole.insert(whole.end(), comment.begin(), comment.end());
  const Bytes r = v.Exchange(whole);
  ASSERT_EQ(r.size(), 67u);
  const Bytes b(r.begin() + 3, r.end());
  EXPECT_EQ(b[0], 9);
  EXPECT_EQ(ToHex(Bytes(b.begin() + 1, b.begin() + 10)), "06 02 58 20 40 50 01 02 03");
  EXPECT_EQ(ToHex(Bytes(b.begin() + 45, b.begin() + 51)), "01 02 83 04 05 06");
  EXPECT_EQ(ToHex(Bytes(b.begin() + 53, b.begin() + 57)), "00 BC 61 4E");
  EXPECT_EQ(std::string(b.begin() + 13, b.begin() + 45), comment);
}

TEST(WirelessSetupTest, UnitTakesIdAndSettingsButKeepsItsKind) {
  VirtualLine v("transmitter");
  const Bytes r = v.Exchange(WithSum(Hex("EB 92 79 09 83 07 04 17 0D 2D 1E")));
  ASSERT_EQ(r.size(), 14u);
  EXPECT_EQ(r[3 + 2], 9);
  EXPECT_EQ(r[3 + 3],
            0x43);  // transmitter bit kept, bits 0-1 from the request, receiver bit not taken
  EXPECT_EQ(r.back(), SumBeforeLast(r));
}

TEST(ReceiverTest, RelaysEachUnitAtItsInterval) {
  VirtualLine v("receiver:units=2,interval=10");
  const Bytes first = v.Collect(1200);  // unit 1 sends at 1.0 s, unit 2 at 1.5 s
  ASSERT_EQ(first.size(), 78u);
  EXPECT_EQ(ToHex(Prefix(first, 4)), "BE 09 45 01");
  EXPECT_EQ(first.back(), SumBeforeLast(first));
  const Bytes rest = v.Collect(20000);  // up to 21.2 s: units 2, 1, 2, 1
  ASSERT_EQ(rest.size(), 4 * 78u);
  std::string ids;
  for (std::size_t i = 0; i < rest.size(); i += 78) ids += std::to_string(rest[i + 3]);
  EXPECT_EQ(ids, "2121");
}

TEST(ReceiverTest, SamplesAreDeterministicForASeed) {
  VirtualLine a("receiver:units=3", {}, 7);
  VirtualLine b("receiver:units=3", {}, 7);
  VirtualLine c("receiver:units=3", {}, 8);
  const Bytes ra = a.Collect(30000);
  const Bytes rb = b.Collect(30000);
  const Bytes rc = c.Collect(30000);
  EXPECT_EQ(ra, rb);
  EXPECT_NE(ra, rc);
}

TEST(SleepTest, SleepingCradleAnswersOnlyAfterItsWakeUpBurst) {
  VirtualLine v("cradle:kind=2,sleep=2000");
  EXPECT_TRUE(v.Exchange(Hex("BE 29 F0")).empty());
  v.port.Write(Bytes(100, 0).data(), 100);
  EXPECT_EQ(v.Exchange(Hex("BE 29 F0")).size(), 67u);
  v.Collect(2500);  // no request for longer than the awake time
  EXPECT_TRUE(v.Exchange(Hex("BE 29 F0")).empty());
}

TEST(SleepTest, LoggerNeedsTheLongBurst) {
  VirtualLine v("logger:fw=10,sleep=5000");
  v.port.Write(Bytes(100, 0).data(), 100);  // a cradle's burst is too short for a logger
  EXPECT_TRUE(v.Exchange(Hex("EB 92 F0 6D")).empty());
  v.port.Write(Bytes(4000, 0).data(), 4000);
  EXPECT_EQ(v.Exchange(Hex("EB 92 F0 6D"), 2500).size(), 141u);
}

}  // namespace
}  // namespace orv::sim::test

namespace orv::sim::test {
namespace {

TEST(CradleCommandTest, KindFourTakesTheNewSetupWithItsCheckByte) {
  Bytes setup =
      Hex("BE 29 0F 0C 1F 0F 00 3C DC 10 58 20 10 00 2C C8 01 02 03 04 05 06 07 1E 00 98 96 80");
  const std::string comment =
      "Walk-in 2\xB0"
      "C" +
      std::string(21, ' ');
  setup.insert(setup.end(), comment.begin(), comment.end());
  const Bytes tail = Hex("07 04 17 0D 2D 1E 00 00 00");
  setup.insert(setup.end(), tail.begin(), tail.end());
  setup.push_back(Checksum(setup));

  VirtualLine v("cradle:kind=4");
  Bytes spoiled = setup;
  spoiled.back() = static_cast<std::uint8_t>(spoiled.back() + 1);
  EXPECT_TRUE(v.Exchange(spoiled).empty());
  const Bytes r = v.Exchange(setup);
  ASSERT_EQ(r.size(), 134u);
  const Bytes b(r.begin() + 3, r.end());
  EXPECT_EQ(ToHex(Bytes(b.begin(), b.begin() + 2)), "0C 1F");
  EXPECT_EQ(ToHex(Bytes(b.begin() + 3, b.begin() + 26)),
            "0F 00 3C DC 10 58 20 10 00 2C C8 01 02 03 04 05 06 07 1E 00 98 96 80");
  EXPECT_EQ(std::string(b.begin() + 26, b.begin() + 58), comment);
}

TEST(ReceiverTest, ShortLayoutUnitsSendEightBitSamplesAt57) {
  VirtualLine v("receiver:units=1,kind=2");
  const Bytes f = v.Collect(1200);
  ASSERT_EQ(f.size(), 67u);
  EXPECT_EQ(ToHex(Bytes(f.begin(), f.begin() + 4)), "BE 09 25 01");
  EXPECT_EQ(f[3 + 12] & 0x20, 0);  // no ten-bit flag
  // "Cold room 4°C": about 4 °C and 70 % in eight-bit codes.
  EXPECT_NEAR(f[3 + 58], 130, 2);  // internal curve: 4.5 °C at 128, 4 °C at 130, 3.5 °C at 132
  EXPECT_NEAR(f[3 + 59], 140, 2);  // humidity, two codes per percent
  EXPECT_EQ(f.back(), SumBeforeLast(f));
}

TEST(LoggerRealTimeTest, SendsReadingsOnlyWhileRunning) {
  VirtualLine v("logger:fw=10,realtime=500");
  const Bytes running = v.Collect(1100);
  ASSERT_EQ(running.size(), 2 * 25u);
  EXPECT_EQ(ToHex(Bytes(running.begin(), running.begin() + 3)), "FF 55 BB");
  // 21.5 °C and 45 % in ten-bit codes: (21.5 + 20) * 10 + 100 = 515, 450.
  EXPECT_EQ(ToHex(Bytes(running.begin() + 18, running.begin() + 22)), "02 03 01 C2");
  ASSERT_EQ(v.Exchange(Hex("EB 92 44 C1")).size(), 141u);
  EXPECT_TRUE(v.Collect(2000).empty());
}

TEST(LoggerCommandTest, TimerStartTurnsIntoRunningWhenItsTimeComes) {
  VirtualLine v("logger:fw=10");
  // 2007-04-23 00:00:02, two seconds after the virtual clock's start.
  const Bytes waiting = v.Exchange(Hex("EB 92 A5 07 04 17 00 00 02"));
  ASSERT_EQ(waiting.size(), 141u);
  EXPECT_EQ(waiting[3 + 9] & 0x14, 0x10);
  v.Collect(2000);
  const Bytes later = v.Exchange(Hex("EB 92 F0 6D"));
  ASSERT_EQ(later.size(), 141u);
  EXPECT_EQ(later[3 + 9] & 0x14, 0x00);
  // A timer cyclic run afterwards waits again; the start time that has passed does not count.
  const Bytes cyclic = v.Exchange(Hex("EB 92 38"));
  ASSERT_EQ(cyclic.size(), 141u);
  EXPECT_EQ(cyclic[3 + 9] & 0x1C, 0x18);
}

}  // namespace
}  // namespace orv::sim::test

namespace orv::sim::test {
namespace {

TEST(ReceiverTest, ReportsItsUnitsAfterItsOwnReplyWhenAsked) {
  VirtualLine v("receiver:units=2,report=1");
  const Bytes r = v.Exchange(Hex("EB 01"));
  ASSERT_EQ(r.size(), 14u + 2 * 78u);
  EXPECT_EQ(ToHex(Bytes(r.begin() + 14, r.begin() + 18)), "BE 09 47 01");
  EXPECT_EQ(ToHex(Bytes(r.begin() + 92, r.begin() + 96)), "BE 09 47 02");
}

}  // namespace
}  // namespace orv::sim::test

namespace orv::sim::test {
namespace {

struct CommandCase {
  const char* deviceList;
  const char* request;
  int blanks;
  bool checked;
  std::size_t offset;  // body offset in the reply
  const char* expect;
};

// Each command shows its effect in the next reply at its documented offset. The same device told
// to ignore the opcode answers alike but reports what it reported before the command.
void CheckCommands(const CommandCase* cases, std::size_t count, const char* statusRequest) {
  for (std::size_t i = 0; i < count; ++i) {
    const CommandCase& c = cases[i];
    const Bytes request = CommandBytes(c.request, c.blanks, c.checked);
    const Bytes want = Hex(c.expect);
    const std::string what = std::string(c.deviceList) + " <- " + c.request;

    VirtualLine v(c.deviceList);
    const Bytes before = v.Exchange(Hex(statusRequest));
    const Bytes after = v.Exchange(request);
    ASSERT_EQ(after.size(), before.size()) << what;
    EXPECT_EQ(ToHex(At(after, 3, c.offset, want.size())), c.expect) << what;
    ASSERT_NE(ToHex(At(before, 3, c.offset, want.size())), c.expect) << what << " changes nothing";

    char ignore[16];
    std::snprintf(ignore, sizeof ignore, "ignore=%02X", request[2]);
    const std::string list =
        std::string(c.deviceList) + (std::strchr(c.deviceList, ':') ? "," : ":");
    VirtualLine deaf(list + ignore);
    const Bytes deafBefore = deaf.Exchange(Hex(statusRequest));
    const Bytes deafAfter = deaf.Exchange(request);
    ASSERT_EQ(deafAfter.size(), deafBefore.size()) << what << " ignored";
    EXPECT_EQ(ToHex(At(deafAfter, 3, c.offset, want.size())),
              ToHex(At(deafBefore, 3, c.offset, want.size())))
        << what << " ignored";
  }
}

TEST(LoggerCommandTest, EachCommandShowsInTheLayoutOfItsGeneration) {
  const CommandCase cases[] = {
      // Below 6, 49-byte layout: sensor byte and interval at 0, three highs at 12, comment at 17.
      {"logger:fw=5", "EB 92 0F 03 02 58 0C 00 00 14 07 04 17", 0, false, 0, "03 02 58"},
      {"logger:fw=5", "EB 92 0A 11 22 33", 0, false, 12, "11 22 33"},
      {"logger:fw=5", "EB 92 AB 41 42 43", 29, false, 17, "41 42 43 20"},
      // 6 to 9, 61-byte layout: flags at 28 (bit 0 humidity, bit 1 Fahrenheit, bits 2-3 run
      // mode, bits 5-7 version 7.0 = 1), six one-byte limits at 12, RH constants at 18.
      {"logger:fw=7", "EB 92 73 F0", 0, false, 28, "27"},
      {"logger:fw=7,fahrenheit=1", "EB 92 72 EF", 0, false, 28, "25"},
      {"logger:fw=7", "EB 92 44", 0, false, 28, "21"},
      {"logger:fw=7", "EB 92 AF", 0, false, 28, "29"},
      {"logger:fw=7", "EB 92 38", 0, false, 28, "2D"},
      {"logger:fw=7", "EB 92 A5 0C 00 00 14 07 04 18", 0, false, 28, "2D"},
      {"logger:fw=7", "EB 92 0F 03 02 58 0C 00 00 14 07 04 17", 0, false, 0, "03 02 58"},
      {"logger:fw=7", "EB 92 35 0A 0B 0C 01 02 03", 0, false, 12, "0A 0B 0C 01 02 03"},
      {"logger:fw=7", "EB 92 AB 41 42 43", 29, false, 29, "41 42 43 20"},
      // A = 208, B = 389120, then 208 * 0.645 + 0.5 -> 134, 389120 * 0.645 + 0.5 -> 250982.
      {"logger:fw=7", "EB 92 34 00 D0 05 F0 00 00 86 03 D4 66", 0, false, 18, "00 D0 05 F0 00"},
      // From 7.2 the calibration bytes ride in bytes 19 and 22, the low bytes of the constants.
      {"logger:fw=7.2", "EB 92 34 00 D0 05 F0 00 00 86 03 D4 66", 0, false, 18, "00 D0 05 F0 00"},
      {"logger:fw=7.2", "EB 92 33 A1 A2", 0, true, 18, "00 A1 05 F4 A2"},
      {"logger:fw=7.2", "EB 92 41 B1 B2", 0, true, 18, "00 B1 05 F4 B2"},
      // From 10, 138-byte layout: flags at 9 (bit 2 stopped, bit 3 cyclic, bit 4 timer), limits
      // 16-bit at 13, comment at 25, IR print at 57, RH constants at 62, calibration at 67.
      {"logger:fw=10", "EB 92 73", 0, true, 9, "03"},
      {"logger:fw=10,fahrenheit=1", "EB 92 72", 0, true, 9, "01"},
      {"logger:fw=10", "EB 92 44", 0, true, 9, "05"},
      {"logger:fw=10", "EB 92 38", 0, false, 9, "19"},
      {"logger:fw=10", "EB 92 A5 07 04 18 0C 00 00", 0, false, 9, "11"},
      {"logger:fw=10", "EB 92 AB 41 42 43", 29, false, 25, "41 42 43 20"},
      {"logger:fw=10", "EB 92 35 0A 0B 0C 01 02 03", 0, false, 13,
       "00 0A 00 0B 00 0C 00 01 00 02 00 03"},
      {"logger:fw=10", "EB 92 76 94", 0, true, 57, "94"},
      {"logger:fw=10", "EB 92 76 05", 0, true, 57, "05"},
      {"logger:fw=10", "EB 92 35 11 22", 0, true, 67, "11 22"},
      {"logger:fw=10", "EB 92 36 33 44", 0, true, 69, "33 44"},
      {"logger:fw=10", "EB 92 34 00 D0 05 F0 00 00 86 03 D4 66", 0, true, 62, "00 D0 05 F0 00"},
      {"logger:fw=10", "EB 92 A1 50 54 31 30 30", 53, true, 71, "50 54 31 30 30 20"},
      // From 13 the calibration bytes are 65 and 66.
      {"logger:fw=13", "EB 92 33 A1 A2", 0, true, 65, "A1 A2"},
      {"logger:fw=13", "EB 92 41 B1 B2", 0, true, 65, "B1 B2"},
  };
  CheckCommands(cases, std::size(cases), "EB 92 F0 6D");
}

TEST(CradleCommandTest, EachCommandShowsInTheLayoutOfItsKind) {
  const CommandCase cases[] = {
      {"cradle:kind=0", "BE 29 33 07", 0, false, 0, "07"},
      {"cradle:kind=0", "BE 29 AB 41 42 43", 29, false, 13, "41 42 43 20"},
      {"cradle:kind=0", "BE 29 0A 11 22 33 04 05 06", 0, false, 4, "11 22 33 04 05 06"},
      {"cradle:kind=0", "BE 29 0F 03 02 58 0C 00 00 14 07 04 17", 0, false, 1, "03 02 58"},
      // Kinds 1 and up take the six cradle alarm bytes too (short layout: 45-50).
      {"cradle:kind=1", "BE 29 0A 11 22 33 04 05 06 01 02 03 04 05 06", 0, false, 4,
       "11 22 33 04 05 06"},
      {"cradle:kind=1", "BE 29 0A 11 22 33 04 05 06 01 02 03 04 05 06", 0, false, 45,
       "01 02 03 04 05 06"},
      {"cradle:kind=2,pending=1", "BE 29 44", 0, false, 12, "00"},
      {"cradle:kind=3", "BE 29 0A 11 22 33 04 05 06 01 02 03 04 05 06", 0, false, 47, "03"},
      // Kind 4, long layout: flags at 2, limits packed at 6 and 10, alarm bytes at 14, the
      // definition at 58; its sensors & interval carry the short date-time.
      {"cradle:kind=4", "BE 29 0A 11 22 33 04 05 06 01 02 03 04 05 06", 0, false, 6,
       "00 11 22 33 00 04 05 06 01 02 03 04 05 06"},
      {"cradle:kind=4", "BE 29 0F 03 02 58 07 04 17 0C 00 00", 0, false, 3, "03 02 58"},
      {"cradle:kind=4,pending=1", "BE 29 44", 0, false, 2, "20"},
      {"cradle:kind=4", "BE 29 A1 50 54 31 30 30", 53, true, 58, "50 54 31 30 30 20"},
  };
  CheckCommands(cases, std::size(cases), "BE 29 F0");
}

TEST(WirelessSetupTest, EachUnitTakesTheSettingsItHas) {
  const CommandCase cases[] = {
      // Settings bit 0 Fahrenheit, bit 1 beeper off, bit 2 transmissions off (from 2.3 only);
      // the kind bits 6-7 stay the unit's own.
      {"repeater:version=2.3", "EB 92 79 09 07 07 04 17 0D 2D 1E", 0, true, 2, "09 07"},
      {"repeater:version=2.2", "EB 92 79 09 07 07 04 17 0D 2D 1E", 0, true, 2, "09 03"},
      {"receiver:units=0", "EB 92 79 09 83 07 04 17 0D 2D 1E", 0, true, 2, "09 83"},
      {"transmitter", "EB 92 79 09 02 07 04 17 0D 2D 1E", 0, true, 2, "09 42"},
  };
  CheckCommands(cases, std::size(cases), "EB 01");
}

TEST(LoggerCommandTest, RhDefaultsRestoreTheFactoryPair) {
  const struct {
    const char* deviceList;
    const char* defaults;  // the frame the program sends for this logger
    bool checked;
    std::size_t offset;
  } cases[] = {
      {"logger:fw=7", "EB 92 34 00 CC 05 F4 51 00 83 03 D7 2F", false, 18},
      {"logger:fw=7.2", "EB 92 34 00 CC 05 F4 51 00 83 03 D7 2F", false, 18},
      {"logger:fw=10", "EB 92 34 00 00 00 00 00 00 00 00 00 00", true, 62},
  };
  for (const auto& c : cases) {
    VirtualLine v(c.deviceList);
    const Bytes calibrated =
        v.Exchange(CommandBytes("EB 92 34 00 D0 05 F0 00 00 86 03 D4 66", 0, c.checked));
    ASSERT_EQ(ToHex(At(calibrated, 3, c.offset, 5)), "00 D0 05 F0 00") << c.deviceList;
    const Bytes restored = v.Exchange(CommandBytes(c.defaults, 0, c.checked));
    EXPECT_EQ(ToHex(At(restored, 3, c.offset, 5)), "00 CC 05 F4 51") << c.deviceList;
  }
}

TEST(LoggerCommandTest, AlarmLevelsWhoseThirdByteLooksLikeACheckByteAreNotCutShort) {
  // EB + 92 + 35 + 0A + 0B = 1C7: the humidity high C7 would end a calibration frame there.
  VirtualLine v("logger:fw=10");
  const Bytes r = v.Exchange(Hex("EB 92 35 0A 0B C7 01 02 03"));
  ASSERT_EQ(r.size(), 141u);
  EXPECT_EQ(ToHex(At(r, 3, 13, 12)), "00 0A 00 0B 00 C7 00 01 00 02 00 03");
  EXPECT_EQ(ToHex(At(r, 3, 67, 2)), "00 00");
  EXPECT_EQ(v.Exchange(Hex("EB 92 F0 6D")).size(), 141u);  // nothing left half-read
}

TEST(LoggerCommandTest, IgnoreListTakesSeveralOpcodesAndSparesTheOthers) {
  VirtualLine v("logger:fw=10,fahrenheit=1,ignore=72/ab");
  const Bytes celsius = v.Exchange(Hex("EB 92 72 EF"));
  ASSERT_EQ(celsius.size(), 141u);
  EXPECT_EQ(celsius[3 + 9] & 0x02, 0x02);  // still Fahrenheit
  const Bytes comment = v.Exchange(CommandBytes("EB 92 AB 41 42 43", 29, false));
  ASSERT_EQ(comment.size(), 141u);
  EXPECT_NE(ToHex(At(comment, 3, 25, 4)), "41 42 43 20");
  const Bytes stop = v.Exchange(Hex("EB 92 44 C1"));  // not on the list
  ASSERT_EQ(stop.size(), 141u);
  EXPECT_EQ(stop[3 + 9] & 0x04, 0x04);
}

}  // namespace
}  // namespace orv::sim::test
