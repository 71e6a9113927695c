/*
 * Builds one link under test on simulated serial lines, a fake clock and timer host, a scripted
 * prompt and in-memory settings. Tests call AddLine for each line and may silence lines or change
 * settings. Build then creates the link and its observer, RunScan drives virtual time until the
 * scan stops, and WrittenHex reads back what passed through the recording port.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LinkObserver.h"
#include "link/CTessadyn.h"
#include "platform/FakeClock.h"
#include "platform/FakeTimerHost.h"
#include "platform/ScriptedPrompt.h"
#include "sim/DeviceSpec.h"
#include "sim/SimulatedPortCatalog.h"
#include "sim/SimulatedSerialPort.h"
#include "support/Bytes.h"

namespace orv::integration {

// A link on simulated lines. Lines are added before Build().
struct SimRig {
  void AddLine(const std::string& path, const std::string& deviceList) {
    sim::DeviceSpec parsed;
    ASSERT_TRUE(sim::DeviceSpec::Parse(deviceList, parsed).ok()) << deviceList;
    ASSERT_TRUE(simPort.AddLine(path, parsed).ok()) << path;
  }
  void Build(link::LinkSettings* linkSettings = nullptr) {
    link = std::make_unique<link::CTessadyn>(link::LinkPorts{
        timers, clock, port, catalog, prompt, linkSettings != nullptr ? *linkSettings : settings});
    observer = std::make_unique<LinkObserver>(*link);
  }
  bool RunScan(std::int64_t limitMs = 120'000) {
    return timers.RunUntil([this] { return !link->ScanRunning(); }, limitMs);
  }
  [[nodiscard]] std::vector<std::string> WrittenHex() const {
    std::vector<std::string> out;
    for (const Bytes& w : port.writes) {
      // Writes longer than eight bytes all show as "burst", so expectations never depend on their
      // contents.
      out.push_back(w.size() > 8 ? "burst" : orv::test::ToHex(w));
    }
    return out;
  }

  // Members are built in declaration order. The clock therefore exists before the timers and
  // simulated port that take it, and simPort exists before the port and catalog that wrap it.
  platform::FakeClock clock;
  platform::FakeTimerHost timers{&clock};
  sim::SimulatedSerialPort simPort{clock};
  RecordingPort port{simPort};
  sim::SimulatedPortCatalog catalog{simPort};
  platform::ScriptedPrompt prompt;
  link::MemoryLinkSettings settings;
  std::unique_ptr<link::CTessadyn> link;
  std::unique_ptr<LinkObserver> observer;
};

}  // namespace orv::integration
