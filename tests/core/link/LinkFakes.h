#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "link/LinkListener.h"
#include "platform/PortCatalog.h"
#include "platform/SerialPort.h"
#include "platform/TimerHost.h"
#include "support/Bytes.h"

namespace orv::link::test {

using orv::test::Bytes;

// A serial port whose far end is a script: every write is recorded and may make
// the script queue reply bytes, which become readable at once.
class FakeSerialPort final : public platform::SerialPort {
 public:
  struct WriteRecord {
    std::string path;
    Bytes bytes;
  };

  // Called for each write with the open path; returns the bytes the device sends back.
  std::function<Bytes(const std::string& path, const Bytes& written)> device;
  // Result of each Open by path; kNone when absent.
  std::function<platform::OpenError(const std::string& path)> openResult;

  [[nodiscard]] bool IsOpen() const override { return open_; }
  void Close() override {
    open_ = false;
    path_.clear();
  }
  platform::OpenError Open(const std::string& devicePath, int baud) override {
    Close();
    opens.push_back(devicePath);
    const platform::OpenError r = openResult ? openResult(devicePath) : platform::OpenError::kNone;
    if (r != platform::OpenError::kNone) return r;
    open_ = true;
    path_ = devicePath;
    baud_ = baud;
    rx_.clear();
    failed = false;
    return r;
  }
  void SetBaud(int baud) override { baud_ = baud; }
  int Read(std::uint8_t* buffer, int count) override {
    if (!open_) return 0;
    int n = 0;
    while (n < count && !rx_.empty()) {
      buffer[n++] = rx_.front();
      rx_.pop_front();
    }
    reads.push_back(n);
    return n;
  }
  int Write(const std::uint8_t* buffer, int count) override {
    if (!open_) return 0;
    Bytes bytes(buffer, buffer + count);
    writes.push_back({path_, bytes});
    if (device) Feed(device(path_, bytes));
    return count;
  }
  [[nodiscard]] int BytesWaiting() override { return open_ ? static_cast<int>(rx_.size()) : 0; }
  [[nodiscard]] bool HasFailed() const override { return open_ && failed; }

  void Feed(const Bytes& bytes) { rx_.insert(rx_.end(), bytes.begin(), bytes.end()); }
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] int baud() const { return baud_; }
  // Writes made while a given path was open, in order.
  [[nodiscard]] std::vector<Bytes> WritesTo(const std::string& path) const {
    std::vector<Bytes> out;
    for (const auto& w : writes) {
      if (w.path == path) out.push_back(w.bytes);
    }
    return out;
  }

  bool failed = false;
  std::vector<std::string> opens;
  std::vector<WriteRecord> writes;
  std::vector<int> reads;

 private:
  bool open_ = false;
  std::string path_;
  int baud_ = 0;
  std::deque<std::uint8_t> rx_;
};

// A catalogue of ports that tests plug in and out.
class FakePortCatalog final : public platform::PortCatalog {
 public:
  // Adds an existing port with the next number and returns it.
  int Add(const std::string& path, const std::string& driverName = "usb-serial") {
    const int n = NumberOf(path);
    entries_[n].driverName = driverName;
    present_.insert(n);
    return n;
  }
  void Unplug(int number) { present_.erase(number); }
  void Replug(int number) { present_.insert(number); }

  [[nodiscard]] std::vector<platform::PortEntry> Enumerate() override {
    std::vector<platform::PortEntry> out;
    for (const auto& [n, e] : entries_) {
      if (present_.count(n) != 0) out.push_back(e);
    }
    return out;
  }
  [[nodiscard]] std::string PathOf(int number) const override {
    auto it = entries_.find(number);
    return it == entries_.end() ? std::string() : it->second.path;
  }
  int NumberOf(const std::string& path) override {
    for (const auto& [n, e] : entries_) {
      if (e.path == path) return n;
    }
    const int n = static_cast<int>(entries_.size()) + 1;
    if (n > 255) return 0;
    entries_[n] = platform::PortEntry{n, path, ""};
    return n;
  }
  [[nodiscard]] bool Exists(int number) const override { return present_.count(number) != 0; }

