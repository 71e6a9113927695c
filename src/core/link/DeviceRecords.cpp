/*
 * Fills a WirelessUnit from an 11-byte reply: version, unit ID, settings and clock. A shorter body
 * is ignored, so the previous unit's fields stay in place.
 */
#include "link/DeviceRecords.h"

namespace orv::link {
int WirelessUnit::KindOf(std::uint8_t settingsByte) {
  if (settingsByte & 0x80) return kReceiver;
  if (settingsByte & 0x40) return kTransmitter;
  return kRepeater;
}

void WirelessUnit::TakeReply(std::uint8_t type, std::span<const std::uint8_t> body) {
  if (body.size() < 11) return;
  present = true;
  replyType = type;
  reply.assign(body.begin(), body.end());
  // The version byte counts tenths, so 23 gives 2.3.
  version = body[0] * 0.1;
  unitId = body[2];
  settings = body[3];
  kind = KindOf(settings);
  celsius = (settings & 0x01) == 0;
  beeperOn = (settings & 0x02) == 0;
  transmissionsOn = (settings & 0x04) == 0;
  clock =
      analysis::DateTime::FromFields(2000 + body[4], body[5], body[6], body[7], body[8], body[9]);
}

}  // namespace orv::link
