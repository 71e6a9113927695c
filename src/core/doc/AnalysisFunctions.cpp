/*
 * F0 and histogram analyses here turn a graph selection into derived data sets. RunF0 and
 * RunHistogram first let ChoosePlot pick a data set and a sample range from the cursors, then hand
 * off to ComputeF0 or ComputeHistogram. Those read the current function parameters and build the
 * series with the analysis functions. They add the result as a channel of the source's group and
 * then copy the source's descriptive fields onto it. A histogram remembers its source id and
 * range, so selecting it later refills it in place instead of adding another channel.
 */
#include "doc/AnalysisFunctions.h"

#include <cmath>
#include <string>
#include <utility>

#include "analysis/Functions.h"
#include "analysis/Statistics.h"
#include "sensors/SensorTypes.h"

namespace orv::doc {
namespace {

using Parameter = settings::CSettings::FunctionParameter;

constexpr double kSecondsPerMinute = 60.0;

std::string DerivedName(const char* function, const std::string& source) {
  // For example, "Histogram" over a source named "T1" gives "Histogram(T1)".
  return std::string(function) + "(" + source + ")";
}

// What a derived data set tells about the logger and the file its source came from.
void CopyDescriptiveFields(const DataSetRecord& from, DataSetRecord& to) {
  to.comment = from.comment;
  to.serialNumber = from.serialNumber;
  to.unitIdentifier = from.unitIdentifier;
  to.statusBytes = from.statusBytes;
  to.batteryVoltage = from.batteryVoltage;
  to.secondVoltage = from.secondVoltage;
  to.newByte = from.newByte;
  to.sourcePath = from.sourcePath;
}

void SetRangeOfValues(DataSetRecord& record) {
  // The -1, -1 pair normalizes to the whole series, so the stored minimum and maximum cover every
  // value of the record.
  const analysis::MinMaxAverageResult r = analysis::MinMaxAverage(*record.values, -1, -1);
  record.minimum = static_cast<float>(r.min);
  record.maximum = static_cast<float>(r.max);
}

// A stored source index as a sample index; one that is no index at all spans everything.
std::ptrdiff_t StoredIndex(double index) {
  // The limit stays below 2^53, so the truncated value is a whole number a double holds exactly.
  // NaN, infinities and larger values give -1, which NormalizeSampleRange widens to the full
  // series.
  constexpr double kLimit = 9.0e15;
  if (!std::isfinite(index) || std::fabs(index) > kLimit) return -1;
  return static_cast<std::ptrdiff_t>(std::trunc(index));
}

// The place of a channel among its group's channels; -1 when it is not found.
std::int16_t ChannelPosition(const DataSetList& data, std::uint32_t channelId) {
  // The index counts among the channels ChannelsOf returns for the group, in that order.
  const std::vector<const DataSetRecord*> channels = data.ChannelsOf(data.GroupOf(channelId));
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (channels[i]->id == channelId) return static_cast<std::int16_t>(i);
  }
  return -1;
}

}  // namespace

AnalysisFunctions::AnalysisFunctions(DataSetList& data, const settings::CSettings& settings,
                                     platform::Prompt& prompt)
    : data_(data), settings_(settings), prompt_(prompt) {}

void AnalysisFunctions::Show(const char* text) {
  (void)prompt_.ShowMessage(text, platform::MessageType::kOk);
}

std::optional<PlotRange> AnalysisFunctions::ChoosePlot(const ui::GraphCursors& cursors,
                                                       std::span<const std::uint32_t> plots) {
  int slot = 0;
  // Without cursors, a single plot (or none) uses slot 0; an empty plots list then fails the slot
  // check below.
  if (cursors.mode == ui::GraphCursors::Mode::kNone) {
    if (plots.size() > 1) {
      Show(kSelectPlot);
      return std::nullopt;
    }
  } else {
    slot = cursors.cursor1Slot;
  }
  // A slot holding 0 finds no record, so it also ends here.
  if (slot < 0 || static_cast<std::size_t>(slot) >= plots.size()) return std::nullopt;
  const DataSetRecord* record = data_.FindRecord(plots[static_cast<std::size_t>(slot)]);
  if (record == nullptr || record->IsGroup()) return std::nullopt;
  const auto [left, right] = cursors.XRange();
  PlotRange range;
  range.dataSetId = record->id;
  // The right edge can map to the sample count when it lies past the last sample. Normalization
  // then pulls it back to the last index.
  range.first = analysis::SampleIndexAtX(*record->positions, left);
  range.last = analysis::SampleIndexAtX(*record->positions, right);
  analysis::NormalizeSampleRange(range.first, range.last, record->positions->size());
  return range;
}

DataSetRecord* AnalysisFunctions::RunF0(const ui::GraphCursors& cursors,
                                        std::span<const std::uint32_t> plots) {
  const std::optional<PlotRange> range = ChoosePlot(cursors, plots);
  if (!range) return nullptr;
  return ComputeF0(range->dataSetId, range->first, range->last);
}

DataSetRecord* AnalysisFunctions::RunHistogram(const ui::GraphCursors& cursors,
                                               std::span<const std::uint32_t> plots) {
  const std::optional<PlotRange> range = ChoosePlot(cursors, plots);
  if (!range) return nullptr;
  return ComputeHistogram(range->dataSetId, range->first, range->last);
}

