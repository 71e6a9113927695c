#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "link/CTessadyn.h"
#include "platform/SerialPort.h"
#include "support/Bytes.h"

namespace orv::integration {

using orv::test::Bytes;

// Forwards to a real port and records which paths were opened and what was written.
class RecordingPort final : public platform::SerialPort {
 public:
  explicit RecordingPort(platform::SerialPort& inner) : inner_(inner) {}

  [[nodiscard]] bool IsOpen() const override { return inner_.IsOpen(); }
  void Close() override { inner_.Close(); }
  platform::OpenError Open(const std::string& devicePath, int baud) override {
    opens.push_back(devicePath);
    return inner_.Open(devicePath, baud);
  }
  void SetBaud(int baud) override { inner_.SetBaud(baud); }
  int Read(std::uint8_t* buffer, int count) override { return inner_.Read(buffer, count); }
  int Write(const std::uint8_t* buffer, int count) override {
    writes.emplace_back(buffer, buffer + count);
    return inner_.Write(buffer, count);
  }
  [[nodiscard]] int BytesWaiting() override { return inner_.BytesWaiting(); }
  [[nodiscard]] bool HasFailed() const override { return inner_.HasFailed(); }

  std::vector<std::string> opens;
  std::vector<Bytes> writes;

 private:
  platform::SerialPort& inner_;
};

// Every notification of a link, and the status text each time it changed.
class LinkObserver final : public link::LinkListener {
 public:
  using Message = std::tuple<int, int, int>;

  explicit LinkObserver(link::CTessadyn& link) : link_(link) { link_.SetListener(this); }
  ~LinkObserver() { link_.SetListener(nullptr); }
  LinkObserver(const LinkObserver&) = delete;
  LinkObserver& operator=(const LinkObserver&) = delete;

  void OnLinkMessage(link::LinkMessage message, int first, int second) override {
    messages.emplace_back(static_cast<int>(message), first, second);
    if (message == link::LinkMessage::kLinkState && first == link::link_state::kStatusTextChanged) {
      texts.push_back(link_.StatusText());
    }
    if (forward) forward(message, first, second);
  }
  [[nodiscard]] int Count(link::LinkMessage message, int first, int second) const {
    int n = 0;
    for (const Message& m : messages) n += m == Message{static_cast<int>(message), first, second};
    return n;
  }
  [[nodiscard]] int Identified() const {
    return Count(link::LinkMessage::kLinkState, link::link_state::kDeviceIdentified, 0);
  }
  // True when some status text so far contains part.
  [[nodiscard]] bool Saw(const std::string& part) const {
    for (const std::string& t : texts) {
      if (t.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Whoever else hears the link (a device operation in the tests that run one).
  std::function<void(link::LinkMessage, int, int)> forward;
  std::vector<Message> messages;
  std::vector<std::string> texts;

 private:
  link::CTessadyn& link_;
};

}  // namespace orv::integration
