/*
 * A widget-free model of the graph properties sheet, holding an editable copy of the sheet's input
 * plus the X range as two date-times. The constructor turns the incoming X positions into From and
 * To through SampleTime and can replace them with the default zoom times on From's day. The
 * setters edit that copy, and Min/MaxText convert between the stored °C ranges and the display
 * unit. Finish checks everything and fills a Result only when every check passes.
 */
#include "ui/GraphPropertiesModel.h"

#include <array>
#include <cstdio>

#include "analysis/DateTimeFormat.h"
#include "ui/FunctionParametersModel.h"

namespace orv::ui {
namespace {

using analysis::DateTime;

// List order of the marker list: MarkerIndex and MarkerStyleOf map between a list position and the
// style value kept in SlotAppearance.
constexpr std::array<int, 4> kMarkerStyles = {10, 2, 6, 16};
// PositionOf divides tick differences by this to get whole seconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Formats into a zeroed 64-byte buffer, so the result is always terminated, e.g. 21.456 gives
// "21.46".
std::string TwoDecimals(double v) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.2f", v);
  return text.data();
}

// The date of `day` at the time of day of `time`.
DateTime AtTimeOf(const DateTime& day, const DateTime& time) {
  // Only the date fields come from `day` and only hour, minute and second from `time`.
  return DateTime::FromFields(day.Year(), day.Month(), day.Day(), time.Hour(), time.Minute(),
                              time.Second());
}

}  // namespace

GraphPropertiesModel::GraphPropertiesModel(Input input) : in_(std::move(input)) {
  // X positions count samples from the first plot's start, and SampleTime turns them into the
  // times the pickers show.
  from_ = analysis::SampleTime(in_.start, in_.interval, static_cast<float>(in_.x.min));
  to_ = analysis::SampleTime(in_.start, in_.interval, static_cast<float>(in_.x.max));
  // A saved default zoom takes effect at once, so From and To open on the zoom times rather than
  // the axis range.
  if (in_.useDefaultZoom) FillDefaultZoom();
}

std::vector<std::string> GraphPropertiesModel::Entries() const {
  // The first entry stands for the X axis, so entry k + 1 belongs to slot k.
  std::vector<std::string> entries{in_.barStyle ? in_.histogramName : kXAxisEntry};
  for (std::size_t s = 0; s < in_.slots.size(); ++s) {
    entries.push_back(in_.barStyle && s == 0 ? "Samples" : in_.slots[s].name);
  }
  return entries;
}

void GraphPropertiesModel::FillDefaultZoom() {
  // An invalid From has no date to carry over, so From and To keep their values.
  if (!from_.IsValid()) return;
  // Copied before from_ is overwritten, so To gets the same date From had.
  const DateTime day = from_;
  from_ = AtTimeOf(day, in_.zoomStart);
  to_ = AtTimeOf(day, in_.zoomEnd);
}

void GraphPropertiesModel::SetUseDefaultZoom(bool on) {
  // Turning the zoom off leaves From and To at the zoom times.
  in_.useDefaultZoom = on;
  if (on) FillDefaultZoom();
}

void GraphPropertiesModel::SetDefaultZoom(const DateTime& start, const DateTime& end) {
  in_.zoomStart = start;
  in_.zoomEnd = end;
  // The new times are kept even while the zoom is off and are applied when SetUseDefaultZoom(true)
  // runs.
  if (in_.useDefaultZoom) FillDefaultZoom();
}

void GraphPropertiesModel::KeepZoomOrder(DateTime& start, DateTime& end, bool startMoved) {
  const auto seconds = [](const DateTime& t) {
    // Only time of day is compared, so a start at 23:00 counts as after an end at 01:00 whatever
    // their dates.
    return t.Hour() * 3600 + t.Minute() * 60 + t.Second();
  };
  if (seconds(start) <= seconds(end)) return;
  // Equal times are accepted; otherwise the picker that was not moved is set to the moved one's
  // value.
  if (startMoved) {
    end = start;
  } else {
    start = end;
  }
}

