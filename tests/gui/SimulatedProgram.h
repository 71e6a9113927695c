#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "gui/app/Application.h"
#include "sim/WirelessDevice.h"
#include "support/PtySim.h"
#include "support/TempDir.h"

namespace orv::gui {

// The whole program on simulated devices behind a pseudo-terminal: its home and the device line
// in a temporary folder, the line named on its command line, no built-in simulator.
struct SimulatedProgram {
  test::TempDir dir;
  std::unique_ptr<sim::PtySimulator> sim;
  std::unique_ptr<Application> program;

  // False, with the failure recorded, when the devices or the program did not start.
  [[nodiscard]] bool Start(const std::string& devices) {
    sim = test::StartPtySimulator(devices, dir.File("ttyORV0"));
    if (sim == nullptr) return false;
    ui::CommandLineOptions options;
    options.home = dir.File("home");
    options.simulate = ui::SimulateMode::kOff;
    options.ports = {sim->DevicePath()};
    program = std::make_unique<Application>(options);
    const int started = program->Start();
    EXPECT_EQ(started, -1);
    return started == -1;
  }

  // Silences (or lets speak again) the receiver's unit at index.
  void Silence(std::size_t index, bool silent) {
    sim->WithLine([&](sim::LineEngine& line) {
      auto& receiver = static_cast<sim::WirelessDevice&>(line.device(0));
      auto& spans = receiver.units().at(index).script.silent;
      spans.clear();
      if (silent) spans.push_back({0, std::numeric_limits<std::int64_t>::max()});
    });
  }
};

}  // namespace orv::gui
