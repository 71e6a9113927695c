/*
 * Builds the port dialog's name for the connected device from the link's scan state and detection
 * flags. A unit found by a repeater scan is checked first, then receiver mode, then logger and
 * cradle detection. Any remaining connected link is named a cradle.
 */
#include "link/ConnectedState.h"

#include <charconv>

#include "link/CTessadyn.h"

namespace orv::link {

std::string ConnectedStateText(const CTessadyn& link) {
  if (!link.Connected()) return {};
  if (link.scanState() == ScanState::kRepeater) {
    const WirelessUnit& unit = link.wirelessUnit();
    const char* kind = unit.kind == WirelessUnit::kTransmitter ? "Transmitter is connected"
                       : unit.kind == WirelessUnit::kReceiver  ? "Receiver is connected"
                                                               : "Repeater is Connected";
    std::string version;
    // Versions of 1.0 and below are left out, leaving only the blank after the kind; 2.5 gives
    // "(v.2.500)".
    if (unit.version > 1.0) {
      // Always with a point, whatever the user's locale says.
      char digits[32];
      const auto end =
          std::to_chars(digits, digits + sizeof digits, unit.version, std::chars_format::fixed, 3)
              .ptr;
      version = "(v." + std::string(digits, end) + ")";
    }
    return std::string(kind) + " " + version;
  }
  if (link.ReceiverMode()) return "Receiver is connected";
  if (link.CradleFound() && link.LoggerDetected()) return "Cradle with a Tessadyn is connected";
  if (link.LoggerDetected()) return "Tessadyn is connected";
  return "Cradle is connected";
}

}  // namespace orv::link
