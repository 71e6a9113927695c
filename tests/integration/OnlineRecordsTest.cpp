// Online transmissions of simulated receivers reaching the online records, in virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SimRig.h"
#include "link/OnlineCollector.h"
#include "sim/WirelessDevice.h"

namespace orv::integration {
namespace {

using link::LinkMessage;

TEST(OnlineRecordsTest, EveryActiveUnitsTransmissionsAreKeptAndConverted) {
  // Unit frames of a receiver (kind 4) and frames of cradles of the short layout (kind 2).
  for (const char* devices :
       {"receiver:units=3,interval=10", "receiver:units=3,interval=10,kind=2"}) {
    SCOPED_TRACE(devices);
    SimRig rig;
    rig.AddLine("/dev/ttyUSB0", devices);
    rig.settings.SetCradleActive(2, false);
    rig.Build();
    rig.link->Start();
    ASSERT_TRUE(rig.RunScan());
    rig.timers.AdvanceMs(120'000);

    auto& receiver =
        dynamic_cast<sim::WirelessDevice&>(rig.simPort.Line("/dev/ttyUSB0")->device(0));
    const link::OnlineCollector& online = rig.link->online();
    for (int id : {1, 3}) {
      SCOPED_TRACE(id);
      const link::OnlineRecord& r = online.Record(id);
      ASSERT_TRUE(r.InUse());
      EXPECT_EQ(r.interval, 10);
      const sim::ReceiverUnit& unit = receiver.units()[static_cast<std::size_t>(id - 1)];
      const auto& temperature = r.channels[0];
      ASSERT_GE(temperature.values.size(), 8u);
      // Once the scan is over, one sample a transmission, each one interval after the last
      // (the scan reopens the port, so a transmission may be lost before it ends).
      for (std::size_t i = temperature.sampleNumbers.size() - 8;
           i < temperature.sampleNumbers.size(); ++i) {
        EXPECT_EQ(temperature.sampleNumbers[i], temperature.sampleNumbers[i - 1] + 1);
      }
      for (double v : temperature.values) EXPECT_NEAR(v, unit.temperature, unit.swing + 0.5);
      const auto& humidity = r.channels[1];
      for (double v : humidity.values) EXPECT_NEAR(v, unit.humidity, 3 * unit.swing + 1.0);
      EXPECT_EQ(rig.observer->Count(LinkMessage::kOnlineRecordStarted, id, 0), 1);
    }
    EXPECT_FALSE(online.Record(2).InUse());  // not an active cradle
    const int perUnit = rig.observer->Count(LinkMessage::kOnlineSampleStored, 1, 0);
    EXPECT_EQ(static_cast<std::size_t>(perUnit), online.Record(1).channels[0].values.size());
    EXPECT_GT(perUnit, 0);
  }
}

}  // namespace
}  // namespace orv::integration
