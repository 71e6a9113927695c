#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "sim/Device.h"

namespace orv::sim {

// Which devices sit on one simulated line, as text:
//
//   SPEC    := DEVICE { ("+" | ";") DEVICE }
//   DEVICE  := KIND [ ":" KEY "=" VALUE { "," KEY "=" VALUE } ]
//
//   receiver     units=N (0-200, default 3)  interval=S (default 10)  kind=0-4 (frame kind of the
//                units, default 4)  tenbit=0|1  id=N  version=X.Y  reply=0|1 (answer EB 01)
//                report=0|1 (then report each unit in a frame of sub-type 7)
//                and scripts of its units (UnitScript), each a list of items joined by "/", U
//                the unit's place in the list (1-N, its cradle ID unless changed), S and E
//                seconds of line time (decimals allowed):
//                  silent=U@S-E      sends nothing from S until E, then goes on at its interval
//                  alarm=U@S-E       temperatures 20 °C above the unit's centre meanwhile
//                  lowbattery=U@S    battery byte 110 (2.78 V) from S on
//                  setup=U@S:N       set up anew at S: sends at once, then every N seconds
//   cradle       kind=0-4 (default 2)  id=1-200  interval=S  logger=none|fwX (a docked logger of
//                firmware X, e.g. fw10, fw7.2, fw5, whose serial the cradle reports; default
//                none)  pending=0|1 (data waiting for the daily download)
//   logger       fw=X (default 10)  serial=N  interval=S  realtime=MS (real-time readings)
//                fahrenheit=0|1  humidity=0|1 (humidity sensor fitted, default 1)
//                comment=TEXT (UTF-8, up to 32 device bytes; no "," "+" or ";")
//   repeater     id=N  version=X.Y (2.2: Celsius and beeper; 2.3: also transmissions)
//   transmitter  id=N  version=X.Y
//   every kind   delay=MS (reply delay, default 20)  sleep=MS (asleep until woken, falls asleep
//                after MS without requests; default never)  ignore=HH[/HH...] (opcodes, in hex,
//                heard and answered but not carried out; a cradle's apply to the cradle only)
//
// Example: "cradle:kind=4,logger=fw10", "receiver:units=5,interval=30+repeater:id=4",
// "logger:fw=10,ignore=72/AB" or "receiver:units=3,interval=60,silent=2@600-1200,setup=1@1800:120".
struct DeviceEntry {
  std::string kind;
  std::map<std::string, std::string> params;
};

struct DeviceSpec {
  std::vector<DeviceEntry> devices;

  // The default line: a receiver with three units.
  [[nodiscard]] static DeviceSpec Default();
  // A receiver with n units, for a quick start.
  [[nodiscard]] static DeviceSpec ReceiverWithUnits(int units);
  // Parses and checks every key and value; the devices are appended to out.
  [[nodiscard]] static platform::Status Parse(const std::string& text, DeviceSpec& out);
};

// The devices of a device list, ready for a LineEngine; seed drives the simulated readings.
[[nodiscard]] platform::Status BuildDevices(const DeviceSpec& deviceList, std::uint64_t seed,
                                            std::vector<std::unique_ptr<Device>>& out);

// The help text of the syntax above, for the command line.
[[nodiscard]] const char* DeviceSpecHelp();

}  // namespace orv::sim
