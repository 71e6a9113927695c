/*
 * Keeps the latest logger and cradle status records and turns their raw fields into values. Each
 * Take call decodes a frame into its record, then refreshes conversion state in a fixed order:
 * catalogue from the firmware version, calibration by serial number, then device coding. Only
 * after that are the channels and alarm limits converted. converter_ follows the logger;
 * cradleConverter_ is copied from it after each cradle frame and recoded by the cradle's own
 * flags. The user sensors' conversion lines reach the converter only through SetSources, so a
 * changed store needs a new SetSources call.
 */
#include "link/DeviceStatus.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace orv::link {
namespace {

namespace st = sensors::sensor_type;

// Used for the case-insensitive sort of sensor names. The cast to unsigned char keeps tolower
// defined for bytes above 127.
std::string Lowered(const std::string& text) {
  std::string out = text;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Absolute values are compared, so coefficients that differ only in sign count as equal within
// 1e-7.
bool NearMagnitude(double a, double b) { return std::fabs(std::fabs(a) - std::fabs(b)) < 1e-7; }

}  // namespace

// Builds the version-6 catalogue so the converter has one before any status arrives.
DeviceStatus::DeviceStatus() { UseFirmware(6.0); }

void DeviceStatus::SetSources(const SensorSources& sources) {
  sources_ = sources;
  if (sources_.userSensors != nullptr) {
    converter_.SetUserSensors(sources_.userSensors->ConversionLines());
  }
  // The calibration for the current serial is looked up again in the new store.
  LookUpCalibration();
}

void DeviceStatus::ResetLoggerStatus() {
  // The catalogue and converters are left as they are; the next logger status rebuilds whatever
  // differs.
  logger_ = {};
  loggerPresent_ = false;
}

void DeviceStatus::UseFirmware(double version) {
  // The catalogue's external temperature texts follow the integer part of the version.
  const double integral = std::floor(version);
  // Only the integer part selects a catalogue, so 7.2 and 7.9 share one and no rebuild is needed
  // between them. catalogueVersion_ starts at -1, so the first call always builds.
  if (integral == catalogueVersion_) return;
  catalogueVersion_ = integral;
  catalogue_ = sensors::BuildSensorCatalogue(static_cast<int>(integral));
  converter_.SetCatalogue(catalogue_);
}

void DeviceStatus::LookUpCalibration() {
  // Without a store, the no-slot index turns user mapping off and the converter keeps whatever
  // calibration it had.
  if (sources_.calibration == nullptr) {
    logger_.userSensorIndex = sensors::kNoUserSlot;
    return;
  }
  const auto& record = sources_.calibration->RecordFor(logger_.serialNumber);
  converter_.SetCalibration(record.coefficients);
  // The record's flag byte serves as the user-sensor slot index.
  logger_.userSensorIndex = record.flagByte;
}

// Rebuilt from scratch from logger_ and cradle_ each time, so it must run after the status and
// calibration are up to date.
void DeviceStatus::UpdateCoding(bool receiverMode) {
  sensors::DeviceCoding coding;
  coding.firmwareVersion = logger_.firmwareVersion;
  coding.receiverMode = receiverMode;
  coding.receiverTenBit = cradle_.tenBit;
  coding.receiverLinearThermistor = cradle_.linearThermistor;
  coding.firstGenerationStatus = loggerPresent_ && logger_.oldLayout;
  // The 1e-9 lets a firmware value stored just under 7.2 still count as 7.2.
  coding.firstGenerationLinearThermistor =
      coding.firstGenerationStatus && logger_.firmwareVersion >= 7.2 - 1e-9;
  converter_.SetCoding(coding);
  converter_.SetLoggerDefined(
      {logger_.definition.Coefficient1(), logger_.definition.Coefficient2()});
}

sensors::CSensorCalibration::TypeRange DeviceStatus::Range(std::uint8_t type) const {
  // Types outside the catalogue get a default-constructed range.
  if (type >= sensors::kCatalogueSize) return {};
  return sources_.calibration != nullptr ? sources_.calibration->Range(type)
                                         : sensors::CSensorCalibration::DefaultRange(type);
}

// Old loggers report no low limits: the low end of the sensor's range stands in for them.
std::uint16_t DeviceStatus::DefaultLowRaw(std::uint8_t type) const {
  if (type >= sensors::kCatalogueSize) return 0;
  // The range's low end is encoded back into a raw code with the current converter, so it converts
  // back to that same value.
  return converter_.EncodeValue(type, Range(type).low);
}

bool DeviceStatus::UserMappingApplies(std::uint8_t externalType) const {
  // All four conditions must hold: user sensors exist, the slot index is in range, the external
  // type is not the logger-defined one, and the slot is defined.
  return sources_.userSensors != nullptr && logger_.userSensorIndex < sensors::kUserSlotCount &&
         externalType != st::kLoggerDefined &&
         sources_.userSensors->IsDefined(logger_.userSensorIndex);
}

Limits DeviceStatus::ConvertLimits(const RawLimits& raw, std::uint8_t externalType,
                                   const sensors::SensorConverter& converter,
                                   bool humidityFitted) const {
  // The converter is a parameter so that cradle limits can use cradleConverter_ while logger
  // limits use converter_.
  const auto value = [&](std::uint8_t type, std::uint16_t code, int mode) {
    return static_cast<double>(converter.ConvertRaw(type, static_cast<std::int16_t>(code), mode));
  };
  Limits out;
  out[kExternalHigh] = value(externalType, raw[kExternalHigh], 1);
  out[kExternalLow] = value(externalType, raw[kExternalLow], 0);
  out[kTemperatureHigh] = value(st::kInternalTemperature, raw[kTemperatureHigh], -1);
  out[kTemperatureLow] = value(st::kInternalTemperature, raw[kTemperatureLow], -1);
  // Without a humidity sensor the pair becomes the full 0-100 span instead of converted codes.
  out[kHumidityHigh] = humidityFitted ? value(st::kHumidity, raw[kHumidityHigh], -1) : 100.0;
  out[kHumidityLow] = humidityFitted ? value(st::kHumidity, raw[kHumidityLow], -1) : 0.0;
  // Only the external pair is mapped through the user sensor, and only after its base conversion.
  if (UserMappingApplies(externalType)) {
    for (int i : {kExternalHigh, kExternalLow}) {
      out[static_cast<std::size_t>(i)] = sources_.userSensors->MapBaseValue(
          logger_.userSensorIndex, out[static_cast<std::size_t>(i)]);
    }
  }
  return out;
}

bool DeviceStatus::TakeLoggerStatus(std::uint8_t type, std::span<const std::uint8_t> body,
                                    bool receiverMode) {
  // Captured before decoding overwrites the record.
  const std::uint32_t oldSerial = logger_.serialNumber;
  // Types below 0x20 are the short layouts, 49 or 61 bytes; the rest use the long one.
  if (type < 0x20) {
    DecodeShortStatus(type, body, logger_);
  } else {
    DecodeLongStatus(type, body, logger_);
  }
  loggerPresent_ = true;
  // Order matters: the catalogue must match the new firmware, the calibration the new serial, and
  // the coding both, before channels and limits are converted.
  UseFirmware(logger_.firmwareVersion);
  const bool serialChanged = logger_.serialNumber != oldSerial;
  LookUpCalibration();
  UpdateCoding(receiverMode);

  // Only protocol-ten loggers are matched against the catalogue. A non-ten logger passes 0 here,
  // which DecodeSensorByte receives as the identified type.
  const std::uint8_t identified =
      logger_.ProtocolTen() ? IdentifyExternalType(logger_.definition, true) : std::uint8_t{0};
  logger_.channels = DecodeSensorByte(logger_.sensorByte, logger_.ProtocolTen(),
                                      logger_.humidityFitted, identified);
  // 49 is the body length of types below 0x10, the layout without low limits.
  if (body.size() == 49) {
    logger_.alarmLimitsRaw[kExternalLow] = DefaultLowRaw(logger_.channels.externalType);
    logger_.alarmLimitsRaw[kTemperatureLow] = DefaultLowRaw(st::kInternalTemperature);
    logger_.alarmLimitsRaw[kHumidityLow] = DefaultLowRaw(st::kHumidity);
  }
  // Only the long layout leaves the humidity pair out when no humidity sensor is fitted.
  logger_.alarmLimits = ConvertLimits(logger_.alarmLimitsRaw, logger_.channels.externalType,
                                      converter_, logger_.humidityFitted || logger_.oldLayout);
  return serialChanged;
}

bool DeviceStatus::TakeCradleStatus(std::uint8_t type, int kind, std::span<const std::uint8_t> body,
                                    const analysis::DateTime& now, bool receiverMode) {
  if (kind < 4) {
    DecodeCradleShort(type, kind, body, now, cradle_);
  } else {
    DecodeCradleLong(type, body, now, cradle_);
  }
  cradlePresent_ = true;
  // An online frame names the logger it carries: its calibration converts the readings.
  bool serialChanged = false;
  // Subtype is the low nibble of the status type.
  if (cradle_.SubType() == 5) {
    serialChanged = logger_.serialNumber != cradle_.loggerSerial;
    logger_.serialNumber = cradle_.loggerSerial;
    LookUpCalibration();
  }
  UpdateCoding(receiverMode);

  // A cradle codes its readings as a receiver would: ten-bit or eight-bit by its own flag.
  cradleConverter_ = converter_;
  // Starting from the logger's coding keeps its other fields, such as the first-generation flags,
  // while the receiver fields take the cradle's values.
  sensors::DeviceCoding coding = converter_.coding();
  coding.firmwareVersion = cradle_.version;
  coding.receiverMode = true;
  coding.receiverTenBit = cradle_.tenBit;
  coding.receiverLinearThermistor = cradle_.linearThermistor;
  cradleConverter_.SetCoding(coding);
  // Without a definition, the cradle converter keeps the logger's coefficients copied from
  // converter_.
  if (cradle_.definitionPresent) {
    cradleConverter_.SetLoggerDefined(
        {cradle_.definition.Coefficient1(), cradle_.definition.Coefficient2()});
  }
  // version is set to 10 exactly when the ten-bit flag is set, so this follows that flag.
  const bool protocolTen = cradle_.version >= 10.0;
  // Eight-bit cradles, and cradles without a definition, take the logger-defined id as their
  // external type.
  const std::uint8_t identified = protocolTen && cradle_.definitionPresent
                                      ? IdentifyExternalType(cradle_.definition)
                                      : std::uint8_t{st::kLoggerDefined};
  // Cradle limits are always converted with humidity taken as fitted.
  cradle_.channels = DecodeSensorByte(cradle_.sensorByte, protocolTen, true, identified);
  cradle_.alarmLimits =
      ConvertLimits(cradle_.alarmLimitsRaw, cradle_.channels.externalType, cradleConverter_, true);
  return serialChanged;
}

void DeviceStatus::TakeRealTime(const int raw[3]) {
  // Real-time frames are converted with the logger's converter and external type, not the
  // cradle's, using ConvertRaw's default mode.
  const auto value = [&](std::uint8_t type, int code) {
    return static_cast<double>(converter_.ConvertRaw(type, static_cast<std::int16_t>(code)));
  };
  double external = value(logger_.channels.externalType, raw[0]);
  if (UserMappingApplies(logger_.channels.externalType)) {
    external = sources_.userSensors->MapBaseValue(logger_.userSensorIndex, external);
  }
  logger_.realTimeValues = {external, value(st::kInternalTemperature, raw[1]),
                            value(st::kHumidity, raw[2])};
}

std::uint8_t DeviceStatus::IdentifyExternalType(const SensorDefinitionBlock& definition,
                                                bool fromLoggerStatus) const {
  // Catalogue types 6-14 are tried in order and the first match wins, so the lower id is returned
  // when two entries are equal.
  for (std::uint8_t type = 6; type <= 14; ++type) {
    if (definition.MatchesCatalogue(catalogue_[type], fromLoggerStatus)) return type;
  }
  return st::kLoggerDefined;
}

std::string DeviceStatus::SensorName(std::uint8_t id) const {
  // Catalogue ids take their catalogue name, 199 takes the reported definition's name, and
  // user-defined ids map to slots offset by kFirstUserDefined. Any other id gets an empty string.
  if (id < sensors::kCatalogueSize) return catalogue_[id].displayName;
  if (id == st::kLoggerDefined) return logger_.definition.name;
  if (sensors::IsUserDefinedType(id) && sources_.userSensors != nullptr) {
    return sources_.userSensors->slot(static_cast<std::uint8_t>(id - st::kFirstUserDefined)).name;
  }
  return {};
}

std::vector<std::uint8_t> DeviceStatus::BuildSensorList() const {
  const bool ten = logger_.ProtocolTen();
  std::vector<std::uint8_t> ids;
  // Ten-protocol loggers offer catalogue ids up to 14, others up to 11.
  const int last = ten ? 14 : 11;
  for (int i = 0; i <= last; ++i) ids.push_back(static_cast<std::uint8_t>(i));
  const SensorDefinitionBlock& reported = logger_.definition;
  bool userMatched = false;
  if (sources_.userSensors != nullptr) {
    for (std::uint8_t k = 0; k < sensors::kUserSlotCount; ++k) {
      if (!sources_.userSensors->IsDefined(k)) continue;
      ids.push_back(static_cast<std::uint8_t>(st::kFirstUserDefined + k));
      // User slots are always listed, but only ten-protocol loggers compare them with the reported
      // definition.
      if (!ten) continue;
      const auto user = SensorDefinitionBlock::FromUserSensor(sources_.userSensors->slot(k));
      // Matches a one-line definition: no labels, same name, unit and display 1, and coefficients
      // that agree, coefficient 2 by magnitude only.
      const bool sameLine = reported.name == user.name && reported.unit == user.unit &&
                            reported.display1 == user.display1 &&
                            reported.Coefficient1Matches(user, true) &&
                            NearMagnitude(reported.Coefficient2(), user.Coefficient2()) &&
                            reported.label1.empty() && reported.label2.empty();
      // Matches a labelled definition: same labels, name, unit and display 2, with no coefficient
      // check.
      const bool sameLabels = reported.label1 == user.label1 && reported.label2 == user.label2 &&
                              reported.name == user.name && reported.unit == user.unit &&
                              reported.display2 == user.display2;
      userMatched = userMatched || sameLine || sameLabels;
    }
  }
  // The logger-defined entry is added only when the reported definition matches neither a user
  // slot nor a catalogue type and its name was not erased.
  if (ten && !userMatched && IdentifyExternalType(reported, true) == st::kLoggerDefined &&
      !reported.erasedName) {
    ids.push_back(st::kLoggerDefined);
  }
  std::vector<std::pair<std::string, std::uint8_t>> named;
  // Sorting starts at index 1, so id 0 stays first; stable_sort keeps equal names in id order.
  for (std::size_t i = 1; i < ids.size(); ++i)
    named.emplace_back(Lowered(SensorName(ids[i])), ids[i]);
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The sorted ids are written back into positions 1 onward.
  for (std::size_t i = 0; i < named.size(); ++i) ids[i + 1] = named[i].second;
  return ids;
}

}  // namespace orv::link
