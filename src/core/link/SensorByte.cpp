/*
 * Builds the sensor configuration byte for three channel ids. Ids 1 and 2 set fixed bits. At most
 * one external id adds bits whose layout depends on whether the logger speaks protocol 10. With
 * protocol 10, types that carry a definition may also pick the block the logger must be sent
 * first, except when the dialog only asks for the byte.
 */
#include "link/SensorByte.h"

namespace orv::link {
namespace {

// Below protocol 10 the external type sits in bits 5-7 with bit 0 set.
std::uint8_t OldExternalBits(std::uint8_t id) {
  // Ids outside 4..11 give 0, so before protocol 10 such an external id adds no bits but still
  // counts as the one external.
  switch (id) {
    case 4:
      return 0x01;
    case 5:
      return 0x21;
    case 6:
      return 0x41;
    case 7:
      return 0x81;
    case 8:
      return 0x61;
    case 9:
      return 0xA1;
    case 10:
      return 0xE1;
    case 11:
      return 0xC1;
    default:
      return 0;
  }
}

}  // namespace

SensorByteRequest EncodeSensorByte(const std::array<std::uint8_t, 3>& ids, bool fromDialog,
                                   const SensorByteContext& cx) {
  SensorByteRequest out;
  int externals = 0;
  for (std::uint8_t id : ids) {
    if (id == 0 || id == 3) continue;
    if (id == 1) {
      out.byte |= 0x02;
      continue;
    }
    if (id == 2) {
      out.byte |= 0x04;
      continue;
    }
    // A second external id makes the choice invalid. The empty request (byte 0, nothing to send)
    // is returned at once, and bits set for earlier ids are dropped.
    if (++externals > 1) return {};
    if (!cx.protocolTen) {
      out.byte |= OldExternalBits(id);
      continue;
    }
    if (id == 4) {
      out.byte |= 0x09;
    } else if (id == 5) {
      out.byte |= 0x11;
    } else if (id >= 6 && id <= 14) {
      out.byte |= 0x01;
      // The catalogue definition is sent only when the logger reports a different external type.
      // Example: id 7 with reportedExternalType 7 sets the bit but sends nothing.
      if (!fromDialog && id != cx.reportedExternalType && cx.catalogue != nullptr) {
        out.definitionToSend = SensorDefinitionBlock::FromCatalogue((*cx.catalogue)[id]);
      }
    } else if (id == sensors::sensor_type::kLoggerDefined) {
      out.byte |= 0x01;
      if (!fromDialog && cx.reportedDefinition != nullptr && cx.reportedDefinition->display2 != 5) {
        out.definitionToSend = *cx.reportedDefinition;
      }
    } else if (sensors::IsUserDefinedType(id) && cx.userSensors != nullptr) {
      const auto slot = static_cast<std::uint8_t>(id - sensors::sensor_type::kFirstUserDefined);
      // An undefined user slot adds no bits and sends nothing, yet it has already been counted as
      // the external id.
      if (!cx.userSensors->IsDefined(slot)) continue;
      const auto& s = cx.userSensors->slot(slot);
      out.byte |= s.baseType == 5 ? 0x11 : 0x01;
      if (!fromDialog) out.definitionToSend = SensorDefinitionBlock::FromUserSensor(s);
    }
  }
  return out;
}

}  // namespace orv::link
