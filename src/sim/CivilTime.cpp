/*
 * Converts between the device frames' date and time fields and ticks through analysis::DateTime,
 * and between UTF-8 and Windows-1252 text through the storage conversions.
 */
#include "sim/CivilTime.h"

#include "analysis/DateTime.h"
#include "storage/Cp1252.h"

namespace orv::sim {

CivilTime CivilTime::FromTicks(std::int64_t ticks) {
  CivilTime t;
  // Ticks with no valid date leave the struct's default fields.
  if (const auto parts = analysis::DateTime::FromTicks(ticks).Parts()) {
    t.year = parts->year;
    t.month = parts->month;
    t.day = parts->day;
    t.hour = parts->hour;
    t.minute = parts->minute;
    t.second = parts->second;
  }
  return t;
}

std::int64_t CivilTime::ToTicks() const {
  return analysis::DateTime::FromFields(year, month, day, hour, minute, second).ticks;
}

std::string EncodeDeviceText(const std::string& utf8) { return storage::Utf8ToCp1252(utf8); }

std::string DecodeDeviceText(const std::string& bytes) { return storage::Cp1252ToUtf8(bytes); }

}  // namespace orv::sim
