#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/DateTime.h"
#include "link/CTessadyn.h"
#include "link/SensorByte.h"
#include "platform/Prompt.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"
#include "storage/FileSystem.h"
#include "ui/SetupDialogModel.h"

namespace orv::doc {

class COrvantisDoc;

// What the setup dialog starts from: the link's last logger and cradle statuses, the
// selectable external sensors and what the level conversion needs.
[[nodiscard]] ui::SetupFacts SetupFactsFrom(const link::CTessadyn& link,
                                            const sensors::CSensorsDefinition* userSensors,
                                            const sensors::CSensorCalibration* calibration,
                                            const analysis::DateTime& now);
// The external sensor list: the link's selectable sensors that an external input can take.
[[nodiscard]] std::vector<ui::SetupSensorChoice> ExternalSensorChoices(
    const link::CTessadyn& link, const sensors::CSensorsDefinition* userSensors);

// The document's share of a logger setup: what the dialog's OK changes besides the logger
// (backup of the unit's data, the user-defined sensor choice, the cradle's contact input in
// the settings), the command list that carries the setup values to the logger and its cradle,
// and the send step of "Setup Logger".
class LoggerSetup {
 public:
  struct Ports {
    link::CTessadyn& link;
    settings::CSettings& settings;
    sensors::CSensorCalibration& calibration;
    const sensors::CSensorsDefinition& userSensors;
    COrvantisDoc* doc;  // may be null: no data to store or remove
    platform::Prompt& prompt;
    storage::FileSystem& fs;
  };

  explicit LoggerSetup(const Ports& ports) : p_(ports) {}

  [[nodiscard]] ui::SetupFacts Facts() const;

  // The dialog was left with OK: the unit's data so far goes to the backup folder when its
  // cradle ID records online, the external sensor choice is kept for the logger, the cradle's
  // contact input in the settings.
  void TakeAccepted(const ui::SetupValues& values);
  // "Setup Logger" after OK: the memory question, then the unit's data are stored and it leaves
  // the views, and the command list runs. False when the user said No.
  bool SendSingle(const ui::SetupValues& values);
  // Appends the setup's commands to the link's queue without starting it.
  void QueueSetup(const ui::SetupValues& values);
  // Records whether the cradle of this ID uses its contact input, and writes the settings.
  void RecordContactInput(int cradleId, bool enabled);

  // The channel ids the sensor byte is made of: loggers below 10 take a user-defined
  // sensor as the catalogue sensor it is based on.
  [[nodiscard]] std::array<std::uint8_t, 3> ChannelIds(const ui::SetupValues& values) const;

 private:
  void SaveSettings();
  [[nodiscard]] link::SensorByteContext SensorContext() const;
  void QueueCradle(link::CommandRecord& r, const ui::SetupValues& values, bool pro);

  Ports p_;
  // Filled from the setup values and appended once per command.
  link::CommandRecord record_;
};

// The setup dialog's levels (external low, high, humidity low, high, temperature low, high)
// in the order of the logger's status and commands.
[[nodiscard]] link::RawLimits StatusOrder(const ui::SetupLevelRaw& levels);
[[nodiscard]] ui::SetupLevelRaw DialogOrder(const link::RawLimits& limits);

}  // namespace orv::doc