 private:
  std::map<int, platform::PortEntry> entries_;
  std::set<int> present_;
};

// Records every notification and the status text shown with each 104 (2, 0).
class RecordingListener final : public LinkListener {
 public:
  using Message = std::tuple<int, int, int>;
  std::function<std::string()> statusText;

  void OnLinkMessage(LinkMessage message, int first, int second) override {
    messages.emplace_back(static_cast<int>(message), first, second);
    if (message == LinkMessage::kLinkState && first == link_state::kStatusTextChanged &&
        statusText) {
      texts.push_back(statusText());
    }
  }
  [[nodiscard]] int Count(LinkMessage message, int first, int second) const {
    int n = 0;
    for (const auto& m : messages) {
      if (m == Message{static_cast<int>(message), first, second}) ++n;
    }
    return n;
  }

  std::vector<Message> messages;
  std::vector<std::string> texts;
};

// Counts timer starts so a test can tell that a timer was not created twice.
class CountingTimerHost final : public platform::TimerHost {
 public:
  explicit CountingTimerHost(platform::TimerHost& inner) : inner_(inner) {}
  bool Start(int id, int intervalMs, platform::TimerClient& client) override {
    ++starts[id];
    return inner_.Start(id, intervalMs, client);
  }
  void Stop(int id) override { inner_.Stop(id); }
  [[nodiscard]] bool IsRunning(int id) const override { return inner_.IsRunning(id); }

  std::map<int, int> starts;

 private:
  platform::TimerHost& inner_;
};

// Frames as the devices send them, laid out by hand from the protocol tables.
inline std::uint8_t Sum8(const Bytes& bytes) {
  unsigned s = 0;
  for (auto b : bytes) s += b;
  return static_cast<std::uint8_t>(s);
}

// EB 90 t + body; the body length follows t (49 below 10h, 61 below 20h, else 138);
// the comment goes where each layout keeps it.
inline Bytes LoggerStatusFrame(std::uint8_t type, const std::string& comment = "") {
  const std::size_t length = type < 0x10 ? 49 : type < 0x20 ? 61 : 138;
  const std::size_t at = type < 0x10 ? 17 : type < 0x20 ? 29 : 25;
  Bytes f = {0xEB, 0x90, type};
  Bytes body(length, 0x00);
  for (std::size_t i = 0; i < 32; ++i) {
    body[at + i] = i < comment.size() ? static_cast<std::uint8_t>(comment[i]) : ' ';
  }
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

// BE 09 t + body whose last byte is the checksum over BE, 09, t and the body before it.
inline Bytes CradleFrame(std::uint8_t type, std::size_t length, std::uint8_t fill = 0x11) {
  Bytes f = {0xBE, 0x09, type};
  for (std::size_t i = 0; i + 1 < length; ++i) f.push_back(fill);
  f.push_back(Sum8(f));
  return f;
}

// EB 80 t + 11 bytes: version x 10, unused, unit id, settings, clock (6), checksum.
inline Bytes RepeaterReply(std::uint8_t settings, std::uint8_t versionTimes10 = 0x16,
                           int checksumError = 0) {
  Bytes f = {0xEB, 0x80, 0x01, versionTimes10, 0x00, 0x07, settings, 7, 4, 23, 13, 45, 30};
  f.push_back(static_cast<std::uint8_t>(Sum8(f) + checksumError));
  return f;
}

// The receiver's answer to a logger status request: its fixed 61-byte reply.
inline Bytes ReceiverFixedReplyFrame() {
  Bytes f = {0xEB, 0x90, 0x12};
  const Bytes head = orv::test::Hex(
      "01 01 01 00 00 00 00 00 02 00 14 00 00 63 08 01 02 00 00 00 00 00 00 00 00 00 00 00 00"
      " 01 00 00 00 0C 01 01 01 00 00");
  f.insert(f.end(), head.begin(), head.end());
  f.insert(f.end(), 22, 0x20);
  return f;
}

}  // namespace orv::link::test
