// Online records: what the link keeps of each cradle's transmissions.
#include <gtest/gtest.h>

#include <vector>

#include "LinkRig.h"
#include "link/OnlineCollector.h"

namespace orv::link::test {
namespace {

constexpr std::int64_t kSecond = 10'000'000;
const analysis::DateTime kStart = analysis::DateTime::FromFields(2026, 12, 13, 8, 0, 0);

class OnlineCollectorTest : public ::testing::Test {
 protected:
  // A kind-2 cradle's online frame (sub-type 5), ten-bit, temperature and humidity.
  void Frame(std::uint8_t id, std::uint32_t serial, std::uint16_t interval = 60,
             std::uint8_t sensorByte = 0x06) {
    Bytes b(64, 0);
    b[0] = id;
    b[1] = sensorByte;
    b[2] = static_cast<std::uint8_t>(interval >> 8);
    b[3] = static_cast<std::uint8_t>(interval);
    b[10] = 102;
    b[12] = 0x20;
    b[53] = static_cast<std::uint8_t>(serial >> 24);
    b[54] = static_cast<std::uint8_t>(serial >> 16);
    b[55] = static_cast<std::uint8_t>(serial >> 8);
    b[56] = static_cast<std::uint8_t>(serial);
    rig.link.deviceStatus().TakeCradleStatus(0x25, 2, b, kStart, true);
  }
  void Sample(std::int64_t seconds, int temperatureRaw = 400) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>((temperatureRaw >> 8) << 2), 0,
                                   static_cast<std::uint8_t>(temperatureRaw), 200};
    rig.link.online().OnlineSample(bytes, false,
                                   analysis::DateTime::FromTicks(kStart.ticks + seconds * kSecond));
  }
  [[nodiscard]] int Count(LinkMessage m, int first) const {
    int n = 0;
    for (const auto& [message, a, b] : rig.listener.messages)
      n += message == static_cast<int>(m) && a == first;
    return n;
  }

  LinkRig rig;
};

TEST_F(OnlineCollectorTest, KeepsOneDayAndOneMinuteOfSamples) {
  Frame(7, 1234);
  for (std::int64_t k = 0; k <= 1441; ++k) Sample(k * 60);
  const OnlineRecord& r = rig.link.online().Record(7);
  ASSERT_EQ(r.channelCount, 2);
  EXPECT_EQ(r.channels[0].sampleNumbers.size(), 1442u);  // 86460 s after the first: kept
  EXPECT_EQ(r.channels[0].sampleNumbers.front(), 0.0);
  Sample(1442 * 60);
  EXPECT_EQ(r.channels[0].sampleNumbers.size(), 1442u);  // the oldest made room
  EXPECT_EQ(r.channels[0].sampleNumbers.front(), 1.0);
  EXPECT_EQ(r.channels[1].sampleNumbers.size(), 1442u);
  EXPECT_EQ(Count(LinkMessage::kOnlineRecordStarted, 7), 1);
  EXPECT_EQ(Count(LinkMessage::kOnlineSampleStored, 7), 1443);
}

TEST_F(OnlineCollectorTest, ARepeatedTransmissionIsStoredOnce) {
  Frame(3, 1234);
  Sample(0);
  Sample(60);
  Sample(60);
  Sample(89);  // rounds to sample 1 again
  Sample(91);
  const OnlineRecord& r = rig.link.online().Record(3);
  EXPECT_EQ(r.channels[0].sampleNumbers, (std::vector<double>{0, 1, 2}));
  // Ten-bit temperature and humidity codes converted: the same codes give the same values.
  EXPECT_EQ(r.channels[0].values[0], r.channels[0].values[2]);
  EXPECT_EQ(r.channels[1].sensorId, online_sensor::kHumidity);
}

TEST_F(OnlineCollectorTest, AnotherLoggerWithTheSameIdIsDiscarded) {
  Frame(9, 1111);
  Sample(0);
  Frame(9, 2222);
  Sample(60);
  Sample(120);
  EXPECT_EQ(rig.link.online().Record(9).channels[0].sampleNumbers.size(), 1u);
  EXPECT_EQ(rig.link.StatusText(),
            "A transmission from one or more Tessadyns with the same ID as Cradle ID 9 has been "
            "discarded.");
  EXPECT_GE(Count(LinkMessage::kLinkState, link_state::kDeviceIdentified), 2);
  // Until the record is reset; then the new logger starts a record of its own.
  rig.link.online().ResetOnlineRecord(9);
  Sample(180);
  EXPECT_EQ(rig.link.online().Record(9).loggerSerial, 2222u);
}

TEST_F(OnlineCollectorTest, ASetupChangeSavesTheRecordAndStartsAgain) {
  Frame(4, 1234, 60);
  Sample(0);
  Sample(60);
  Frame(4, 1234, 30);  // the cradle was set up anew
  Sample(120);
  EXPECT_EQ(Count(LinkMessage::kCradleSetupChanged, 0), 1);
  EXPECT_FALSE(rig.link.online().Record(4).InUse());
  EXPECT_EQ(rig.link.StatusText(),
            "The setup of Cradle ID 4 has been changed.\nThe data that was recorded until now is "
            "saved under a backup folder.");
  Sample(150);
  EXPECT_EQ(rig.link.online().Record(4).interval, 30);
  EXPECT_EQ(Count(LinkMessage::kOnlineRecordStarted, 4), 2);
}

TEST_F(OnlineCollectorTest, ChannelInfoNamesTheSensorAndItsAlarms) {
  Frame(5, 1234, 60, 0x07);  // with an external probe (ten-bit, byte below 8: logger-defined)
  Sample(0);
  const OnlineChannelInfo t = rig.link.online().OnlineChannel(5, 0);
  EXPECT_EQ(t.name, "Temperature");
  EXPECT_EQ(t.rangeLow, -40.0);  // ten-bit range of the internal sensor
  EXPECT_EQ(t.rangeHigh, 80.0);
  EXPECT_EQ(rig.link.online().OnlineChannel(5, 9).sensorId, 1);  // beyond the count: the first
  EXPECT_EQ(rig.link.online().ChannelCount(5), 3);
  EXPECT_EQ(rig.link.online().ChannelCount(0), 0);
}

}  // namespace
}  // namespace orv::link::test
