/*
 * Converts the graph's visible X range into a time window for a table print and converts the
 * chosen times back into sample positions. The constructor turns xMin and xMax into lower and
 * upper bound times with TimeAtPosition and starts From and To at those bounds. SetFrom and SetTo
 * keep lower <= From <= To <= upper, and Accept turns From and To back into positions with
 * PositionOf and returns them in a PrintSelection.
 */
#include "ui/PrintOptionsModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/DateTimeSpan.h"

namespace orv::ui {
namespace {

using analysis::DateTime;
using analysis::kTicksPerSecond;

// Orders by tick count alone; the status is not compared.
bool Before(const DateTime& a, const DateTime& b) { return a.ticks < b.ticks; }

}  // namespace

DateTime TimeAtPosition(const DateTime& start, int intervalSeconds, double position) {
  // The % keeps the sign of ticks, so a negative tick count rounds toward zero.
  const std::int64_t base = start.ticks - start.ticks % kTicksPerSecond;
  if (!std::isfinite(position)) return DateTime{start.status, base};
  const double offset =
      std::trunc(position) * intervalSeconds * static_cast<double>(kTicksPerSecond);
  // Clamping to half the int64 range keeps the double-to-integer cast in range; position 1e30 ends
  // at kMax.
  constexpr auto kMax = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
  const double ticks = std::clamp(static_cast<double>(base) + offset, -kMax, kMax);
  return DateTime{start.status, static_cast<std::int64_t>(ticks)};
}

PrintOptionsModel::PrintOptionsModel(const DateTime& start, int intervalSeconds, double xMin,
                                     double xMax)
    : start_(start),
      interval_(intervalSeconds),
      lower_(TimeAtPosition(start, intervalSeconds, xMin)),
      upper_(TimeAtPosition(start, intervalSeconds, xMax)),
      from_(lower_),
      to_(upper_) {
  // An inverted visible range moves the upper bound and To onto the lower bound, keeping lower <=
  // upper.
  if (Before(upper_, lower_)) upper_ = to_ = lower_;
}

void PrintOptionsModel::SetFrom(const DateTime& from) {
  from_ = from;
  // The lower bound applies first and To last, so To wins when From would cross it.
  if (Before(from_, lower_)) from_ = lower_;
  if (Before(to_, from_)) from_ = to_;
}

void PrintOptionsModel::SetTo(const DateTime& to) {
  to_ = to;
  // To rises to From, then is capped at the upper bound; since From never exceeds the upper bound,
  // both rules hold afterwards.
  if (Before(to_, from_)) to_ = from_;
  if (Before(upper_, to_)) to_ = upper_;
}

std::int64_t PrintOptionsModel::PositionOf(const DateTime& time) const {
  // A zero or negative interval gives position 0 instead of dividing.
  if (interval_ <= 0) return 0;
  const analysis::DateTimeSpan elapsed = time - start_;
  // An invalid span gives position 0.
  if (!elapsed.IsValid()) return 0;
  // Truncating division: 125 s at a 60 s interval is position 2.
  return elapsed.TotalSeconds() / interval_;
}

PrintSelection PrintOptionsModel::Accept() const {
  PrintSelection s;
  s.table = table_;
  // A graph print always covers all data; positions are filled only for a table range.
  s.allData = !table_ || allData_;
  if (!s.allData) {
    s.from = PositionOf(from_);
    s.to = PositionOf(to_);
  }
  return s;
}

}  // namespace orv::ui
