/*
 * Manages the graph's eight plot slots, keeping slots [0, used_) filled in order: AddPlot appends,
 * and RemovePlot shifts later slots down to close the gap. Each filled slot points at a
 * DataSetRecord it does not own, which must stay alive while plotted; dataSetId is kept alongside
 * for lookups. LinkPartners recomputes partner indices after every add and remove, and AutoscaleY
 * uses them to widen a range. visibleSlot_ tracks the right-hand axis across adds, removes and
 * ShowAxisOf, while captions and label formats read the records' sensor kinds and the display
 * unit.
 */
#include "ui/GraphSlots.h"

#include <algorithm>

#include "analysis/DateTimeFormat.h"
#include "sensors/SensorTypes.h"

namespace orv::ui {
namespace {

using storage::DataSetRecord;
namespace type = sensors::sensor_type;

// Appended to a label format so labels of values stored in °C show in °F.
constexpr const char* kFahrenheitTransform = "*1.8+32";

std::size_t Samples(const PlotSlot& s) {
  // A slot with no record or no values counts as empty, and the autoscale functions skip it.
  return s.dataSet != nullptr && s.dataSet->values ? s.dataSet->values->size() : 0;
}

// "Restore defaults" colours by kind.
std::uint32_t KindColour(int kind) {
  // External contacts and every other kind fall to the default colour.
  switch (kind) {
    case type::kInternalTemperature:
      return 0x0000FF;
    case type::kHumidity:
      return 0xFF0000;
    case type::kCradleContact:
      return 0xDD22BC;
    default:
      return 0x4B964B;
  }
}

}  // namespace

SlotAppearance SlotAppearance::Defaults(int slot) {
  SlotAppearance a;
  // at() throws for a slot outside 0..7.
  a.lineColour = kSlotColours.at(static_cast<std::size_t>(slot));
  return a;
}

SlotAppearance SlotAppearance::Of(const DataSetRecord& d) {
  // A channel nobody gave a line colour draws in the colour the list handed it.
  const std::uint32_t line = d.lineColour != 0 ? d.lineColour : d.listColour;
  // Aggregate initialisation, so the order must follow SlotAppearance's field order.
  return SlotAppearance{line,           d.lineStyle,   d.lineWidth,     d.lineVisible,
                        d.markerColour, d.markerStyle, d.markersVisible};
}

// Writes lineColour back too, so a record whose zero colour Of replaced with listColour stores
// that colour afterwards.
void SlotAppearance::CopyTo(DataSetRecord& d) const {
  d.lineColour = lineColour;
  d.lineStyle = lineStyle;
  d.lineWidth = lineWidth;
  d.lineVisible = lineVisible;
  d.markerColour = markerColour;
  d.markerStyle = markerStyle;
  d.markersVisible = markersVisible;
}

GraphSlots::AddResult GraphSlots::AddPlot(const DataSetRecord& dataSet, int listIndex) {
  AddResult result;
  // A nonzero sourceId marks a histogram.
  const bool histogram = dataSet.sourceId != 0;
  // Clears on a style switch and on every histogram add, so bar style holds one plot. Clear(false)
  // keeps each slot's appearance.
  if (histogram != barStyle_ || histogram) {
    result.styleChanged = histogram != barStyle_;
    result.cleared = used_ > 0;
    barStyle_ = histogram;
    Clear(false);
  }
  // After a clear used_ is 0, so a histogram shown already is added again rather than found.
  if (auto existing = SlotOf(dataSet.id)) {
    result.slot = existing;
    return result;
  }
  // Full: slot stays nullopt and added false.
  if (used_ == kSlotCount) return result;

  const int s = used_++;
  PlotSlot& slot = slots_[static_cast<std::size_t>(s)];
  // The whole slot is reset, so its earlier axis and appearance are dropped and the appearance
  // comes from the record.
  slot = PlotSlot{};
  slot.dataSet = &dataSet;
  slot.dataSetId = dataSet.id;
  slot.listIndex = listIndex;
  slot.appearance = SlotAppearance::Of(dataSet);
  // The second plot's axis becomes the right-hand one.
  if (s == 1) visibleSlot_ = 1;
  LinkPartners();
  result.slot = s;
  result.added = true;
  return result;
}

bool GraphSlots::RemovePlot(std::uint32_t dataSetId) {
  const auto found = SlotOf(dataSetId);
  if (!found) return false;
  const int s = *found;
  // E.g. removing slot 1 of 4 moves slots 2 and 3 to 1 and 2, keeping their order.
  for (int i = s; i + 1 < used_; ++i) {
    slots_[static_cast<std::size_t>(i)] = slots_[static_cast<std::size_t>(i + 1)];
  }
  --used_;
  // The freed last slot becomes a default PlotSlot.
  slots_[static_cast<std::size_t>(used_)] = PlotSlot{};
  // E.g. with 3 used and slot 2 shown, removing slot 2 shows slot 1; removing slot 1 instead makes
  // the shown slot 1, following its plot.
  if (visibleSlot_ == s) {
    visibleSlot_ = used_ > 1 ? 1 : -1;
  } else if (visibleSlot_ > s) {
    --visibleSlot_;
  }
  LinkPartners();
  return true;
}

void GraphSlots::Clear(bool resetSlots) {
  for (int i = 0; i < kSlotCount; ++i) {
    PlotSlot& slot = slots_[static_cast<std::size_t>(i)];
    // Runs over all eight slots, so unused slots also keep or reset their appearance.
    const SlotAppearance kept = slot.appearance;
    slot = PlotSlot{};
    slot.appearance = resetSlots ? SlotAppearance::Defaults(i) : kept;
  }
  used_ = 0;
  visibleSlot_ = -1;
}

std::optional<int> GraphSlots::SlotOf(std::uint32_t dataSetId) const {
  for (int i = 0; i < used_; ++i) {
    if (slots_[static_cast<std::size_t>(i)].dataSetId == dataSetId) return i;
  }
  return std::nullopt;
}

void GraphSlots::ShowAxisOf(int s) {
  // Slot 0 and unused slots are ignored.
  if (s > 0 && s < used_) visibleSlot_ = s;
}

void GraphSlots::LinkPartners() {
  // Only mutual partnerId pairs link; a one-sided reference leaves both at −1.
  for (int i = 0; i < used_; ++i) slots_[static_cast<std::size_t>(i)].partner = -1;
  for (int i = 0; i < used_; ++i) {
    const DataSetRecord& a = *slots_[static_cast<std::size_t>(i)].dataSet;
    for (int j = i + 1; j < used_; ++j) {
      const DataSetRecord& b = *slots_[static_cast<std::size_t>(j)].dataSet;
      if (a.partnerId == b.id && b.partnerId == a.id) {
        slots_[static_cast<std::size_t>(i)].partner = j;
        slots_[static_cast<std::size_t>(j)].partner = i;
      }
    }
  }
}

std::optional<AxisRange> GraphSlots::AutoscaleX() const {
  const PlotSlot* longest = nullptr;
  for (int i = 0; i < used_; ++i) {
    const PlotSlot& s = slots_[static_cast<std::size_t>(i)];
    // Strict >, so of equally long slots the first is kept.
    if (longest == nullptr || Samples(s) > Samples(*longest)) longest = &s;
  }
  // Missing positions give no X range.
  if (longest == nullptr || Samples(*longest) == 0 || !longest->dataSet->positions) {
    return std::nullopt;
  }
  return ValueSpan(*longest->dataSet->positions, 0, longest->dataSet->positions->size());
}

std::optional<AxisRange> GraphSlots::AutoscaleY(int s, std::size_t first, std::size_t count) {
  PlotSlot& slot = this->slot(s);
  if (s >= used_ || Samples(slot) == 0) return std::nullopt;
  const std::vector<float>& values = *slot.dataSet->values;
  // E.g. 100 values, first 90, count 20: only 10 are available, so [90, 100) is scanned; a first
  // past the end gives nullopt.
  const std::size_t available = values.size() - std::min(first, values.size());
  auto span = ValueSpan(values, first, first + std::min(count, available));
  if (!span) return std::nullopt;
  // The partner's whole series counts, not just the window.
  if (slot.partner >= 0 && Samples(this->slot(slot.partner)) > 0) {
    const std::vector<float>& other = *this->slot(slot.partner).dataSet->values;
    if (auto more = ValueSpan(other, 0, other.size())) {
      span->min = std::min(span->min, more->min);
      span->max = std::max(span->max, more->max);
    }
  }
  slot.axis = AutoscaleRange(span->min, span->max, barStyle_);
  return slot.axis;
}

std::string GraphSlots::XLabelFormat(int dateOrder, bool celsius) const {
  if (used_ == 0) return {};
  const DataSetRecord& first = *slots_[0].dataSet;
  // In bar style the X labels are bin values, so Fahrenheit temperatures take the conversion
  // transform instead of a time format.
  if (barStyle_ && !celsius && IsTemperatureKind(first.sensorType)) return kFahrenheitTransform;
  return analysis::AxisTimeFormat(first.startTime, first.interval, dateOrder, barStyle_);
}

std::string GraphSlots::YCaption(int s, bool celsius) const {
  const DataSetRecord& d = *slot(s).dataSet;
  if (sensors::IsContactType(d.sensorType)) return d.name;
  if (IsTemperatureKind(d.sensorType)) return d.name + (celsius ? "(°C)" : "(°F)");
  return d.name + "(" + d.unit + ")";
}

std::string GraphSlots::YLabelFormat(int s) const {
  const PlotSlot& p = slot(s);
  // E.g. yDecimals 2 gives ".##", then ".##*1.8+32" for Fahrenheit outside bar style; a negative
  // count gives ".".
  std::string format(1, '.');
  format.append(static_cast<std::size_t>(std::max(0, p.yDecimals)), '#');
  if (!barStyle_) format += p.labelTransform;
  return format;
}

void GraphSlots::SetDisplayUnit(bool celsius) {
  for (int i = 0; i < used_; ++i) {
    PlotSlot& slot = slots_[static_cast<std::size_t>(i)];
    if (IsTemperatureKind(slot.dataSet->sensorType)) {
      // Non-temperature slots keep their transform.
      slot.labelTransform = celsius ? "" : kFahrenheitTransform;
    }
  }
}

std::vector<double> AlarmLevelLines(const DataSetRecord& dataSet) {
  const bool contact = sensors::IsContactType(dataSet.sensorType);
  std::vector<double> lines;
  for (const float level : {dataSet.lowAlarm, dataSet.highAlarm}) {
    // A contact level of −1 is unset and draws no line.
    if (contact && level == -1.0F) continue;
    // Contact levels become 0 or 1, and duplicates are skipped, so two nonzero levels draw one
    // line at 1.
    const double value = contact ? (level != 0.0F ? 1.0 : 0.0) : static_cast<double>(level);
    if (std::find(lines.begin(), lines.end(), value) == lines.end()) lines.push_back(value);
  }
  return lines;
}

std::vector<std::pair<int, std::string>> GraphSlots::PlotList() const {
  std::vector<std::pair<int, std::string>> list;
  for (int i = 0; i < used_; ++i) {
    const DataSetRecord& d = *slots_[static_cast<std::size_t>(i)].dataSet;
    const int kind = d.sensorType;
    // A cradle contact is hidden when its low level is unset, an external contact only when both
    // levels are.
    if (kind == type::kCradleContact && d.lowAlarm == -1.0F) continue;
    if (kind == type::kExternalContact && d.lowAlarm == -1.0F && d.highAlarm == -1.0F) continue;
    const bool plain = kind == type::kInternalTemperature || kind == type::kHumidity ||
                       kind == type::kCradleContact;
    // The first value is the slot index, so it stays correct when entries are skipped.
    list.emplace_back(i, plain ? d.name : "External " + d.name);
  }
  return list;
}

void GraphSlots::RestoreDefaults() {
  for (int i = 0; i < kSlotCount; ++i) {
    PlotSlot& slot = slots_[static_cast<std::size_t>(i)];
    slot.appearance = SlotAppearance::Defaults(i);
    // Unused slots keep their Defaults colour; used ones get the kind colour.
    if (i < used_) slot.appearance.lineColour = KindColour(slot.dataSet->sensorType);
  }
}

}  // namespace orv::ui
