#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/DateTime.h"

namespace orv::storage {

// Colours handed to new channels in turn (Windows RGB, red in the low byte); one counter for
// the whole program walks this table and starts again after the last entry.
inline constexpr std::array<std::uint32_t, 8> kListColours = {
    0x0000FF, 0x00B700, 0xFF0000, 0x3E9EFF, 0x800080, 0x399350, 0xFF00FF, 0x008080};

// 2002-06-17 17:46:00, the start time of a record nobody has given one yet.
inline constexpr analysis::DateTime kDefaultStartTime{analysis::DateTime::kValid,
                                                      126688095600000000};

// A growable array of samples. Absent on a group; present, possibly empty, on a channel.
using FloatArray = std::optional<std::vector<float>>;

// One data set of the document: a group (one opened data file, set of stored day files or
// unit's online data) or a channel (one sensor's samples). Which one it is follows from the
// arrays alone: a group has none, a channel has both. The fields keep their declared widths so
// that whatever a data file holds is written back as it was read.
struct DataSetRecord {
  std::uint8_t pairedByte = 0;  // 1 on a record derived from its partner (dew point)
  std::uint32_t partnerId = 0;  // the record this one is paired with; the graph scales both alike
  std::string unit;             // shown after values
  std::string name;             // tree, legends, column heads
  std::string thirdText;
  std::uint32_t id = 0;  // the key: the handle of the record's data-tree item
  FloatArray positions;  // sample positions, in intervals from startTime
  FloatArray values;     // sample values, temperatures in °C
  analysis::DateTime startTime = kDefaultStartTime;  // time of position 0
  // -1 on online, dew-point and F0 channels; a histogram's source channel index.
  std::int16_t extraWord1 = 0;
  std::uint32_t listColour = 0;  // from kListColours
  std::uint16_t interval = 0;    // seconds between samples
  float minimum = 0.0F;
  float maximum = 0.0F;
  std::uint16_t sensorType = 0;  // 200 dew point, 255 function result
  std::uint8_t userSlot = 255;   // user-defined sensor slot 0..14, 255 none
  std::uint8_t shownByte = 0;
  std::string comment;             // the logger's comment
  std::uint32_t serialNumber = 0;  // the logger's; 0 when its status gave none
  float lowAlarm = 0.0F;           // values below are alarms
  float highAlarm = 0.0F;          // values above are alarms
  std::string sourcePath;          // the data file the record came from
  std::int32_t displayAttribute1 = 0;
  std::int32_t displayAttribute2 = 0;
  std::int32_t displayAttribute3 = 0;
  std::int32_t displayAttribute4 = 1;
  std::int32_t displayAttribute5 = 0;
  std::uint32_t lineColour = 0;  // Windows RGB
  std::int32_t lineStyle = 1;    // 0 none, 1 solid, 4 the second style
  std::int16_t lineWidth = 1;    // 1, 3 or 5
  std::int32_t lineVisible = 1;
  std::uint32_t markerColour = 0;
  std::int32_t markerStyle = 0;
  std::int32_t markersVisible = 0;
  std::int16_t displayAttribute13 = 2;
  std::string fourthText;
  float batteryVoltage = 0.0F;  // from the logger's status when the record was made
  std::int32_t extraWord2 = 0;
  std::uint8_t unitIdentifier = 0;  // the logger's identifier 1..200
  std::array<std::uint8_t, 4> statusBytes = {0, 0, 0, 0};
  std::int16_t extraWord3 = 0;
  std::uint8_t newByte = 1;  // 0 once loaded from a file
  std::uint8_t extraByte4 = 0;
  std::int32_t extraWord5 = 0;
  float secondVoltage = -1.0F;
  std::array<std::string, 2> twoTexts;
  std::uint8_t functionKind = 0;  // 0 data, 1 F0 result, 2 histogram
  std::uint32_t sourceId = 0;     // a histogram's source data set
  double firstSourceIndex = -1.0;
  double lastSourceIndex = -1.0;
  std::uint16_t outOfRangeCount = 0;  // consecutive alarm samples while monitoring
  std::uint8_t alertSent = 0;         // a mail alert went out for the present alarm

  [[nodiscard]] bool IsGroup() const { return !positions.has_value(); }

  friend bool operator==(const DataSetRecord&, const DataSetRecord&) = default;
};

}  // namespace orv::storage
