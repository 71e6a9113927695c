#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "sim/Device.h"
#include "sim/DeviceFrames.h"
#include "sim/RequestReader.h"

namespace orv::sim {

// A cradle of kind 0-4. It answers the cradle status request and every cradle command with a
// status of sub-type 2; a logger placed in it is a separate LoggerDevice on the same line.
class CradleDevice final : public Device {
 public:
  struct Options {
    CradleState state;
    DeviceTiming timing;
    // Commands heard and answered as usual but not carried out, so the status shows no change.
    std::set<std::uint8_t> ignoreOpcodes;
  };

  explicit CradleDevice(Options options);
  [[nodiscard]] static Options Defaults(int kind);

  [[nodiscard]] std::string Describe() const override;
  void OnByte(std::uint8_t byte, std::int64_t atUs, Line& line) override;
  void OnTime(std::int64_t nowUs, Line& line) override;
  [[nodiscard]] std::int64_t NextDueUs() const override { return reader_.DeadlineUs(); }

  [[nodiscard]] const CradleState& state() const { return s_; }
  CradleState& state() { return s_; }
  [[nodiscard]] const RequestReader& reader() const { return reader_; }

 private:
  void Handle(const Request& r, Line& line);
  void Apply(const Request& r);
  void SetAlarmBytes(const Bytes& a, std::size_t at);

  CradleState s_;
  DeviceTiming timing_;
  std::set<std::uint8_t> ignore_;
  RequestReader reader_;
};

}  // namespace orv::sim
