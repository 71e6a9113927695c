/*
 * Converts raw logger codes into physical values, and physical values such as alarm levels back
 * into raw codes. ConvertRaw picks a path from the eight-bit flag that SetCoding copies out of the
 * device coding. The eight-bit path uses thermistor tables and fixed scales. The ten-bit path uses
 * piecewise temperature lines, the catalogue's linear coefficients, and the logger-defined or user
 * lines. EncodeValue runs the other way: for catalogue types it inverts the line to get a first
 * guess, then NearestRaw checks that guess and its two neighbours through ConvertRaw. The setters
 * must run before conversions reflect a new device.
 */
#include "sensors/SensorConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "sensors/ConversionTables.h"

namespace orv::sensors {
namespace st = sensor_type;

namespace {

struct Range {
  double low;
  double high;
};

// Ten-bit clamps of the linear types 6 to 14 (pH is handled apart).
constexpr Range kTenBitRange[kCatalogueSize] = {
    {0, 0},    {0, 0},  {0, 0},    {0, 0},      {0, 0},  {0, 0},  {0, 20}, {0, 10},
    {0, 5000}, {1, 14}, {-10, 10}, {-100, 120}, {0, 20}, {-5, 5}, {0, 6},
};

// Converts toward zero. A value with no integer (NaN, infinity) fails, which the encoder turns
// into raw code 0, as it does for any failed encoding; huge values saturate.
bool Truncate(double x, std::int64_t& out) {
  // NaN and both infinities fail here, so the callers return raw code 0.
  if (!std::isfinite(x)) return false;
  constexpr double kLimit = 2147483647.0;
  // Truncation goes toward zero and then saturates at the 32-bit limits: 3.9 gives 3, -3.9 gives
  // -3, and 1e12 gives 2147483647.
  out = static_cast<std::int64_t>(std::clamp(std::trunc(x), -kLimit - 1.0, kLimit));
  return true;
}

// Keeps bits 0 to 7, so a negative result such as -1 becomes 0xFF.
std::uint16_t LowByte(std::int64_t x) { return static_cast<std::uint16_t>(x & 0xFF); }
// Negative codes leave as 16-bit two's complement: -1 gives 0xFFFF.
std::uint16_t Low16(std::int64_t x) { return static_cast<std::uint16_t>(x & 0xFFFF); }

float ToFloat(double x) { return static_cast<float>(x); }

}  // namespace

// In mode -1 the threshold is strict: 131 reads 1 and 130 reads 0. In mode 0 only raw 0 means no
// alarm. Every other mode behaves like mode 1, where only 255 means no alarm.
float ContactValue(int raw, int contactMode) {
  if (contactMode == -1) return raw > 130 ? 1.0F : 0.0F;
  if (contactMode == 0) return raw == 0 ? -1.0F : 0.0F;
  return raw == 255 ? -1.0F : 1.0F;
}

// The members keep the pointers that the table functions return. SetCoding runs last, so the two
// cached flags match the default coding.
SensorConverter::SensorConverter()
    : internalTable_(InternalTemperatureTable()), externalTable_(ExternalTemperatureTable()) {
  SetCatalogue(BuildSensorCatalogue(6));
  SetCoding(DeviceCoding{});
}

void SensorConverter::SetCoding(const DeviceCoding& coding) {
  coding_ = coding;
  // The conversions read these copies, and they change only here, so they always match coding_.
  eightBit_ = coding.EightBit();
  linearThermistor_ = coding.LinearThermistor();
}

void SensorConverter::SetCatalogue(const SensorCatalogue& catalogue) {
  // Entry i holds the coefficients of type code i, which is the index ConvertTenBit and
  // EncodeByCatalogue use.
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    catalogueOffset_[i] = catalogue[i].offset;
    catalogueGain_[i] = catalogue[i].gain;
  }
}

float SensorConverter::ConvertRaw(std::uint8_t type, std::int16_t raw, int contactMode) const {
  return eightBit_ ? ConvertEightBit(type, raw, contactMode)
                   : ConvertTenBit(type, raw, contactMode);
}

