/*
 * Parses a comma-separated fault text into FaultOptions, and lets FaultInjector spoil each
 * outgoing frame by it. Apply counts the frame and checks for silence. It then tries the checksum,
 * corrupt, drop and truncate rules in that order on a copy, so one frame can take several faults
 * and later positions refer to bytes already changed. One seeded mt19937_64 makes the faults
 * repeat for a given seed and frame sequence.
 */
#include "sim/FaultInjector.h"

#include <cstdlib>

namespace orv::sim {

bool FaultOptions::Any() const {
  return corrupt.Active() || drop.Active() || badChecksum.Active() || truncate.Active() ||
         silentAfter > 0;
}

namespace {

bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // Only whole decimal counts from 0 to one billion pass; "12x" or "-3" is refused.
  if (*end != '\0' || v < 0 || v > 1'000'000'000) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseRule(const std::string& v, FaultRule& rule) {
  // every:N sets only the count and keeps any probability set before, so repeating a key can
  // combine both triggers; every:0 is refused.
  if (v.rfind("every:", 0) == 0) return ParseInt(v.substr(6), rule.every) && rule.every > 0;
  char* end = nullptr;
  const double p = std::strtod(v.c_str(), &end);
  if (v.empty() || *end != '\0' || !(p >= 0.0 && p <= 1.0)) return false;
  rule.probability = p;
  return true;
}

}  // namespace

platform::Status FaultOptions::Parse(const std::string& text, FaultOptions& out) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t comma = text.find(',', pos);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(pos, comma - pos);
    pos = comma + 1;
    // Empty items from doubled or trailing commas are skipped; a missing '=' leaves an empty
    // value, which every key refuses. Items are written into out as they are read, so an error
    // leaves the earlier ones applied.
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    const std::string key = item.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
    bool ok = false;
    if (key == "corrupt")
      ok = ParseRule(value, out.corrupt);
    else if (key == "drop")
      ok = ParseRule(value, out.drop);
    else if (key == "checksum")
      ok = ParseRule(value, out.badChecksum);
    else if (key == "cut")
      ok = ParseRule(value, out.truncate);
    else if (key == "silent")
      ok = value.rfind("after:", 0) == 0 && ParseInt(value.substr(6), out.silentAfter);
    else if (key == "silentfor")
      ok = ParseInt(value, out.silentForMs);
    else
      return platform::Status::Error("unknown fault '" + key + "'", "faults");
    if (!ok) return platform::Status::Error("bad value '" + value + "' for " + key, "faults");
  }
  return {};
}

FaultInjector::FaultInjector(FaultOptions options) : o_(options), rng_(options.seed) {}

std::size_t FaultInjector::Below(std::size_t n) {
  return n == 0 ? 0 : static_cast<std::size_t>(rng_() % n);
}

bool FaultInjector::Strikes(const FaultRule& rule) {
  // frames_ already counts this frame, so every:20 strikes frames 20, 40, 60 and so on.
  if (rule.every > 0 && frames_ % rule.every == 0) return true;
  if (rule.probability <= 0.0) return false;
  // Draw only for rules with a probability, so the "every" faults never shift the sequence.
  return static_cast<double>(rng_() >> 11) * 0x1.0p-53 < rule.probability;
}

Bytes FaultInjector::Apply(const Frame& frame, std::int64_t nowUs) {
  ++frames_;
  bool silent = forcedSilent_;
  // With silentAfter 100, frame 101 onward is silent. The window starts at the first silent
  // frame's time, and since silentSinceUs_ is never reset, sending resumes for good once
  // silentForMs has passed.
  if (o_.silentAfter > 0 && frames_ > o_.silentAfter) {
    if (silentSinceUs_ < 0) silentSinceUs_ = nowUs;
    if (o_.silentForMs == 0 || nowUs - silentSinceUs_ < std::int64_t{o_.silentForMs} * 1000)
      silent = true;
  }
  if (silent) {
    log_.push_back({frames_, FaultKind::kSilent, -1});
    return {};
  }
  Bytes out = frame.bytes;
  if (Strikes(o_.badChecksum) && frame.checksumAt >= 0) {
    out[static_cast<std::size_t>(frame.checksumAt)] =
        static_cast<std::uint8_t>(out[static_cast<std::size_t>(frame.checksumAt)] + 1);
    log_.push_back({frames_, FaultKind::kBadChecksum, frame.checksumAt});
  }
  if (Strikes(o_.corrupt) && !out.empty()) {
    const std::size_t at = Below(out.size());
    // Below(255) gives 0 to 254, so the mask is 1 to 255 and the chosen byte always changes.
    out[at] = static_cast<std::uint8_t>(out[at] ^ (1 + Below(255)));
    log_.push_back({frames_, FaultKind::kCorrupt, static_cast<int>(at)});
  }
  if (Strikes(o_.drop) && !out.empty()) {
    const std::size_t at = Below(out.size());
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(at));
    log_.push_back({frames_, FaultKind::kDrop, static_cast<int>(at)});
  }
  if (Strikes(o_.truncate) && out.size() > 1) {
    // A 10-byte frame keeps 1 to 9 bytes, so at least one byte is always cut and one kept.
    const std::size_t keep = 1 + Below(out.size() - 1);
    out.resize(keep);
    log_.push_back({frames_, FaultKind::kTruncate, static_cast<int>(keep)});
  }
  return out;
}

}  // namespace orv::sim
