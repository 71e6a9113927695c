#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/DateTime.h"
#include "link/CommandRecord.h"
#include "link/CradleStatus.h"
#include "link/FrameBuilder.h"
#include "link/LoggerStatus.h"

namespace orv::link {

// What a frame of a command is built from besides the command itself.
struct FrameContext {
  const LoggerStatusRecord& logger;
  const CradleStatusInfo& cradle;
  analysis::DateTime now;
};

// How a command's sender treats a link that is not connected.
enum class ConnectedRule {
  kRestartLink,  // send nothing and start a new scan
  kSkip,         // send nothing
  kPortOpen,     // write whenever the port is open
};
[[nodiscard]] ConnectedRule ConnectedRuleOf(const CommandRecord& command, double firmware);

// The frame a command sends on each of its ticks; empty when it sends nothing (a clock
// before the devices' epoch, a sensor byte of 0, negative humidity values, a command this
// firmware or cradle kind does not take). The wake-up is sent by the queue itself.
[[nodiscard]] std::optional<ByteVector> BuildCommandFrame(const CommandRecord& command,
                                                          const FrameContext& context);

// The comment as a device stores it: its Windows-1252 bytes cut or blank-padded to 32.
[[nodiscard]] ByteVector CommentField(const std::string& comment);
// The comment as a device reports it back: cut to 32 bytes, blanks trimmed at both ends.
[[nodiscard]] std::string NormalisedComment(const std::string& comment);

// A timer start moved forward by whole intervals until it is at least 10 s after now.
[[nodiscard]] analysis::DateTime TimerStartAfter(const analysis::DateTime& start,
                                                 std::uint16_t interval,
                                                 const analysis::DateTime& now);

// The humidity calibration values a device takes for A and B: trunc(v × 0.645 + 0.5).
[[nodiscard]] std::int64_t RhScaled(std::int32_t value);

// The earliest clock a wireless unit's setup accepts: 18 November 2001 15:00:00.
[[nodiscard]] analysis::DateTime EarliestWirelessTime();

// The byte sent for one limit to a cradle that reports one byte per limit (a quarter of
// the raw value for ten-bit cradles of the short layout) and the raw value it reports back.
[[nodiscard]] std::uint8_t CradleLimitByte(std::uint16_t raw, const CradleStatusInfo& cradle);
[[nodiscard]] std::uint16_t CradleLimitEcho(std::uint16_t raw, const CradleStatusInfo& cradle);

}  // namespace orv::link
