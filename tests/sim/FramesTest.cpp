/*
 * Pins the byte layouts the simulator produces: the checksum, the tick clock and device text,
 * logger status in three firmware generations, cradle status by kind, online and receiver-unit
 * frames, the wireless reply, real-time frames, and the request reader that cuts host bytes into
 * requests. Most tests fill in a state, render a Frame and compare hex slices of its body at fixed
 * offsets. A field moved by one byte therefore shows up as a readable hex difference.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "sim/DeviceFrames.h"
#include "sim/RequestReader.h"

namespace orv::sim::test {
namespace {

const CivilTime kNoon{2007, 4, 23, 13, 45, 30};

// Skips the lead bytes, three by default, so the offsets used in these tests count from the start
// of the body.
Bytes Body(const Frame& f, std::size_t leadLength = 3) {
  return Bytes(f.bytes.begin() + leadLength, f.bytes.end());
}

TEST(ChecksumTest, MatchesThePublishedExamples) {
  const struct {
    const char* bytes;
    std::uint8_t sum;
  } cases[] = {{"EB 92 55", 0xD2}, {"EB 92 AA", 0x27}, {"EB 92 F0", 0x6D},
               {"EB 92 44", 0xC1}, {"EB 92 72", 0xEF}, {"EB 92 73", 0xF0}};
  // The check byte is the low byte of the sum: EB + 92 + 55 = 1D2, giving D2.
  for (const auto& c : cases) EXPECT_EQ(Checksum(Hex(c.bytes)), c.sum) << c.bytes;
}

TEST(CivilTimeTest, ReadsTheClockScale) {
  EXPECT_EQ(CivilTime::FromTicks(platform::FakeClock::kDefaultStartTicks),
            (CivilTime{2007, 4, 23, 0, 0, 0}));
  EXPECT_EQ(CivilTime::FromTicks(kNoon.ToTicks()), kNoon);
  // Ticks count from the start of 1601, and ToTicks and FromTicks round-trip kNoon.
  EXPECT_EQ((CivilTime{1601, 1, 1, 0, 0, 0}).ToTicks(), 0);
  // The degree sign becomes the single byte B0 on the device and decodes back to UTF-8.
  EXPECT_EQ(EncodeDeviceText("-18°C"),
            "-18\xB0"
            "C");
  EXPECT_EQ(DecodeDeviceText("4\xB0"
                             "C"),
            "4°C");
}

TEST(LoggerStatusFrameTest, LengthAndTypeFollowTheFirmwareGeneration) {
  const struct {
    double firmware;
    std::uint8_t type;
    std::size_t length;
  } cases[] = {
      {5.0, 0x02, 49}, {6.0, 0x12, 61}, {9.9, 0x12, 61}, {10.0, 0x22, 138}, {13.0, 0x22, 138}};
  for (const auto& c : cases) {
    LoggerState s;
    s.firmware = c.firmware;
    const Frame f = LoggerStatusFrame(s, kNoon, 2);
    EXPECT_EQ(f.bytes[0], 0xEB);
    EXPECT_EQ(f.bytes[1], 0x90);
    EXPECT_EQ(f.bytes[2], c.type) << c.firmware;
    EXPECT_EQ(f.bytes.size(), 3 + c.length) << c.firmware;
    // No logger status generation reports a check byte position.
    EXPECT_EQ(f.checksumAt, -1);
  }
}

TEST(LoggerStatusFrameTest, ShortLayoutCarriesTheLongTimeForm) {
  LoggerState s;
  s.firmware = 5.0;
  s.sensorByte = 0x27;
  s.interval = 0x0102;
  s.limits = {0x11, 0x22, 0x33, 0, 0, 0};
  s.batteryByte = 0x66;
  s.comment = "ABC";
  const Bytes b = Body(LoggerStatusFrame(s, kNoon));
  // Sensor 27, interval 01 02, time 0D 2D 1E and the date 14 07 04 17 with the year split as 20
  // and 07; after that come the first three limits as single bytes 11 22 33 and the battery byte
  // 66.
  EXPECT_EQ(ToHex(Bytes(b.begin(), b.begin() + 17)),
            "27 01 02 0D 2D 1E 14 07 04 17 00 00 11 22 33 66 01");
  // The comment is padded with spaces to 32 bytes, so 17 + 32 makes the 49-byte body.
  EXPECT_EQ(std::string(b.begin() + 17, b.end()), "ABC" + std::string(29, ' '));
}

TEST(LoggerStatusFrameTest, MiddleLayoutCodesVersionInTheFlagByte) {
  const struct {
    double firmware;
    std::uint8_t flags;
    bool rhBytes;
  } cases[] = {{6.0, 0x1F, false}, {7.1, 0x5F, false}, {7.2, 0x7F, true}};
  for (const auto& c : cases) {
    LoggerState s;
    s.firmware = c.firmware;
    s.humidityFitted = true;
    s.fahrenheit = true;
    s.stopped = false;
    s.timerStart = true;  // run mode 3
    s.rhDefaultsReported = true;
    s.rhA = 0x00CC;
    s.rhB = 0x05F451;
    s.rhBytes = {0xA1, 0xA2};
    s.serial = 0x01020304;
    const Bytes b = Body(LoggerStatusFrame(s, kNoon));
    EXPECT_EQ(b[28], c.flags) << c.firmware;
    // Before 7.2, rhA 00CC and rhB 05F451 are written in full. At 7.2 their low bytes are replaced
    // by A1 and A2, giving 00 A1 05 F4 A2, and the serial 01 02 03 04 follows either way.
    EXPECT_EQ(ToHex(Bytes(b.begin() + 18, b.begin() + 27)),
              c.rhBytes ? "00 A1 05 F4 A2 01 02 03 04" : "00 CC 05 F4 51 01 02 03 04")
        << c.firmware;
  }
}

TEST(LoggerStatusFrameTest, LongLayoutFieldsSitAtTheirOffsets) {
  LoggerState s;
  s.firmware = 10.0;
  s.samplesHeld = 0x0203;
  s.humidityFitted = true;
  s.stopped = true;
  s.cyclic = true;
  s.sensorByte = 0x0F;
  s.interval = 600;
  s.limits = {0x3E8, 0x258, 0x320, 0x000, 0x12C, 0x0C8};
  s.comment = EncodeDeviceText("Lab 21°C");
  s.irFormat2 = true;
  s.irLines = 20;
  s.serial = 0x01020304;
  s.batteryByte = 0xAB;
  s.tempCal = {1, 2, 3, 4};
  const Bytes b = Body(LoggerStatusFrame(s, kNoon));
  // Interval 600 appears as 02 58, and the six limits as big-endian pairs 03 E8, 02 58, 03 20, 00
  // 00, 01 2C, 00 C8.
  EXPECT_EQ(ToHex(Bytes(b.begin(), b.begin() + 25)),
            "0A 02 03 07 04 17 0D 2D 1E 0D 0F 02 58 03 E8 02 58 03 20 00 00 01 2C 00 C8");
  // "Lab 21°C" encodes to exactly 8 bytes, filling body offsets 25 to 32.
  EXPECT_EQ(std::string(b.begin() + 25, b.begin() + 33),
            "Lab 21\xB0"
            "C");
  EXPECT_EQ(b[57], 0x94);
  // The calibration bytes 01 02 03 04 are followed by rhA and rhB, never set here, at 00CC and
  // 05F451 as in the middle layout, and then the serial.
  EXPECT_EQ(ToHex(Bytes(b.begin() + 58, b.begin() + 71)), "01 02 03 04 00 CC 05 F4 51 01 02 03 04");
  EXPECT_EQ(b[100], 0xAB);
  EXPECT_EQ(b[71], 0xFF);  // erased definition name
}

TEST(LoggerStatusFrameTest, ReceiverFixedReplyIsThePublishedBody) {
  const Frame f = ReceiverFixedReplyFrame();
  EXPECT_EQ(ToHex(f.bytes),
            "EB 90 12 01 01 01 00 00 00 00 00 02 00 14 00 00 63 08 01 02 00 00 00 00 00 00 00 00 "
            "00 00 00 "
            "00 01 00 00 00 0C 01 01 01 00 00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "
            "20 20 20 "
            "20 20");
}

TEST(CradleStatusFrameTest, KindSetsTypeLengthAndCheckByte) {
  const struct {
    int kind;
    std::uint8_t type;
    std::size_t body;
  } cases[] = {{0, 0x02, 49}, {1, 0x12, 61}, {2, 0x22, 64}, {3, 0x32, 64}, {4, 0x42, 131}};
  for (const auto& c : cases) {
    CradleState s;
    s.kind = c.kind;
    s.id = 17;
    s.comment = "Dock";
    const Frame f = CradleStatusFrame(s, kNoon, 2);
    EXPECT_EQ(f.bytes[0], 0xBE);
    EXPECT_EQ(f.bytes[1], 0x09);
    EXPECT_EQ(f.bytes[2], c.type) << c.kind;
    EXPECT_EQ(f.bytes.size(), 3 + c.body) << c.kind;
    EXPECT_EQ(f.bytes[3], 17) << c.kind;
    // Kind 0 has no check byte. Every other kind ends with the low byte of the sum of all earlier
    // bytes, and checksumAt points at it.
    if (c.kind == 0) {
      EXPECT_EQ(f.checksumAt, -1);
    } else {
      EXPECT_EQ(f.checksumAt, static_cast<int>(f.bytes.size()) - 1);
      EXPECT_EQ(f.bytes.back(), SumBeforeLast(f.bytes)) << c.kind;
    }
  }
}

TEST(CradleStatusFrameTest, TenBitLimitsArePackedAsTheDecoderReadsThem) {
  CradleState shortTen;
  shortTen.kind = 2;
  shortTen.tenBit = true;
  shortTen.limits[kTempHigh] = 200;
  const Bytes s = Body(CradleStatusFrame(shortTen, kNoon));
  // In the short ten-bit layout a raw limit of 200 is stored as 50, and bit 0x20 of body byte 12
  // marks the ten-bit form.
  EXPECT_EQ(s[5], 50);  // a quarter of the raw limit
  EXPECT_EQ(s[12] & 0x20, 0x20);
  EXPECT_EQ(ToHex(Bytes(s.begin() + 60, s.begin() + 63)), "0D 2D 1E");

  CradleState longTen;
  longTen.kind = 4;
  longTen.tenBit = true;
  longTen.limits[kExtHigh] = 0x310;
  const Bytes l = Body(CradleStatusFrame(longTen, kNoon));
  // 0x310 splits into its top two bits 11, placed at the top of byte 6 as C0, and its low byte 10
  // in byte 7.
  EXPECT_EQ(l[6], 0xC0);
  EXPECT_EQ(l[7], 0x10);
  EXPECT_EQ(ToHex(Bytes(l.begin() + 118, l.begin() + 124)), "07 04 17 0D 2D 1E");
}

TEST(OnlineFrameTest, ReceiverFrameCarriesTheSampleAtOffset64) {
  CradleState unit;
  unit.kind = 4;
  unit.tenBit = true;
  unit.id = 7;
  unit.loggerSerial = 0x0A0B0C0D;
  // A kind 4 ten-bit unit gives a 75-byte body with type 45 and unit id 07 in the first body byte.
  const Frame f = ReceiverUnitFrame(unit, kNoon, {0x123, 0x2AB, 0x1C2, true}, 5);
  ASSERT_EQ(f.bytes.size(), 3u + 75);
  EXPECT_EQ(ToHex(Bytes(f.bytes.begin(), f.bytes.begin() + 4)), "BE 09 45 07");
  const Bytes b = Body(f);
  EXPECT_EQ(ToHex(Bytes(b.begin() + 22, b.begin() + 26)), "0A 0B 0C 0D");
  // After the time 0D 2D 1E and 01, byte 19 packs the top two bits of 0x123, 0x2AB and 0x1C2 (01,
  // 10, 01). The 10 sits in bits 2 to 3, where UnitScriptTest's temperature() reads it, and the
  // low bytes 23 AB C2 follow.
  EXPECT_EQ(ToHex(Bytes(b.begin() + 60, b.begin() + 68)), "0D 2D 1E 01 19 23 AB C2");
  EXPECT_EQ(f.bytes.back(), SumBeforeLast(f.bytes));
}

TEST(OnlineFrameTest, ShortLayoutFramesPutTheSampleAt45Or57) {
  CradleState k0;
  k0.kind = 0;
  // Kind 0 puts the three readings at body 45; kind 2 uses type 25, body 57 and a trailing check
  // byte.
  const Bytes b0 = Body(CradleOnlineFrame(k0, kNoon, {0x10, 0x20, 0x30, false}));
  EXPECT_EQ(ToHex(Bytes(b0.begin() + 45, b0.begin() + 48)), "10 20 30");

  CradleState k2;
  k2.kind = 2;
  const Frame f2 = CradleOnlineFrame(k2, kNoon, {0x10, 0x20, 0x30, false});
  EXPECT_EQ(f2.bytes[2], 0x25);
  const Bytes b2 = Body(f2);
  EXPECT_EQ(ToHex(Bytes(b2.begin() + 57, b2.begin() + 60)), "10 20 30");
  EXPECT_EQ(f2.bytes.back(), SumBeforeLast(f2.bytes));
}

TEST(WirelessReplyFrameTest, IsPinnedByteForByte) {
  const Frame f = WirelessReplyFrame({23, 5, 0x80}, kNoon);
  // 17 00 05 80 carry the 23, 5 and 0x80 given, 07 04 17 0D 2D 1E are kNoon's 7, 4, 23, 13, 45,
  // 30, and the check byte 83 sits at index 13.
  EXPECT_EQ(ToHex(f.bytes), "EB 80 02 17 00 05 80 07 04 17 0D 2D 1E 83");
  EXPECT_EQ(f.checksumAt, 13);
}

TEST(RequestReaderTest, ShorterShapeWaitsForAQuietLineAndItsCheckByte) {
  RequestReader reader(0xEB, 0x92, DeviceTiming{});
  // Opcode 35 accepts a 3-byte argument shape ending in a check byte and a 6-byte shape without
  // one; bytes are fed 520 µs apart.
  reader.SetRules({{0x35, {{3, true}, {6, false}}}});
  std::int64_t t = 0;
  auto feed = [&](const char* hex) {
    std::optional<Request> out;
    for (std::uint8_t b : Hex(hex)) {
      out = reader.Feed(b, t);
      t += 520;
    }
    return out;
  };
  // Two bytes and the check byte E5 (EB + 92 + 35 + 11 + 22 = 1E5): done once the line is quiet.
  EXPECT_FALSE(feed("EB 92 35 11 22 E5").has_value());
  ASSERT_NE(reader.DeadlineUs(), kNever);
  auto done = reader.Expire(reader.DeadlineUs());
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->opcode, 0x35);
  EXPECT_EQ(ToHex(done->args), "11 22");

  EXPECT_FALSE(feed("EB 92 35 11 22 E6").has_value());
  // A wrong check byte means the short shape yields nothing at its deadline, and the rejected
  // count becomes 1.
  EXPECT_FALSE(reader.Expire(reader.DeadlineUs()).has_value());
  EXPECT_EQ(reader.rejected(), 1);

  // Six bytes whose third looks like a check byte (EB + 92 + 35 + 0A + 0B = 1C7) run to the end.
  done = feed("EB 92 35 0A 0B C7 01 02 03");
  ASSERT_TRUE(done.has_value());
  // The sixth argument byte completes the long shape at once, without waiting for a quiet line.
  EXPECT_EQ(ToHex(done->args), "0A 0B C7 01 02 03");
}

TEST(RealTimeFrameTest, ReadingsSitWhereTheFormsPutThem) {
  // Without the wide form the frame is 13 bytes with one byte per reading at the end. With it, the
  // frame is 25 bytes with 16-bit big-endian readings at offsets 16 to 21.
  EXPECT_EQ(ToHex(RealTimeFrame(false, 1, 2, 3).bytes), "FF 55 AA 00 00 00 00 00 00 00 01 02 03");
  const Bytes b = RealTimeFrame(true, 0x0102, 0x0304, 0x0506).bytes;
  ASSERT_EQ(b.size(), 25u);
  EXPECT_EQ(ToHex(Bytes(b.begin() + 16, b.begin() + 22)), "01 02 03 04 05 06");
}

}  // namespace
}  // namespace orv::sim::test
