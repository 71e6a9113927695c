#pragma once

#include <cstdint>
#include <optional>

namespace orv::sensors {

// The arithmetic behind the calibration dialog's buttons, free of any dialog.

// A humidity value snapped to what the logger can hold, and the logger's code for it:
// tenths of a percent from firmware 10, halves below.
struct HumiditySnap {
  double value = 0.0;
  int code = 0;
};
[[nodiscard]] HumiditySnap SnapHumidity(double value, double firmwareVersion);

// Where a two-point calibration of this sensor is kept.
enum class CalibrationRoute {
  kLoggerBytes,  // a gain and an offset byte computed here and sent to the logger
  kRhFourPoint,  // the four humidity codes sent; the logger fits itself
  kStore,        // the program's store corrects the readings
};
[[nodiscard]] CalibrationRoute RouteFor(std::uint8_t type, double firmwareVersion,
                                        bool firstGenerationStatus);

// Humidity loggers of 7.2 and later keep gain and offset bytes, except 10 up to 13, which
// take four calibration points.
[[nodiscard]] bool HumidityUsesCalibrationBytes(double firmwareVersion);

// Logger command types that carry calibration bytes (gain byte first).
namespace calibration_command {
inline constexpr int kRhDefaults = 10;
inline constexpr int kRhValues = 17;
inline constexpr int kInternalTemperature = 33;
inline constexpr int kExternalTemperature = 34;
inline constexpr int kRhPairNew = 35;  // firmware 10 and later
inline constexpr int kRhPair = 36;     // firmware below 10
}  // namespace calibration_command

// The command type that carries the bytes of this sensor (2, 1 or 4); 0 for others.
[[nodiscard]] int CalibrationBytesCommand(std::uint8_t type, double firmwareVersion);

// A gain byte 128 is a gain of 1.
inline constexpr int kNeutralGainByte = 128;

// New gain and offset bytes, rounded half away from zero. The bytes that go out are the low
// eight bits, as the logger's fields hold them.
struct CalibrationBytes {
  int gain = kNeutralGainByte;
  int offset = 0;
  [[nodiscard]] std::uint8_t GainByte() const { return static_cast<std::uint8_t>(gain & 0xFF); }
  [[nodiscard]] std::uint8_t OffsetByte() const { return static_cast<std::uint8_t>(offset & 0xFF); }
};

// Fits the logger's own correction from two rows (reference r, logger reading m), given the
// bytes it holds now. shift is 0 for humidity, 40 for the internal and 50 for the external
// temperature sensor (their codes count from -40 and -50 °C). Nothing when the two readings
// are equal or the present gain byte is 0.
[[nodiscard]] std::optional<CalibrationBytes> FitCalibrationBytes(double r1, double m1, double r2,
                                                                  double m2, int presentGain,
                                                                  int presentOffset, double shift);
// The temperature shift of FitCalibrationBytes for a sensor type.
[[nodiscard]] double CalibrationShift(std::uint8_t type);

// The store's correction from two rows: the type's gain is multiplied by gainFactor and
// offsetAdd is added to its offset.
struct StoreFit {
  double gainFactor = 1.0;
  double offsetAdd = 0.0;
};
// Rows of the temperature types (1, 4, 10, 11) are taken from °F first when fahrenheit; the
// resistance thermometers (10, 11) are then fitted on their resistances. Nothing when m1
// equals m2.
[[nodiscard]] std::optional<StoreFit> FitStoreCalibration(std::uint8_t type, double r1, double m1,
                                                          double r2, double m2, bool fahrenheit);

// Resistance of the 100-ohm platinum thermometer at t °C.
[[nodiscard]] double PlatinumResistance(double celsius);

}  // namespace orv::sensors