double GraphPropertiesModel::ToShown(const Slot& slot, double v) const {
  // Temperature ranges are stored in °C; with Fahrenheit shown, 20 becomes 68, and FromShown turns
  // 68 back into 20.
  return slot.temperature && !in_.celsius ? v * 1.8 + 32.0 : v;
}

double GraphPropertiesModel::FromShown(const Slot& slot, double v) const {
  return slot.temperature && !in_.celsius ? (v - 32.0) / 1.8 : v;
}

std::string GraphPropertiesModel::MinText(int s) const {
  const Slot& slot = in_.slots.at(Index(s));
  return TwoDecimals(ToShown(slot, slot.range.min));
}

std::string GraphPropertiesModel::MaxText(int s) const {
  const Slot& slot = in_.slots.at(Index(s));
  return TwoDecimals(ToShown(slot, slot.range.max));
}

// No order check here; min < max is enforced only by Finish.
bool GraphPropertiesModel::SetMinText(int s, const std::string& text) {
  Slot& slot = in_.slots.at(Index(s));
  const std::optional<double> v = FunctionParametersModel::ParseNumber(text);
  if (!v) return false;
  slot.range.min = FromShown(slot, *v);
  return true;
}

bool GraphPropertiesModel::SetMaxText(int s, const std::string& text) {
  Slot& slot = in_.slots.at(Index(s));
  const std::optional<double> v = FunctionParametersModel::ParseNumber(text);
  if (!v) return false;
  slot.range.max = FromShown(slot, *v);
  return true;
}

// Only slots that have a default are reset; extra slots or extra defaults are ignored.
void GraphPropertiesModel::RestoreDefaults(const std::vector<SlotAppearance>& defaults) {
  for (std::size_t s = 0; s < in_.slots.size() && s < defaults.size(); ++s) {
    in_.slots[s].appearance = defaults[s];
  }
}

int GraphPropertiesModel::MarkerIndex(int style) {
  for (std::size_t i = 0; i < kMarkerStyles.size(); ++i) {
    if (kMarkerStyles[i] == style) return static_cast<int>(i);
  }
  // An unknown style maps to the first entry, style 10.
  return 0;
}

int GraphPropertiesModel::MarkerStyleOf(int index) {
  // at() throws std::out_of_range for an index outside 0..3.
  return kMarkerStyles.at(static_cast<std::size_t>(index));
}

double GraphPropertiesModel::PositionOf(const DateTime& t) const {
  // Truncated to whole seconds before dividing, e.g. 3600 s after start with a 60 s interval gives
  // 60.0; Finish rules out a zero interval first.
  const std::int64_t seconds = (t.ticks - in_.start.ticks) / kTicksPerSecond;
  return static_cast<double>(seconds) / in_.interval;
}

std::string GraphPropertiesModel::Finish(Result* result) const {
  Result r;
  r.useDefaultZoom = in_.useDefaultZoom;
  // A histogram's X axis holds its bins, not times: it always fits them.
  if (!in_.barStyle && (!in_.xAutoscale || in_.useDefaultZoom)) {
    if (in_.interval == 0) {
      // Without a sample interval no time can become a position, so a fixed 0..1 range is used.
      r.x = AxisRange{0.0, 1.0};
    } else {
      // Equal times fail too, and *result is left untouched.
      if (!(from_.ticks < to_.ticks)) return kTimeMessage;
      r.x = AxisRange{PositionOf(from_), PositionOf(to_)};
    }
  }
  for (const Slot& slot : in_.slots) {
    // An empty entry keeps y aligned index for index with the slots.
    if (slot.autoscale) {
      r.y.emplace_back();
      continue;
    }
    // Compared in stored °C; equal ends are rejected.
    if (!(slot.range.min < slot.range.max)) return kRangeMessage;
    r.y.emplace_back(slot.range);
  }
  for (const Slot& slot : in_.slots) {
    SlotAppearance a = slot.appearance;
    // Only the handed-back copy is narrowed, so the model's slot keeps the chosen weight.
    if (a.lineStyle == 4) a.lineWidth = 1;
    r.appearances.push_back(a);
  }
  *result = std::move(r);
  return {};
}

}  // namespace orv::ui
