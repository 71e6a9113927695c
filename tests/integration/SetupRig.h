#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "doc/LoggerSetup.h"
#include "link/CTessadyn.h"
#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "support/Bytes.h"
#include "support/TempDir.h"
#include "ui/SetupDialogModel.h"

namespace orv::integration {

// What the program's setup needs besides the link: settings, calibration store and user
// sensors in a folder of their own, and the document's share of the setup (without data).
struct SetupParts {
  explicit SetupParts(link::CTessadyn& link, platform::ScriptedPrompt& prompt)
      : setup({link, settings, calibration, users, nullptr, prompt, storage::FileSystem::Posix()}) {
    link.SetSensorSources({&calibration, &users});
  }

  // The setup dialog on the link's last statuses, changed by the user as edit() says, then
  // closed with "Send Setup".
  template <typename Edit>
  ui::SetupValues Accept(platform::ScriptedPrompt& prompt, Edit edit, bool autoSetup = false,
                         int units = 1) {
    ui::SetupDialogModel model(setup.Facts(), settings.savedSetup, prompt, autoSetup, units);
    EXPECT_TRUE(model.Start());
    edit(model);
    auto values = model.Accept();
    EXPECT_TRUE(values.has_value());
    return values.value_or(ui::SetupValues{});
  }

  orv::test::TempDir dir;
  settings::CSettings settings{dir.path().string(), sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromFields(2026, 12, 13)};
  sensors::CSensorCalibration calibration;
  sensors::CSensorsDefinition users;
  doc::LoggerSetup setup;
};

// The user's changes every setup test makes: a new interval, comment and levels.
inline void TypeLevels(ui::SetupDialogModel& m, const char* tLow, const char* tHigh,
                       const char* hLow, const char* hHigh) {
  const std::pair<ui::SetupLevel, const char*> typed[] = {{ui::kTemperatureHighLevel, tHigh},
                                                          {ui::kTemperatureLowLevel, tLow},
                                                          {ui::kHumidityHighLevel, hHigh},
                                                          {ui::kHumidityLowLevel, hLow}};
  for (const auto& [level, text] : typed) {
    m.LevelFocused(level);
    m.SetLevelText(level, text);
    EXPECT_TRUE(m.LevelLeft(level)) << text;
  }
}

// The frames a list wrote, by their first three bytes ("burst" for the wake-up bursts), with
// repeats of the same frame in a row (a command sent again) counted once.
inline std::vector<std::string> FrameKinds(const std::vector<orv::test::Bytes>& writes) {
  std::vector<std::string> out;
  for (const orv::test::Bytes& w : writes) {
    const bool burst = !w.empty() && std::all_of(w.begin(), w.end(), [](auto b) { return b == 0; });
    const std::string kind = burst
                                 ? "burst"
                                 : orv::test::ToHex(orv::test::Bytes(
                                       w.begin(), w.begin() + std::min<std::size_t>(3, w.size())));
    if (out.empty() || out.back() != kind) out.push_back(kind);
  }
  return out;
}

}  // namespace orv::integration
