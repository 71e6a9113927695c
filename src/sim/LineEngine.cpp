/*
 * Drives the devices from two time-stamped byte queues. Write schedules the program's bytes on the
 * inbound queue, and AdvanceTo delivers them and the due device timers in time order. Devices
 * answer through Send, which passes each frame through the fault injector and schedules its bytes
 * on the outbound queue that Available and Read drain. Write, Available, Read and DiscardOutput
 * advance first, so devices have acted before the caller sees results.
 */
#include "sim/LineEngine.h"

#include <algorithm>

namespace orv::sim {

LineEngine::LineEngine(std::vector<std::unique_ptr<Device>> devices, FaultOptions faults)
    : devices_(std::move(devices)), faults_(faults) {}

void LineEngine::SetClock(std::int64_t nowUs, std::int64_t localTicks) {
  anchorUs_ = nowUs;
  anchorTicks_ = localTicks;
}

CivilTime LineEngine::LocalAt(std::int64_t us) const {
  // Ticks are 100 ns, so one microsecond of line time is 10 ticks.
  return CivilTime::FromTicks(anchorTicks_ + (us - anchorUs_) * 10);
}

void LineEngine::Write(const std::uint8_t* bytes, std::size_t count, std::int64_t nowUs) {
  AdvanceTo(nowUs);
  // Bytes queue behind any earlier write: three bytes written at 1000 µs on an idle line arrive at
  // 1521, 2042 and 2563.
  std::int64_t t = std::max(nowUs, inFreeUs_);
  for (std::size_t i = 0; i < count; ++i) {
    t += byteUs_;
    inbound_.emplace_back(t, bytes[i]);
  }
  inFreeUs_ = t;
  bytesIn_ += static_cast<std::int64_t>(count);
}

void LineEngine::Send(Frame frame, std::int64_t readyUs) {
  const Bytes bytes = faults_.Apply(frame, readyUs);
  std::int64_t t = std::max(readyUs, outFreeUs_);
  for (std::uint8_t b : bytes) {
    t += byteUs_;
    outbound_.emplace_back(t, b);
  }
  // A frame the injector silenced leaves the line free, so the next reply is not delayed by it.
  if (!bytes.empty()) outFreeUs_ = t;
}

std::int64_t LineEngine::NextDeviceUs() const {
  std::int64_t due = kNever;
  for (const auto& d : devices_) due = std::min(due, d->NextDueUs());
  return due;
}

void LineEngine::AdvanceTo(std::int64_t nowUs) {
  for (;;) {
    const std::int64_t inUs = inbound_.empty() ? kNever : inbound_.front().first;
    const std::int64_t devUs = NextDeviceUs();
    if (std::min(inUs, devUs) > nowUs) break;
    // On a tie the byte is delivered before the device timer runs.
    if (devUs < inUs) {
      // Device events first, so a gap time-out is judged before the next byte arrives.
      for (auto& d : devices_) d->OnTime(devUs, *this);
      if (NextDeviceUs() <= devUs) break;  // a device that cannot move on must not hang the line
      continue;
    }
    const auto [at, byte] = inbound_.front();
    inbound_.pop_front();
    for (auto& d : devices_) d->OnByte(byte, at, *this);
  }
}

std::size_t LineEngine::Available(std::int64_t nowUs) {
  AdvanceTo(nowUs);
  std::size_t n = 0;
  for (const auto& [at, b] : outbound_) {
    if (at > nowUs) break;
    ++n;
  }
  return n;
}

std::size_t LineEngine::Read(std::uint8_t* out, std::size_t max, std::int64_t nowUs) {
  AdvanceTo(nowUs);
  std::size_t n = 0;
  while (n < max && !outbound_.empty() && outbound_.front().first <= nowUs) {
    out[n++] = outbound_.front().second;
    outbound_.pop_front();
  }
  bytesOut_ += static_cast<std::int64_t>(n);
  return n;
}

void LineEngine::DiscardOutput(std::int64_t nowUs) {
  AdvanceTo(nowUs);
  outbound_.clear();
  // Pulling outFreeUs_ back lets the next reply start at once instead of waiting behind the
  // discarded bytes.
  outFreeUs_ = std::min(outFreeUs_, nowUs);
}

std::int64_t LineEngine::NextEventUs() const {
  std::int64_t next = NextDeviceUs();
  if (!inbound_.empty()) next = std::min(next, inbound_.front().first);
  if (!outbound_.empty()) next = std::min(next, outbound_.front().first);
  return next;
}

}  // namespace orv::sim
