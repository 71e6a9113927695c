// Arbitrary bytes through the receive ring and the frame parser, delivered in
// chunks whose sizes the input decides, as the 20 ms poll would deliver them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "link/FrameParser.h"
#include "link/ReceiveRing.h"

namespace {

using orv::link::FrameParser;
using orv::link::RealTimeForm;

void Require(bool ok) {
  if (!ok) std::abort();
}

class CheckingSink final : public orv::link::FrameSink {
 public:
  void OnLoggerStatus(std::uint8_t type, std::span<const std::uint8_t> body, bool) override {
    Require(static_cast<int>(body.size()) == FrameParser::LoggerBodyLength(type));
    Touch(body);
  }
  void OnCradleStatus(std::uint8_t type, int kind, std::span<const std::uint8_t> body) override {
    Require(kind == FrameParser::CradleKind(type));
    Require(body.size() == 49 || body.size() == 61 || body.size() == 64 || body.size() == 75 ||
            body.size() == 131);
    Touch(body);
  }
  void OnRepeaterReply(std::uint8_t, std::span<const std::uint8_t> body) override {
    Require(body.size() == 11);
    Touch(body);
  }
  void OnRealTime(RealTimeForm form, std::span<const std::uint8_t> body) override {
    Require(body.size() == (form == RealTimeForm::kA ? 10u : 22u));
    Touch(body);
  }
  void OnAcknowledge(std::uint8_t value) override { sum_ += value; }
  [[nodiscard]] double WirelessUnitVersion() const override { return version; }

  double version = 0.0;

 private:
  void Touch(std::span<const std::uint8_t> body) {
    for (std::uint8_t b : body) sum_ += b;
  }
  std::uint32_t sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::link::ReceiveRing ring;
  CheckingSink sink;
  FrameParser parser(ring, sink);
  std::size_t at = 0;
  while (at < size) {
    // One control byte: chunk length in its low 6 bits (x 1..64 bytes), receiver
    // mode and a wireless unit version in the top two.
    const std::uint8_t control = data[at++];
    if (control & 0x40) parser.SetReceiverMode(!parser.ReceiverMode());
    sink.version = (control & 0x80) ? 2.2 : 0.0;
    const std::size_t chunk = std::min<std::size_t>((control & 0x3F) + 1u, size - at);
    ring.Append(data + at, static_cast<int>(chunk));
    at += chunk;
    Require(ring.Size() <= orv::link::ReceiveRing::kCapacity);
    if (ring.Size() >= parser.BytesNeeded()) parser.Parse();
    Require(ring.Size() < parser.BytesNeeded());
    Require(parser.BytesNeeded() >= 1 && parser.BytesNeeded() <= 259);
  }
  return 0;
}
