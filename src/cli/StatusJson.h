#pragma once

#include <string>

#include "link/CradleStatus.h"
#include "link/DeviceRecords.h"
#include "link/LoggerStatus.h"
#include "storage/JsonWriter.h"

namespace orv::cli {

// What a scan found, as `status` prints it. Absent records are written as null.
struct StatusReport {
  std::string device;      // logger, cradle, receiver, repeater or transmitter; empty: null
  std::string port;        // the device path it answered on; empty: null
  std::string statusText;  // the link's status text at the end of the scan
  const link::LoggerStatusRecord* logger = nullptr;
  bool realTimeReceived = false;  // the logger's real-time values hold readings
  const link::CradleStatusInfo* cradle = nullptr;
  const link::WirelessUnit* wirelessUnit = nullptr;
};

// The report as one JSON object: device, port, status_text, then the logger, cradle and
// wireless_unit records with a snake_case key per field. Versions are written in tenths, the
// unit they are reported in; other reals as the shortest text that reads back the same.
void WriteStatusJson(const StatusReport& report, storage::JsonWriter& json);

// "receiver", "transmitter" or "repeater" for a WirelessUnit kind.
[[nodiscard]] const char* WirelessKindName(int kind);

}  // namespace orv::cli