float SensorConverter::ConvertEightBit(std::uint8_t type, int raw, int contactMode) const {
  // Eight-bit coding carries one byte per reading; anything else would index past the tables.
  const int r = std::clamp(raw, 0, 255);
  // Types past the catalogue get gain 1 and offset 0. None of those types reaches a branch that
  // uses g or o.
  const float g = type < kCatalogueSize ? calibration_.gains[type] : 1.0F;
  const float o = type < kCatalogueSize ? calibration_.offsets[type] : 0.0F;
  switch (type) {
    case st::kInternalTemperature: {
      // Looks up the table entry at the clamped code, then applies the store's calibration.
      if (!linearThermistor_) return g * internalTable_[r] + o;
      const int limited = std::min(r, 240);
      const int q = limited / 3;
      const int m = limited % 3;
      // Every three codes is one degree below 50. For example, r=100 gives q=33 and m=1, so
      // 50-33.33 = 16.67 with g=1 and o=0. Codes above 240 all read as -30.
      return 50.0F - g * (static_cast<float>(q) + 0.33F * static_cast<float>(m)) + o;
    }
    case st::kHumidity: {
      const float v = static_cast<float>(r) * 0.5F;
      // Half-percent steps: code 198 gives 99.0, which is reported as 100.
      return v >= 99.0F ? 100.0F : v;
    }
    case st::kExternalTemperature:
      return g * externalTable_[r] + o;
    case st::kExternalContact:
      return ContactValue(r, contactMode);
    case st::kCurrent:
      // 0.1 per count, so code 200 gives 20 and anything higher stays at 20.
      return std::clamp(static_cast<float>(r) * 0.1F, 0.0F, 20.0F);
    case st::kVoltage10:
      return std::clamp(static_cast<float>(r) * 0.05F, 0.0F, 10.0F);
    case st::kLight:
      return std::clamp(static_cast<float>(r) * 25.0F, 0.0F, 5000.0F);
    case st::kPh: {
      // Codes 40 to 160 span the pH scale: 160 gives 120 × 0.11666667, which is about 14.0.
      const int limited = std::clamp(r, 40, 160);
      return static_cast<float>(limited - 40) * 0.11666667F * g + o;
    }
    case st::kPt100Narrow:
    case st::kPt100Wide:
      return ConvertPlatinum(type, r);
    default:
      return 0.0F;  // 0, 3 and every type eight-bit coding does not carry
  }
}

float SensorConverter::ConvertPlatinum(std::uint8_t type, int raw) const {
  // A 100-ohm platinum resistance thermometer behind the logger's bridge, solved with the
  // Callendar-Van Dusen equation above 0 °C. Single precision throughout, as the loggers'
  // characterisation was done.
  const bool narrow = type == st::kPt100Narrow;
  const float k1 = narrow ? 17.087278F : 0.25735027F;
  const float k2 = narrow ? 5.575134F : 55.563148F;
  const float resistance = (static_cast<float>(raw) * 0.0165F + k1) * k2 - 4.0F;
  const float linear = (resistance * 0.01F - 1.0F) * 255.86574F;
  // s yields two candidate roots, t1 and t2.
  const float s = std::sqrt(1.527480889e-5F - (1.0F - resistance * 0.01F) * (-2.31e-6F));
  const float t1 = (-0.0039083F - s) * (-865800.875F);
  const float t2 = (s - 0.0039083F) * (-865800.875F);
  // Of the two roots, the one nearer the straight-line estimate is kept.
  float value = std::fabs(t1 - linear) < std::fabs(t2 - linear) ? t1 : t2;
  // Calibration is applied to the solved temperature, and the result is then clamped to the type's
  // range.
  value = value * calibration_.gains[type] + calibration_.offsets[type];
  return narrow ? std::clamp(value, -10.0F, 10.0F) : std::clamp(value, -100.0F, 120.0F);
}

float SensorConverter::ConvertTenBit(std::uint8_t type, int r, int contactMode) const {
  switch (type) {
    case st::kInternalTemperature:
      // Steps of 0.2 below code 100 and above 800, and 0.1 between them. For example, 450 gives
      // (350 × 0.1) - 20 = 15.0.
      if (r <= 100) return ToFloat(r * 0.2 - 40.0);
      if (r <= 800) return ToFloat((r - 100) * 0.1 - 20.0);
      return ToFloat((r - 800) * 0.2 + 50.0);
    case st::kHumidity:
      // Negative codes read 0. There is no upper clamp, so 1000 gives 100.0.
      return r < 0 ? 0.0F : ToFloat(r * 0.1);
    case st::kExternalTemperature:
      // Code 0 is -50, 250 is 0 and 650 is 40. Full scale 883 gives 233 × 0.2 + 40 = 86.6.
      if (r <= 250) return ToFloat(r * 0.2 - 50.0);
      if (r <= 650) return ToFloat((r - 250) * 0.1);
      return ToFloat((r - 650) * 0.2 + 40.0);
    case st::kExternalContact:
      return ContactValue(r, contactMode);
    case st::kCurrent:
    case st::kVoltage10:
    case st::kLight:
    case st::kPh:
    case st::kPt100Narrow:
    case st::kPt100Wide:
    case st::kConductivity:
    case st::kVoltage5:
    case st::kDistance: {
      // Applies the catalogue line, then clamps to the type's row of kTenBitRange. For example,
      // type 7 never leaves 0 to 10.
      const double v = r * catalogueGain_[type] + catalogueOffset_[type];
      return ToFloat(std::clamp(v, kTenBitRange[type].low, kTenBitRange[type].high));
    }
    case st::kLoggerDefined:
      // The logger-defined line has no clamp.
      return ToFloat(r * loggerLine_.gain + loggerLine_.offset);
    default:
      if (IsUserDefinedType(type)) {
        // Type 200 uses slot 0 and type 214 uses slot 14. An undefined slot reads 0.
        const UserSensorLine& line = userLines_[type - st::kFirstUserDefined];
        return line.defined ? ToFloat(r * line.gain + line.offset) : 0.0F;
      }
      return 0.0F;
  }
}

