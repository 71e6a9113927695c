/*
 * Holds the state of the calibration dialog: a sensor list built once, the chosen index, four text
 * fields and the humidity codes last snapped from them, with references to the calibration store,
 * the prompt and the file system. Selecting a sensor refills the fields, either from two fixed
 * humidity pairs or from the store's range for that type mapped through the logger record's gain
 * and offset. Calibrate asks for confirmation, reads the fields back as numbers and, by the route
 * chosen for type and firmware, either returns logger bytes or humidity codes to send, or folds a
 * fit into the stored coefficients and saves. Default and FactoryDefault reset the store or ask
 * the logger for neutral or factory values, and the caller acts on the returned Outcome.
 */
#include "ui/CalibrationDialogModel.h"

#include <charconv>
#include <cstddef>

#include "analysis/NumberFormat.h"
#include "sensors/CalibrationFit.h"
#include "sensors/DerivedValues.h"
#include "sensors/SensorTypes.h"

namespace orv::ui {
namespace st = sensors::sensor_type;

// Skips leading spaces and tabs and one '+' (from_chars rejects a plus sign), then reads the
// leading number and ignores what follows: " +12.5abc" gives 12.5, while "", "   " and "abc" give
// 0.
double ParseFieldNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0.0;
  if (text[i] == '+') ++i;
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
  return ec == std::errc() ? v : 0.0;
}

CalibrationDialogModel::CalibrationDialogModel(CalibrationLoggerFacts facts,
                                               sensors::CSensorCalibration& store,
                                               platform::Prompt& prompt, storage::FileSystem& fs)
    : facts_(std::move(facts)), store_(store), prompt_(prompt), fs_(fs) {
  // Index 0 must stay humidity, since the constructor selects it; the external temperature label
  // depends on the first-generation status, and the type bytes, not the labels, drive every later
  // rule.
  sensors_ = {
      {"Humidity", st::kHumidity},
      {"Internal Temperature", st::kInternalTemperature},
      {"pH 0 - 14pH", st::kPh},
      {facts_.firstGenerationStatus ? "Ext. Temp. -50 - 100°C" : "Ext. Temp. -50 - 110°C",
       st::kExternalTemperature},
      {"Ext. Temp. -10 - 10°C", st::kPt100Narrow},
      {"Ext. Temp. -100 - 120°C", st::kPt100Wide},
  };
  // Filling here means the fields always hold text from the start.
  Select(0);
}

// Looked up afresh on each call by the logger's serial number rather than kept, so every method
// works on the store's current record.
sensors::CSensorCalibration::Record& CalibrationDialogModel::Record() {
  return store_.RecordFor(facts_.serialNumber);
}

void CalibrationDialogModel::Select(int index) {
  // An out-of-range index is ignored: selection and fields stay as they were.
  if (index < 0 || index >= static_cast<int>(sensors_.size())) return;
  selected_ = index;
  Fill();
}

void CalibrationDialogModel::Fill() {
  const std::uint8_t type = selectedType();
  if (type == st::kHumidity) {
    // Humidity starts from two fixed pairs, and snapping each field also sets codes_, so the codes
    // match the fields before any typing.
    fields_ = {"33", "33", "76", "76"};
    for (int f = 0; f < 4; ++f) OnFieldFocus(static_cast<Field>(f));
    return;
  }
  // Logger fields show the ends of the stored range and reference fields show those ends through
  // the current correction: low 0, high 100, gain 1.02, offset -0.5 give 100.00 and 101.50 on the
  // second row, 0.00 and -0.50 on the first.
  const sensors::CSensorCalibration::TypeRange& range = store_.Range(type);
  const sensors::CSensorCalibration::Record& record = Record();
  const double gain = record.coefficients.gains[type];
  const double offset = record.coefficients.offsets[type];
  // The correction is applied in the stored unit first; only the displayed value is turned into
  // Fahrenheit, and only for temperature types.
  auto shown = [&](double celsiusOrValue) {
    const double v = facts_.fahrenheit && sensors::IsTemperatureType(type)
                         ? sensors::ToFahrenheit(celsiusOrValue)
                         : celsiusOrValue;
    return analysis::FormatFixed(v, 2);
  };
  fields_[kLogger2] = shown(range.high);
  fields_[kReference2] = shown(range.high * gain + offset);
  fields_[kLogger1] = shown(range.low);
  fields_[kReference1] = shown(range.low * gain + offset);
}

