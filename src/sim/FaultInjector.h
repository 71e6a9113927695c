#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "sim/Frame.h"

namespace orv::sim {

// When one kind of fault strikes: on every Nth frame the line sends, and/or at random with a
// probability per frame. Both off by default.
struct FaultRule {
  double probability = 0.0;
  int every = 0;
  [[nodiscard]] bool Active() const { return probability > 0.0 || every > 0; }
};

struct FaultOptions {
  std::uint64_t seed = 1;
  FaultRule corrupt;      // one byte of the frame changed
  FaultRule drop;         // one byte of the frame left out
  FaultRule badChecksum;  // the check byte off by one (frames that carry one)
  FaultRule truncate;     // the frame cut short
  int silentAfter = 0;    // 0: never; else frames after this many are not sent
  int silentForMs = 0;    // 0: silent for good; else sending resumes after this long

  // "corrupt=0.05,drop=every:20,checksum=0.1,cut=every:7,silent=after:100,silentfor=5000".
  [[nodiscard]] static platform::Status Parse(const std::string& text, FaultOptions& out);
  [[nodiscard]] bool Any() const;
};

enum class FaultKind { kCorrupt, kDrop, kBadChecksum, kTruncate, kSilent };

struct FaultEvent {
  int frame = 0;  // 1-based count of frames the line sent
  FaultKind kind = FaultKind::kCorrupt;
  int position = -1;  // byte changed, removed, or the new length after a cut
};

// Applies the faults to each frame as it goes out. Deterministic for a seed.
class FaultInjector {
 public:
  explicit FaultInjector(FaultOptions options);

  // Returns the bytes actually sent (possibly none) for the frame leaving at nowUs.
  [[nodiscard]] Bytes Apply(const Frame& frame, std::int64_t nowUs);
  void SetSilent(bool silent) { forcedSilent_ = silent; }
  [[nodiscard]] const std::vector<FaultEvent>& log() const { return log_; }
  [[nodiscard]] int frames() const { return frames_; }

 private:
  [[nodiscard]] bool Strikes(const FaultRule& rule);
  [[nodiscard]] std::size_t Below(std::size_t n);

  FaultOptions o_;
  std::mt19937_64 rng_;
  int frames_ = 0;
  bool forcedSilent_ = false;
  std::int64_t silentSinceUs_ = -1;
  std::vector<FaultEvent> log_;
};

}  // namespace orv::sim
