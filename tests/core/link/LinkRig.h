/*
 * Builds the shared fixture for the link tests: a CTessadyn wired to a fake clock and timer host,
 * a wrapper that counts timer starts, a fake port and catalog, a scripted prompt, in-memory
 * settings and a recording listener. Each write to the fake port is routed by its open path to a
 * script in devices, and the script's reply becomes readable at once. The request constants and
 * the Reply factories define what each kind of device answers.
 */
#pragma once

#include <functional>
#include <map>
#include <string>

#include "LinkFakes.h"
#include "link/CTessadyn.h"
#include "platform/FakeClock.h"
#include "platform/FakeTimerHost.h"
#include "platform/ScriptedPrompt.h"

namespace orv::link::test {

// A link on fake ports in virtual time, with scripted devices behind port paths.
struct LinkRig {
  using Reply = std::function<Bytes(const Bytes& written)>;

  LinkRig() {
    // A path with no entry in devices gets an empty reply, so that port stays silent.
    port.device = [this](const std::string& path, const Bytes& written) {
      auto it = devices.find(path);
      return it == devices.end() ? Bytes() : it->second(written);
    };
    link.SetListener(&listener);
    // The listener calls this to capture the link's text each time a status-text change is
    // notified.
    listener.statusText = [this] { return link.StatusText(); };
  }

  // Advances virtual time until pred holds (or limitMs passes); returns pred().
  template <typename Pred>
  bool RunUntil(Pred pred, std::int64_t limitMs) {
    return fakeTimers.RunUntil(pred, limitMs, 10);
  }
  // Returns false if the scan is still running when the limit, 120 s by default, is reached.
  bool RunScan(std::int64_t limitMs = 120'000) {
    return RunUntil([this] { return !link.ScanRunning(); }, limitMs);
  }
  [[nodiscard]] int Opens(const std::string& path) const {
    int n = 0;
    for (const auto& p : port.opens) n += p == path ? 1 : 0;
    return n;
  }
  [[nodiscard]] int WritesEqualTo(const Bytes& bytes) const {
    int n = 0;
    for (const auto& w : port.writes) n += w.bytes == bytes ? 1 : 0;
    return n;
  }

  platform::FakeClock clock;
  platform::FakeTimerHost fakeTimers{&clock};
  CountingTimerHost timers{fakeTimers};
  FakeSerialPort port;
  FakePortCatalog catalog;
  platform::ScriptedPrompt prompt;
  MemoryLinkSettings settings;
  RecordingListener listener;
  std::map<std::string, Reply> devices;
  // Members are constructed in declaration order, so link comes last and every object handed to
  // LinkPorts already exists when it is built. fakeTimers likewise follows clock.
  CTessadyn link{LinkPorts{timers, clock, port, catalog, prompt, settings}};
};

// Device scripts.
inline const Bytes kLoggerRequest = {0xEB, 0x92, 0xF0, 0x6D};
inline const Bytes kCradleRequest = {0xBE, 0x29, 0xF0};
inline const Bytes kReceiverRequest = {0xEB, 0x01};

// The reply is CradleFrame(0x02, 49): 3 header bytes, 48 fill bytes and a checksum, so 52 bytes in
// all.
inline LinkRig::Reply CradleOnly() {
  return [](const Bytes& w) { return w == kCradleRequest ? CradleFrame(0x02, 49) : Bytes(); };
}

inline LinkRig::Reply CradleWithLogger(const std::string& comment) {
  return [comment](const Bytes& w) {
    if (w == kCradleRequest) return CradleFrame(0x02, 49);
    if (w == kLoggerRequest) return LoggerStatusFrame(0x12, comment);
    return Bytes();
  };
}

// Only the logger status request gets an answer, which is the fixed 61-byte receiver reply.
inline LinkRig::Reply Receiver() {
  return [](const Bytes& w) { return w == kLoggerRequest ? ReceiverFixedReplyFrame() : Bytes(); };
}

// settings and checksumError are captured by value, so the returned script outlives the call.
inline LinkRig::Reply WirelessUnitReplying(std::uint8_t settings, int checksumError = 0) {
  return [=](const Bytes& w) {
    return w == kReceiverRequest ? RepeaterReply(settings, 0x16, checksumError) : Bytes();
  };
}

}  // namespace orv::link::test