void CalibrationDialogModel::OnFieldFocus(Field field) {
  // Only humidity fields snap; other sensors keep whatever was typed.
  if (selectedType() != st::kHumidity) return;
  // The typed number is replaced by the snapped value, trimmed to at most two decimals, and its
  // code is stored under the same field index for the four-point send.
  const sensors::HumiditySnap snap =
      sensors::SnapHumidity(ParseFieldNumber(fields_[field]), facts_.firmwareVersion);
  fields_[field] = analysis::FormatTrimmedNumber(snap.value, 2);
  codes_[field] = snap.code;
}

double CalibrationDialogModel::FieldValue(Field field) const {
  return ParseFieldNumber(fields_[field]);
}

CalibrationDialogModel::Outcome CalibrationDialogModel::SaveStore() {
  Outcome out;
  // Set before the save result is known, because the in-memory record has already changed.
  out.storeChanged = true;
  out.saveStatus = store_.Save(fs_);
  // The readings use the new correction either way; only a saved one may be called updated.
  if (out.saveStatus.ok()) {
    (void)prompt_.ShowMessage(kUpdated, platform::MessageType::kOk);
  } else {
    (void)prompt_.ShowMessage(kNotSaved + out.saveStatus.ToString(), platform::MessageType::kOk);
  }
  return out;
}

CalibrationDialogModel::Outcome CalibrationDialogModel::Calibrate() {
  // Any answer but yes leaves store and logger untouched and returns an empty Outcome.
  if (prompt_.ShowMessage(kConfirm, platform::MessageType::kYesNo) !=
      platform::message_result::kYes) {
    return {};
  }
  const std::uint8_t type = selectedType();
  double r1 = FieldValue(kReference1);
  double m1 = FieldValue(kLogger1);
  double r2 = FieldValue(kReference2);
  double m2 = FieldValue(kLogger2);
  // Two equal logger values give no slope to fit, so nothing is sent or stored.
  if (m1 == m2) return {};
  const double fw = facts_.firmwareVersion;

  switch (sensors::RouteFor(type, fw, facts_.firstGenerationStatus)) {
    case sensors::CalibrationRoute::kLoggerBytes: {
      // Humidity starts from its own reported bytes; temperatures replace them below.
      int gain = facts_.humidityGainByte;
      int offset = facts_.humidityOffsetByte;
      if (type != st::kHumidity) {
        const bool internal = type == st::kInternalTemperature;
        gain = internal ? facts_.internalGainByte : facts_.externalGainByte;
        offset = internal ? facts_.internalOffsetByte : facts_.externalOffsetByte;
        // The logger's bytes work in °C tenths whatever unit the fields show.
        if (facts_.fahrenheit) {
          r1 = sensors::FromFahrenheit(r1);
          m1 = sensors::FromFahrenheit(m1);
          r2 = sensors::FromFahrenheit(r2);
          m2 = sensors::FromFahrenheit(m2);
        }
      }
      // The fit starts from the logger's current bytes; an empty result aborts with an empty
      // Outcome.
      const auto bytes = sensors::FitCalibrationBytes(r1, m1, r2, m2, gain, offset,
                                                      sensors::CalibrationShift(type));
      if (!bytes) return {};
      Outcome out;
      out.send = CalibrationSend{CalibrationSend::Kind::kCalibrationBytes,
                                 sensors::CalibrationBytesCommand(type, fw),
                                 {bytes->GainByte(), bytes->OffsetByte()},
                                 true,
                                 false};
      return out;
    }
    case sensors::CalibrationRoute::kRhFourPoint: {
      // Re-snaps all four fields so the codes sent match the current text even when a value was
      // typed without a focus change.
      for (int f = 0; f < 4; ++f) OnFieldFocus(static_cast<Field>(f));
      Outcome out;
      out.send = CalibrationSend{
          CalibrationSend::Kind::kRhFourPoint,
          0,
          {codes_[kLogger1], codes_[kLogger2], codes_[kReference1], codes_[kReference2]},
          true,
          true};
      return out;
    }
    case sensors::CalibrationRoute::kStore: {
      const auto fit = sensors::FitStoreCalibration(type, r1, m1, r2, m2, facts_.fahrenheit);
      if (!fit) return {};
      sensors::CalibrationCoefficients& c = Record().coefficients;
      // The fit is composed onto the existing correction, with gain multiplied and offset added,
      // rather than replacing it, and the result is narrowed to float.
      c.gains[type] = static_cast<float>(c.gains[type] * fit->gainFactor);
      c.offsets[type] = static_cast<float>(c.offsets[type] + fit->offsetAdd);
      return SaveStore();
    }
  }
  // Reached only for a route value outside the listed cases.
  return {};
}

