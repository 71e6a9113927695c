#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "support/Bytes.h"

// Data files built field by field from the format's tables with the archive writer, without
// the program's own data-file writer, so that reading is checked against the layout itself.
namespace orv::test {

// The fields of a group record in file order.
struct GroupFields {
  std::string name = "Group";
  analysis::DateTime start = analysis::DateTime::FromFields(2007, 4, 23);
  std::uint16_t interval = 60;
  std::string comment = "Cold room";
  std::uint32_t serialNumber = 4711;
  float battery = 3.5F;
  std::uint8_t unitIdentifier = 7;
  std::uint8_t statusBytes[4] = {1, 2, 3, 4};
};

// The fields of a legacy channel record (the oldest layout) in file order, each unlike its
// default.
struct LegacyChannelFields {
  std::int32_t displayAttribute4 = 0x11;
  std::int16_t displayAttribute13 = 0x22;
  std::int32_t displayAttribute5 = 0x33;
  std::string name = "Temperature";
  analysis::DateTime start = analysis::DateTime::FromFields(2001, 2, 3, 4, 5, 6);
  std::string fourthText = "fourth";
  double highAlarm = 30.25;
  std::int32_t displayAttribute1 = 0x44;
  double lowAlarm = -5.5;
  std::string comment = "Freezer";
  std::string serialText = "12345";
  std::uint32_t listColour = 0x00B700;
  std::uint32_t lineColour = 0x3E9EFF;
  std::int32_t lineStyle = 4;
  std::int32_t lineVisible = 0;
  std::int16_t lineWidth = 3;
  std::uint32_t markerColour = 0x77;
  std::int32_t markerStyle = 2;
  std::int32_t markersVisible = 1;
  double maximum = 25.5;
  double minimum = 0.1;  // not a 32-bit float: kept as the nearest one
  std::uint16_t interval = 300;
  std::int32_t displayAttribute3 = 0x55;
  std::int16_t extraWord1 = -1;
  std::uint16_t sensorType = 3;
  std::uint8_t userSlot = 5;
  std::string unit = "°C";
  std::int32_t displayAttribute2 = 0x66;
  std::vector<double> positions = {0.0, 1.0, 2.5};
  std::vector<double> values = {20.0, 21.5, -3.25};
};

// Header text, then the kind as kindBytes hold it (none, one byte or a 32-bit word), then the
// 16-bit record count and the records' bytes.
Bytes VersionedFile(const std::string& header, const Bytes& kindBytes, std::uint16_t count,
                    const Bytes& records);
// A group record, marker included.
Bytes GroupRecord(const GroupFields& group);
// The oldest layout: "OrvantisFile", the text, an 8-bit channel count and the channels.
Bytes LegacyFile(const std::string& text, const std::vector<LegacyChannelFields>& channels);

}  // namespace orv::test