int SensorConverter::NearestRaw(std::uint8_t type, double value, int guess) const {
  // Raw codes are 16-bit; keep the guess and both neighbours inside that range.
  guess = std::clamp(guess, -32767, 32766);
  auto error = [&](int code) {
    // Decodes with contact mode -1 and the current coding, so the code chosen is the one that
    // reads back nearest.
    return std::fabs(value - ConvertRaw(type, static_cast<std::int16_t>(code), -1));
  };
  const double e0 = error(guess);
  const double e1 = error(guess + 1);
  const double e2 = error(guess - 1);
  // Ties go to the guess first, then to guess+1 over guess-1.
  if (e0 <= e1 && e0 <= e2) return guess;
  if (e1 < e0 && e1 <= e2) return guess + 1;
  return guess - 1;
}

std::uint16_t SensorConverter::EncodeByCatalogue(std::uint8_t type, double value) const {
  std::int64_t guess = 0;
  // Inverts the catalogue line for a first guess. A zero gain makes the quotient non-finite, so
  // the result is code 0.
  if (!Truncate((value - catalogueOffset_[type]) / catalogueGain_[type], guess)) return 0;
  // The refinement absorbs the clamp and float rounding that ConvertRaw applies to the guess.
  return Low16(NearestRaw(type, value, static_cast<int>(guess)));
}

std::uint16_t SensorConverter::EncodeLine(double value, double offset, double gain) const {
  double x = (value - offset) / gain;
  if (std::isnan(x)) return 0;
  // Rounds half away from zero before truncating: 12.5 gives 13, and -0.3 gives -0.8, which the
  // clamp lifts to 0. An infinite quotient clamps to 0 or 883.
  x += x > 0 ? 0.5 : -0.5;
  x = std::clamp(x, 0.0, static_cast<double>(kTenBitExternalFullScale));
  return static_cast<std::uint16_t>(std::trunc(x));
}

std::uint16_t SensorConverter::EncodeValue(std::uint8_t type, double v) const {
  // OldFirmware selects one-byte fixed scales; otherwise the catalogue line is inverted.
  const bool old = coding_.OldFirmware();
  std::int64_t raw = 0;
  if (std::isnan(v)) return 0;
  switch (type) {
    case st::kInternalTemperature:
    case st::kExternalTemperature:
      return EncodeTemperature(v, type);
    case st::kHumidity:
      v = std::max(v, 0.0);
      if (old) {
        if (v >= 99.0) v = 100.0;
        // Half-percent codes: 45.3 gives 90.6, which truncates to 90.
        return Truncate(v * 2.0, raw) ? LowByte(raw) : 0;
      }
      if (v > 99.9) v = 100.0;
      // Tenths rounded: 45.36 gives 454.1, which truncates to 454.
      return Truncate(v * 10.0 + 0.5, raw) ? Low16(raw) : 0;
    case st::kExternalContact:
      // Any nonzero value codes as 255.
      return v == 0.0 ? 0 : 255;
    case st::kCurrent:
      v = std::clamp(v, 0.0, 20.0);
      if (old) return Truncate(v * 10.0, raw) ? LowByte(raw) : 0;
      return EncodeByCatalogue(type, v);
    case st::kVoltage10:
      v = std::clamp(v, 0.0, 10.0);
      if (old) return Truncate(v * 20.0, raw) ? LowByte(raw) : 0;
      return EncodeByCatalogue(type, v);
    case st::kLight:
      v = std::clamp(v, 0.0, 5000.0);
      // 25 per count: 5000 gives code 200, the inverse of the eight-bit decoding.
      if (old) return Truncate(v * 0.04, raw) ? LowByte(raw) : 0;
      return EncodeByCatalogue(type, v);
    case st::kPh:
    case st::kPt100Narrow:
    case st::kPt100Wide:
    case st::kConductivity: {
      // The store's correction is applied on reading, so it is undone before coding.
      const double u = (v - calibration_.offsets[type]) / calibration_.gains[type];
      // A zero calibration gain lands here and yields code 0.
      if (!std::isfinite(u)) return 0;
      if (type == st::kPh) {
        const double c = std::clamp(u, 0.0, 14.0);
        // The inverse of the eight-bit pH decoding: 0 gives 40, and 14 gives 160.5, which
        // truncates to 160.
        if (old) return Truncate(c * 8.571428571428571 + 40.5, raw) ? LowByte(raw) : 0;
        return EncodeByCatalogue(type, c);
      }
      if (type == st::kConductivity) return EncodeByCatalogue(type, std::clamp(u, 0.0, 20.0));
      const bool narrow = type == st::kPt100Narrow;
      if (old) {
        // Temperature becomes resistance by a quadratic. The next steps undo ConvertPlatinum's
        // bridge: +4 reverses its -4, the multipliers are 1/k2 and the constant is k1, and 60.606
        // is 1/0.0165.
        const double resistance = 100.0 + 0.39083 * u - 5.775e-5 * u * u;
        const double x = resistance + 4.0;
        const double y = narrow ? x * 0.17936789 - 17.087278 : x * 0.01799754 - 0.25735026;
        return Truncate(y * 60.60606060606061 + 0.5, raw) ? LowByte(raw) : 0;
      }
      return EncodeByCatalogue(type,
                               narrow ? std::clamp(u, -10.0, 10.0) : std::clamp(u, -100.0, 120.0));
    }
    case st::kVoltage5:
      return EncodeByCatalogue(type, std::clamp(v, -5.0, 5.0));
    case st::kDistance:
      return EncodeByCatalogue(type, std::clamp(v, 0.0, 6.0));
    case st::kLoggerDefined:
      return EncodeLine(v, loggerLine_.offset, loggerLine_.gain);
    default:
      if (IsUserDefinedType(type)) {
        const UserSensorLine& line = userLines_[type - st::kFirstUserDefined];
        // A defined user slot inverts its own line, clamped to the ten-bit external full scale.
        if (line.defined) return EncodeLine(v, line.offset, line.gain);
      }
      return 0;  // empty, cradle contact, undefined slots and unknown codes have no raw code
  }
}

