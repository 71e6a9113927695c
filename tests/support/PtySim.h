#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim/PtySimulator.h"

namespace orv::test {

// Starts simulated devices on a pseudo-terminal for a test, optionally behind a symlink
// and with faults. Records a test failure and returns nullptr when it cannot start.
// Header-only: only test programs that link the simulator include it.
inline std::unique_ptr<sim::PtySimulator> StartPtySimulator(const std::string& deviceList,
                                                            const std::string& linkPath = {},
                                                            const std::string& faults = {}) {
  sim::PtyOptions options;
  options.devices = {};
  EXPECT_TRUE(sim::DeviceSpec::Parse(deviceList, options.devices).ok()) << deviceList;
  EXPECT_TRUE(sim::FaultOptions::Parse(faults, options.faults).ok()) << faults;
  options.linkPath = linkPath;
  platform::Status status;
  auto simulator = sim::PtySimulator::Start(options, status);
  EXPECT_NE(simulator, nullptr) << status.ToString();
  return simulator;
}

}  // namespace orv::test
