#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "sim/Device.h"
#include "sim/DeviceFrames.h"
#include "sim/RequestReader.h"

namespace orv::sim {

// A logger of any of the three protocol generations (firmware below 6, 6 up to 10, 10 and
// above). It answers the status request and every logger command with a status of sub-type 2
// that shows the command's effect, and can send real-time readings while it runs.
class LoggerDevice final : public Device {
 public:
  struct Options {
    LoggerState state;
    DeviceTiming timing;
    int realTimeMs = 0;         // 0: no real-time readings; else one frame this often while running
    double temperature = 21.5;  // what the real-time readings show, °C
    double humidity = 45.0;     // %
    // Commands heard and answered as usual but not carried out, so the status shows no change.
    std::set<std::uint8_t> ignoreOpcodes;
  };

  explicit LoggerDevice(Options options);
  // Sensible contents for a firmware version: serial, comment, limits, battery.
  [[nodiscard]] static Options Defaults(double firmware);

  [[nodiscard]] std::string Describe() const override;
  void OnByte(std::uint8_t byte, std::int64_t atUs, Line& line) override;
  void OnTime(std::int64_t nowUs, Line& line) override;
  [[nodiscard]] std::int64_t NextDueUs() const override;

  [[nodiscard]] const LoggerState& state() const { return s_; }
  LoggerState& state() { return s_; }
  [[nodiscard]] const RequestReader& reader() const { return reader_; }

 private:
  void Handle(const Request& r, Line& line);
  void Apply(const Request& r, const CivilTime& now);
  [[nodiscard]] std::uint8_t SensorByteFitted(std::uint8_t requested) const;
  void SetRhConstants(std::uint16_t a, std::uint32_t b);
  void Reply(std::int64_t atUs, Line& line);
  void SetRules();
  [[nodiscard]] int Generation() const;  // 0: below 6, 1: 6 to 9, 2: 10 and above

  LoggerState s_;
  DeviceTiming timing_;
  RequestReader reader_;
  int realTimeMs_;
  double temperature_;
  double humidity_;
  std::set<std::uint8_t> ignore_;
  std::int64_t timerStartTicks_ = 0;
  std::int64_t nextRealTimeUs_ = kNever;
};

}  // namespace orv::sim