// value is read and written. Only the table-based branch replaces it with what the chosen code
// stands for.
std::uint16_t SensorConverter::EncodeTemperature(double& value, std::uint8_t type) const {
  std::int64_t raw = 0;
  if (std::isnan(value)) return 0;
  if (coding_.OldFirmware()) {
    if (type == st::kInternalTemperature && linearThermistor_) {
      // The inverse of the linear thermistor decoding. The +0.1 guards truncation: 16.67 gives
      // 99.99, which the +0.1 lifts so it truncates to 100, not 99. Here value is left as given.
      if (!Truncate((50.0 - value) * 3.0 + 0.1, raw)) return 0;
      // One byte on the logger: warmer than 50 °C would otherwise wrap to a huge code.
      return static_cast<std::uint16_t>(std::clamp<std::int64_t>(raw, 0, 240));
    }
    if (type != st::kInternalTemperature && type != st::kExternalTemperature) return 0;
    const bool rising = type == st::kExternalTemperature;
    // The external table rises with the code and the internal table falls, so the comparisons flip
    // with rising.
    const float* table = rising ? externalTable_ : internalTable_;
    // The first entry is the end of the range on the side where the search starts.
    if (rising ? table[0] >= value : table[0] <= value) {
      // A value beyond the first entry snaps to code 0.
      value = table[0];
      return 0;
    }
    std::size_t i = 0;
    while (i < kTableSize - 1 && (rising ? table[i] < value : table[i] > value)) ++i;
    const double below = std::fabs(table[i - 1] - value);
    const double at = std::fabs(table[i] - value);
    // Of the two neighbouring entries the nearer wins, and a tie goes to the lower code.
    if (below <= at) --i;
    value = table[i];
    return static_cast<std::uint16_t>(i);
  }
  double v = value;
  double code = 0.0;
  if (type == st::kInternalTemperature) {
    v = std::clamp(v, -40.0, 80.0);
    // Inverts ConvertTenBit's pieces. For example, 15.0 °C gives 35 × 10 + 100 = 450, the code
    // that decodes to 15.0.
    code = v <= -20.0  ? (v + 40.0) * 5.0
           : v <= 50.0 ? (v + 20.0) * 10.0 + 100.0
                       : (v - 50.0) * 5.0 + 800.0;
  } else if (type == st::kExternalTemperature) {
    v = std::clamp(v, -50.0, 110.0);
    // For example, 20 °C external gives 20 × 10 + 250 = 450.
    code = v <= 0.0 ? (v + 50.0) * 5.0 : v <= 40.0 ? v * 10.0 + 250.0 : (v - 40.0) * 5.0 + 650.0;
  } else {
    return 0;
  }
  if (!Truncate(code, raw)) return 0;
  // Refines against the clamped value; in this branch value itself is left unchanged.
  return Low16(NearestRaw(type, v, static_cast<int>(raw)));
}

}  // namespace orv::sensors