bool AnalysisFunctions::AcceptsF0(const DataSetRecord& source) {
  // Requiring sourceId == 0 turns away derived data sets, since ComputeHistogram gives every
  // histogram it makes a nonzero sourceId.
  return sensors::IsTemperatureType(source.sensorType) && source.sourceId == 0;
}

DataSetRecord* AnalysisFunctions::ComputeF0(std::uint32_t sourceId, std::ptrdiff_t first,
                                            std::ptrdiff_t last) {
  const DataSetRecord* source = data_.FindRecord(sourceId);
  if (source == nullptr || source->IsGroup()) return nullptr;
  if (!AcceptsF0(*source)) {
    Show(kF0NeedsTemperature);
    return nullptr;
  }
  if (!source->values || source->values->empty()) return nullptr;
  // Each sample stands for one interval of heating; without the interval there is no F0.
  if (source->interval == 0) {
    Show(kF0NeedsInterval);
    return nullptr;
  }
  const auto& p = settings_.functionParameters;
  // The interval is passed in minutes, so a 30 s interval gives 0.5, matching F0's unit of
  // equivalent minutes.
  analysis::Series f0 = analysis::F0Series(
      *source->positions, *source->values, first, last, p[Parameter::kReferenceTemperature],
      p[Parameter::kDeathTemperature], static_cast<double>(source->interval) / kSecondsPerMinute);
  if (f0.values.empty()) return nullptr;
  // The -1 is handed to AddChannel where ComputeHistogram passes the source's channel position.
  DataSetRecord* made = data_.AddChannel(
      data_.GroupOf(source->id), std::move(f0.positions), std::move(f0.values),
      DerivedName(kF0Name, source->name), source->interval, kF0Unit, source->startTime, -1,
      // The result keeps its source's kind in its second kind byte.
      static_cast<std::uint8_t>(source->sensorType), sensors::sensor_type::kFunctionResult);
  if (made == nullptr) return nullptr;
  // The source is looked up again after AddChannel, so its fields are copied from the record the
  // list holds now rather than through the pointer taken before the list changed.
  source = data_.FindRecord(sourceId);
  CopyDescriptiveFields(*source, *made);
  made->functionKind = kF0Function;
  SetRangeOfValues(*made);
  return made;
}

DataSetRecord* AnalysisFunctions::ComputeHistogram(std::uint32_t selectedId, std::ptrdiff_t first,
                                                   std::ptrdiff_t last) {
  DataSetRecord* selected = data_.FindRecord(selectedId);
  if (selected == nullptr || selected->IsGroup()) return nullptr;
  const auto& p = settings_.functionParameters;
  // The settings are checked before any data is touched, so unusable bins only produce the
  // message.
  const analysis::HistogramSettingsCheck check = analysis::CheckHistogramSettings(
      p[Parameter::kFirstBin], p[Parameter::kBinWidth], p[Parameter::kLastBin]);
  if (check != analysis::HistogramSettingsCheck::kUsable) {
    Show(analysis::HistogramSettingsMessage(check));
    return nullptr;
  }
  DataSetRecord* refreshed = nullptr;
  const DataSetRecord* source = selected;
  // A selected data set with a source is refilled. Its stored range replaces the range passed in,
  // so the cursors play no part in a refresh.
  if (selected->sourceId != 0) {
    refreshed = selected;
    source = data_.FindRecord(selected->sourceId);
    if (source == nullptr || source->IsGroup()) return nullptr;
    first = StoredIndex(refreshed->firstSourceIndex);
    last = StoredIndex(refreshed->lastSourceIndex);
  }
  if (!source->values || source->values->empty()) return nullptr;
  // The range is normalized against the source actually read, which for a refresh is not the
  // selected record.
  analysis::NormalizeSampleRange(first, last, source->values->size());
  analysis::Series bins =
      analysis::HistogramBins(*source->values, first, last, p[Parameter::kFirstBin],
                              p[Parameter::kBinWidth], p[Parameter::kLastBin]);
  if (bins.values.empty()) return nullptr;

  // The refreshed record keeps its id, name and group; only its samples and value range change.
  if (refreshed != nullptr) {
    refreshed->positions = std::move(bins.positions);
    refreshed->values = std::move(bins.values);
    SetRangeOfValues(*refreshed);
    return refreshed;
  }
  const std::uint32_t sourceId = source->id;
  DataSetRecord* made = data_.AddChannel(
      data_.GroupOf(sourceId), std::move(bins.positions), std::move(bins.values),
      DerivedName(kHistogramName, source->name), source->interval, source->unit, source->startTime,
      ChannelPosition(data_, sourceId), source->userSlot, source->sensorType);
  if (made == nullptr) return nullptr;
  source = data_.FindRecord(sourceId);
  CopyDescriptiveFields(*source, *made);
  made->functionKind = kHistogramFunction;
  // The source id and the normalized range are stored on the new histogram. A later
  // ComputeHistogram on it reads them back through StoredIndex to rebuild the same bins.
  made->sourceId = sourceId;
  made->firstSourceIndex = static_cast<double>(first);
  made->lastSourceIndex = static_cast<double>(last);
  SetRangeOfValues(*made);
  return made;
}

}  // namespace orv::doc
