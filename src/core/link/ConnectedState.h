#pragma once

#include <string>

namespace orv::link {

class CTessadyn;

// How the port dialog names the device on the port the link is connected to:
// "Receiver is connected", "Transmitter is connected" or "Repeater is Connected"
// followed by a blank and, above version 1, "(v.X.XXX)" for a wireless unit that
// answered; else "Receiver is connected" (receiver mode), "Cradle with a Tessadyn is
// connected", "Tessadyn is connected" or "Cradle is connected". Empty when the link
// is not connected.
[[nodiscard]] std::string ConnectedStateText(const CTessadyn& link);

}  // namespace orv::link
