#pragma once

#include <string>

#include "link/CommandRecord.h"
#include "link/CradleStatus.h"
#include "link/DeviceRecords.h"
#include "link/LoggerStatus.h"

namespace orv::link {

// What a status tells about the command that runs: whether it took effect, and the message
// some commands show when they are confirmed.
struct AnswerResult {
  bool answered = false;
  std::string message;
};

// A logger status of sub-type 2 against the current logger command.
[[nodiscard]] AnswerResult CheckLoggerAnswer(const CommandRecord& command,
                                             const LoggerStatusRecord& status);
// A cradle status of sub-type 2 against the current cradle command.
// connectedSerial is the serial of the logger the program talks to.
[[nodiscard]] bool CheckCradleAnswer(const CommandRecord& command, const CradleStatusInfo& status,
                                     std::uint32_t connectedSerial);
// A repeater reply against the current wireless setup.
[[nodiscard]] bool CheckWirelessAnswer(const CommandRecord& command, const WirelessUnit& unit);

// The logger reports its battery byte inside the first coefficient of its definition, so
// that coefficient's lowest byte cannot echo what was sent; everything else must.
[[nodiscard]] bool DefinitionEchoed(const SensorDefinitionBlock& sent,
                                    const SensorDefinitionBlock& reported);

[[nodiscard]] bool IsCradleCommand(int type);

inline constexpr const char* kRhCalibratedText = "Tessadyn Humidity was calibrated";
inline constexpr const char* kRhReturnedToDefaultText =
    "Tessadyn Returned to default Calibration Values";
inline constexpr const char* kRhSensorDefaultText = "The humidity sensor returns to default.";

}  // namespace orv::link