CalibrationDialogModel::Outcome CalibrationDialogModel::Default() {
  const std::uint8_t type = selectedType();
  const double fw = facts_.firmwareVersion;
  Outcome out;
  if (type == st::kHumidity) {
    CalibrationSend send;
    // Firmware below 7.2 gets the humidity defaults command with no values; later firmware gets
    // the bytes command with a neutral gain byte and zero offset, keeping the default kind
    // kCalibrationBytes.
    if (fw < 7.2) {
      send.kind = CalibrationSend::Kind::kRhDefaults;
      send.commandType = sensors::calibration_command::kRhDefaults;
    } else {
      send.commandType = sensors::CalibrationBytesCommand(type, fw);
      send.values = {sensors::kNeutralGainByte, 0};
    }
    // Humidity defaults go without the run command but restart the queue afterwards; the store is
    // not touched on this branch.
    send.runCommand = false;
    send.restartQueue = true;
    out.send = send;
  } else {
    // Other sensors go back to gain 1, offset 0 and the default range, and the store is saved;
    // unlike SaveStore, only a failure is reported.
    sensors::CalibrationCoefficients& c = Record().coefficients;
    c.gains[type] = 1.0F;
    c.offsets[type] = 0.0F;
    store_.ResetRange(type);
    out.storeChanged = true;
    out.saveStatus = store_.Save(fs_);
    if (!out.saveStatus.ok()) {
      (void)prompt_.ShowMessage(kNotSaved + out.saveStatus.ToString(), platform::MessageType::kOk);
    }
    // Internal and external temperature on loggers not of the first generation also get neutral
    // bytes sent, so their own correction is cleared too.
    if ((type == st::kInternalTemperature || type == st::kExternalTemperature) &&
        !facts_.firstGenerationStatus) {
      out.send = CalibrationSend{CalibrationSend::Kind::kCalibrationBytes,
                                 sensors::CalibrationBytesCommand(type, fw),
                                 {sensors::kNeutralGainByte, 0},
                                 true,
                                 false};
    }
  }
  // Refills the fields so they show the reset correction, or the humidity presets again.
  Fill();
  return out;
}

CalibrationDialogModel::Outcome CalibrationDialogModel::FactoryDefault() {
  // No message is shown; the Outcome has no send and no store change.
  if (!facts_.factoryHumidity) return {};  // nothing was recorded for this logger
  const auto [first, second] = *facts_.factoryHumidity;
  const double fw = facts_.firmwareVersion;
  Outcome out;
  // Firmware below 7.2 takes the two factory values through the humidity values command, later
  // firmware through the humidity bytes command; the store and fields are left alone.
  if (fw < 7.2) {
    out.send = CalibrationSend{CalibrationSend::Kind::kRhValues,
                               sensors::calibration_command::kRhValues,
                               {first, second},
                               true,
                               false};
  } else {
    out.send = CalibrationSend{CalibrationSend::Kind::kCalibrationBytes,
                               sensors::CalibrationBytesCommand(st::kHumidity, fw),
                               {first, second},
                               true,
                               false};
  }
  return out;
}

}  // namespace orv::ui
