// Receive throughput of the frame layer: a long stream of mixed valid frames
// (logger statuses of all three sizes, cradle frames of every kind, real-time
// frames, repeater replies) with noise between them, moved through the receive
// ring in poll-sized chunks and parsed. The floor beside it is a plain memchr
// walk over the same buffer for the lead byte EB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "link/FrameParser.h"
#include "link/ReceiveRing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using orv::link::FrameParser;
using orv::link::ReceiveRing;

constexpr std::size_t kStreamBytes = 16u << 20;
constexpr int kChunk = 4096;  // about what 20 ms brings on a busy line, rounded up

std::uint8_t Sum8(const Bytes& b, std::size_t from) {
  unsigned s = 0;
  for (std::size_t i = from; i < b.size(); ++i) s += b[i];
  return static_cast<std::uint8_t>(s);
}

// Body bytes that never form a lead byte, so every frame is delivered whole.
std::uint8_t BodyByte(std::mt19937& rng) {
  for (;;) {
    const auto b = static_cast<std::uint8_t>(rng());
    if (b != 0xEB && b != 0xBE && b != 0xFF) return b;
  }
}

struct Stream {
  Bytes bytes;
  std::uint64_t frames = 0;
};

const Stream& MixedStream() {
  static const Stream stream = [] {
    Stream s;
    std::mt19937 rng(20070423);
    auto& out = s.bytes;
    out.reserve(kStreamBytes + 512);
    while (out.size() < kStreamBytes) {
      const std::size_t start = out.size();
      switch (rng() % 9) {
        case 0:
        case 1:
        case 2: {  // logger status, 49 / 61 / 138 bytes, sub-type 2
          static constexpr std::uint8_t kTypes[3] = {0x02, 0x12, 0x22};
          const std::uint8_t t = kTypes[rng() % 3];
          out.insert(out.end(), {0xEB, 0x90, t});
          const int n = FrameParser::LoggerBodyLength(t);
          for (int i = 0; i < n; ++i) out.push_back(BodyByte(rng));
          break;
        }
        case 3:
        case 4:
        case 5: {  // cradle status of kinds 0-4, checksum as the last byte
          static constexpr std::uint8_t kTypes[5] = {0x02, 0x12, 0x22, 0x32, 0x42};
          const std::uint8_t t = kTypes[rng() % 5];
          out.insert(out.end(), {0xBE, 0x09, t});
          const int n = FrameParser::CradleBodyLength(t, false);
          for (int i = 0; i + 1 < n; ++i) out.push_back(BodyByte(rng));
          out.push_back(Sum8(out, start));
          break;
        }
        case 6: {  // real-time readings, both forms
          const bool a = rng() % 2 == 0;
          out.insert(out.end(), {0xFF, 0x55, static_cast<std::uint8_t>(a ? 0xAA : 0xBB)});
          for (int i = 0; i < (a ? 10 : 22); ++i) out.push_back(BodyByte(rng));
          break;
        }
        case 7: {  // repeater reply
          out.insert(out.end(), {0xEB, 0x80, 0x01});
          for (int i = 0; i < 10; ++i) out.push_back(BodyByte(rng));
          out.push_back(Sum8(out, start));
          break;
        }
        default: {  // line noise: dropped byte by byte
          const int n = 1 + static_cast<int>(rng() % 32);
          for (int i = 0; i < n; ++i) out.push_back(BodyByte(rng));
          continue;
        }
      }
      ++s.frames;
    }
    return s;
  }();
  return stream;
}

class CountingSink final : public orv::link::FrameSink {
 public:
  void OnLoggerStatus(std::uint8_t, std::span<const std::uint8_t> b, bool) override { Take(b); }
  void OnCradleStatus(std::uint8_t, int, std::span<const std::uint8_t> b) override { Take(b); }
  void OnRepeaterReply(std::uint8_t, std::span<const std::uint8_t> b) override { Take(b); }
  void OnRealTime(orv::link::RealTimeForm, std::span<const std::uint8_t> b) override { Take(b); }
  void OnAcknowledge(std::uint8_t) override {}
  [[nodiscard]] double WirelessUnitVersion() const override { return 0.0; }

  std::uint64_t frames = 0;
  std::uint64_t firstBytes = 0;

 private:
  void Take(std::span<const std::uint8_t> b) {
    ++frames;
    firstBytes += b[0];
  }
};

void BM_ParseMixedStream(benchmark::State& state) {
  const Stream& stream = MixedStream();
  for (auto _ : state) {
    ReceiveRing ring;
    CountingSink sink;
    FrameParser parser(ring, sink);
    for (std::size_t at = 0; at < stream.bytes.size(); at += kChunk) {
      const int n = static_cast<int>(std::min<std::size_t>(kChunk, stream.bytes.size() - at));
      ring.Append(stream.bytes.data() + at, n);
      if (ring.Size() >= parser.BytesNeeded()) parser.Parse();
    }
    if (sink.frames != stream.frames) {
      state.SkipWithError("not every frame of the stream was delivered");
      break;
    }
    benchmark::DoNotOptimize(sink.firstBytes);
    state.counters["frames"] = static_cast<double>(sink.frames);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(stream.bytes.size()));
}
BENCHMARK(BM_ParseMixedStream)->Unit(benchmark::kMillisecond);

void BM_MemchrFloor(benchmark::State& state) {
  const Stream& stream = MixedStream();
  for (auto _ : state) {
    std::uint64_t leads = 0;
    const std::uint8_t* p = stream.bytes.data();
    const std::uint8_t* end = p + stream.bytes.size();
    while (p < end) {
      const void* hit = std::memchr(p, 0xEB, static_cast<std::size_t>(end - p));
      if (hit == nullptr) break;
      ++leads;
      p = static_cast<const std::uint8_t*>(hit) + 1;
    }
    benchmark::DoNotOptimize(leads);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(stream.bytes.size()));
}
BENCHMARK(BM_MemchrFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
