#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "sim/CivilTime.h"
#include "sim/Frame.h"

namespace orv::sim {

inline constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// What a device sees of the serial line it sits on. Times are line microseconds.
class Line {
 public:
  // Queues a frame; its first byte goes out no earlier than readyUs (the line serialises frames).
  virtual void Send(Frame frame, std::int64_t readyUs) = 0;
  // The wall-clock time at a line moment, for the clock fields of frames.
  [[nodiscard]] virtual CivilTime LocalAt(std::int64_t us) const = 0;

 protected:
  ~Line() = default;
};

// How quickly a device answers and whether it sleeps.
struct DeviceTiming {
  int replyDelayMs = 20;  // from the last byte of a request to the first byte of the reply
  // 0: always awake. Otherwise the device starts asleep, wakes on a burst of zero bytes and
  // falls asleep again after this long without a request.
  int sleepAfterMs = 0;
  // Zero bytes in a row that wake a sleeping device; 0 takes the device's own default (half of
  // the burst the program sends it: 50 for cradles and wireless units, 2000 for loggers).
  int wakeZeros = 0;
};

// One simulated device on the line. It hears every byte the program writes and answers the
// requests addressed to its family; bytes of other families pass it by.
class Device {
 public:
  virtual ~Device() = default;
  [[nodiscard]] virtual std::string Describe() const = 0;
  virtual void OnByte(std::uint8_t byte, std::int64_t atUs, Line& line) = 0;
  // Runs whatever fell due by nowUs (gap time-outs, timed transmissions).
  virtual void OnTime(std::int64_t nowUs, Line& line) {
    (void)nowUs;
    (void)line;
  }
  [[nodiscard]] virtual std::int64_t NextDueUs() const { return kNever; }
  // Requests answered so far, for tests and the CLI's summary.
  [[nodiscard]] int answered() const { return answered_; }

  // A silent device still hears and obeys requests but sends nothing, as a logger taken out of
  // its cradle or a unit out of range would; the other devices on the line go on.
  void SetSilent(bool silent) { silent_ = silent; }
  [[nodiscard]] bool silent() const { return silent_; }

 protected:
  void Emit(Line& line, Frame frame, std::int64_t readyUs) {
    if (!silent_) line.Send(std::move(frame), readyUs);
  }

  int answered_ = 0;

 private:
  bool silent_ = false;
};

}  // namespace orv::sim
