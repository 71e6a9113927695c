/*
 * Turns data-set records into an export table. ExportFormatFrom gathers the display settings, the
 * sensor catalogue and the user's sensors. ExportColumnTitle and AlarmLevelsText make each
 * channel's texts. BuildExportTable takes the time base from the first channel and the comment and
 * serial from the last. It then builds one column per channel, with its values, alarms and either
 * decimals or contact state texts.
 */
#include "doc/ExportColumns.h"

#include "sensors/SensorTypes.h"
#include "ui/AlarmLevelTexts.h"

namespace orv::doc {
namespace {

namespace st = sensors::sensor_type;
using storage::DataSetRecord;
using storage::ExportColumn;

// The width of the title field in the alarm-levels section.
constexpr std::size_t kAlarmTitleWidth = 30;

// Characters, not bytes: "°" takes two bytes and one place.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes start with the bits 10. Counting only the other bytes counts
  // characters, so "°C" is three bytes but two characters.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

const sensors::CatalogueEntry* CatalogueEntryOf(const DataSetRecord& channel,
                                                const ExportFormat& format) {
  // A sensor type beyond the catalogue has no entry, and its contact column then gets no state
  // texts.
  if (channel.sensorType >= format.catalogue.size()) return nullptr;
  return &format.catalogue[channel.sensorType];
}

}  // namespace

ExportFormat ExportFormatFrom(const settings::CSettings& settings,
                              const sensors::CSensorsDefinition* userSensors,
                              std::string separator) {
  ExportFormat format;
  format.separator = std::move(separator);
  format.celsius = settings.celsius != 0;
  format.temperatureDecimals = settings.temperatureDecimals;
  format.humidityDecimals = settings.humidityDecimals;
  format.externalDecimals = settings.externalDecimals;
  format.dateOrder = settings.dateFormat;
  format.catalogue = settings.catalogue;
  format.userSensors = userSensors;
  return format;
}

std::string ExportColumnTitle(const DataSetRecord& channel, bool celsius) {
  return ui::ChannelTitle(channel, celsius);
}

std::string AlarmLevelsText(const DataSetRecord& channel, const ExportFormat& format) {
  std::string text = ExportColumnTitle(channel, format.celsius);
  const std::size_t width = CharacterCount(text);
  // A title of eight characters gets 22 spaces. Titles of 30 or more characters are not cut, and
  // the levels follow them at once.
  if (width < kAlarmTitleWidth) text.append(kAlarmTitleWidth - width, ' ');
  return text +
         ui::AlarmLevelSetting(channel, format.celsius, format.catalogue, format.userSensors);
}

storage::ExportTable BuildExportTable(std::span<const DataSetRecord* const> channels,
                                      const ExportFormat& format) {
  storage::ExportTable table;
  table.separator = format.separator;
  table.dateOrder = format.dateOrder;
  if (channels.empty()) return table;
  const DataSetRecord& first = *channels.front();
  table.start = first.startTime;
  table.interval = first.interval;
  if (first.positions) table.positions = *first.positions;
  // The comment and serial number come from the last channel, while the time base comes from the
  // first.
  table.comment = channels.back()->comment;
  table.serialNumber = channels.back()->serialNumber;

  table.columns.reserve(channels.size());
  for (const DataSetRecord* channel : channels) {
    ExportColumn column;
    const int type = channel->sensorType;
    column.title = ExportColumnTitle(*channel, format.celsius);
    column.alarmLevelsText = AlarmLevelsText(*channel, format);
    if (channel->values) column.values = *channel->values;
    column.lowAlarm = channel->lowAlarm;
    column.highAlarm = channel->highAlarm;
    // Contacts and dew point do not mark alarms in their column.
    column.marksAlarms = !sensors::IsContactType(type) && type != st::kDewPoint;
    // Contacts are tested first, then temperatures, then humidity. Every other type uses the
    // external decimals.
    if (sensors::IsContactType(type)) {
      column.kind = ExportColumn::Kind::kContact;
      if (const sensors::CatalogueEntry* entry = CatalogueEntryOf(*channel, format)) {
        column.stateTexts = {entry->openText, entry->closeText};
      }
    } else if (sensors::IsTemperatureDataSet(type)) {
      column.decimals = format.temperatureDecimals;
      column.fahrenheit = !format.celsius;
    } else if (type == st::kHumidity) {
      column.decimals = format.humidityDecimals;
    } else {
      column.decimals = format.externalDecimals;
    }
    table.columns.push_back(std::move(column));
  }
  return table;
}

}  // namespace orv::doc
