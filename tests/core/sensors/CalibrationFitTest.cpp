/*
 * Tests the calibration math. SnapHumidity rounds humidity onto the code grid of the logger's
 * firmware. RouteFor and CalibrationBytesCommand decide whether a correction is written into
 * logger bytes or kept in the store. FitCalibrationBytes derives new gain and offset bytes from
 * two reference points. FitStoreCalibration fits a store gain and offset, first converting
 * Fahrenheit rows and, for platinum sensors, resistances.
 */
#include "sensors/CalibrationFit.h"

#include <gtest/gtest.h>

#include "sensors/SensorTypes.h"

namespace orv::sensors {
namespace {

namespace st = sensor_type;

TEST(SnapHumidity, FollowsTheLoggersResolution) {
  struct Case {
    double firmware;
    double in;
    double value;
    int code;
  };
  // Firmware 10 and 13 work in tenths: 45.36 gives 45.4 and code 454, capped at 100.0/1000 and
  // floored at 0. Firmware 9.9 works in half steps: 45.3 and the tie 45.25 snap to 45.5 (code 91),
  // and 45.2 snaps to 45.0 (code 90).
  const Case cases[] = {
      {10.0, 45.36, 45.4, 454}, {10.0, 100.2, 100.0, 1000}, {10.0, 99.96, 100.0, 1000},
      {10.0, -1.0, 0.0, 0},     {10.0, 0.04, 0.0, 0},       {13.0, 33.0, 33.0, 330},
      {9.9, 45.3, 45.5, 91},    {9.9, 45.2, 45.0, 90},      {9.9, 45.25, 45.5, 91},
      {9.9, 100.0, 100.0, 200}, {9.9, 0.0, 0.0, 0},
  };
  for (const Case& c : cases) {
    const HumiditySnap s = SnapHumidity(c.in, c.firmware);
    EXPECT_DOUBLE_EQ(s.value, c.value) << c.firmware << " " << c.in;
    EXPECT_EQ(s.code, c.code) << c.firmware << " " << c.in;
  }
}

TEST(RouteFor, ChoosesWhereTheCorrectionLives) {
  struct Case {
    std::uint8_t type;
    double firmware;
    bool firstGeneration;
    CalibrationRoute want;
  };
  using R = CalibrationRoute;
  // For humidity the route switches with firmware. First-generation 7.1 and 10.0 to 12.9 use the
  // four-point fit, while 7.2, 9.9 and 13.0 write logger bytes. Temperatures go to the logger from
  // 10.0, and pH and platinum always stay in the store.
  const Case cases[] = {
      {st::kHumidity, 7.1, true, R::kRhFourPoint},
      {st::kHumidity, 7.2, true, R::kLoggerBytes},
      {st::kHumidity, 9.9, false, R::kLoggerBytes},
      {st::kHumidity, 10.0, false, R::kRhFourPoint},
      {st::kHumidity, 12.9, false, R::kRhFourPoint},
      {st::kHumidity, 13.0, false, R::kLoggerBytes},
      {st::kInternalTemperature, 9.0, true, R::kStore},
      {st::kInternalTemperature, 10.0, false, R::kLoggerBytes},
      {st::kExternalTemperature, 10.0, false, R::kLoggerBytes},
      {st::kPh, 10.0, false, R::kStore},
      {st::kPt100Narrow, 10.0, false, R::kStore},
      {st::kPt100Wide, 6.0, true, R::kStore},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RouteFor(c.type, c.firmware, c.firstGeneration), c.want)
        << int(c.type) << " " << c.firmware;
  }
  // The humidity command number depends on firmware (36 at 9.9, 35 at 13.0), and each temperature
  // type has its own.
  EXPECT_EQ(CalibrationBytesCommand(st::kHumidity, 9.9), 36);
  EXPECT_EQ(CalibrationBytesCommand(st::kHumidity, 13.0), 35);
  EXPECT_EQ(CalibrationBytesCommand(st::kInternalTemperature, 13.0), 33);
  EXPECT_EQ(CalibrationBytesCommand(st::kExternalTemperature, 13.0), 34);
}

TEST(FitCalibrationBytes, FitsFromTheLoggersUncorrectedTenths) {
  // Expected bytes worked out by hand from the two-point fit in tenths (and checked with
  // python3): k * 128 and b, rounded half away from zero.
  struct Case {
    double r1, m1, r2, m2;
    int gain, offset;
    double shift;
    int wantGain, wantOffset;
  };
  // In the first row the reference span over the reading span is 43/39, so k*128 is 141.13. The
  // offset 330 - k*350 in tenths is -55.90, which rounds to -56.
  const Case cases[] = {
      {33, 35, 76, 74, 128, 0, 0, 141, -56},      // k*128 = 141.13, b = -55.90
      {0, 0.5, 30, 29.2, 130, -5, 40, 136, -29},  // 135.89, -28.65
      {-20, -19, 80, 81.5, 120, 3, 50, 119, -6},  // 119.40, -5.66
      {33, 33, 76, 76, 128, 0, 0, 128, 0},        // nothing to correct
  };
  for (const Case& c : cases) {
    const auto bytes = FitCalibrationBytes(c.r1, c.m1, c.r2, c.m2, c.gain, c.offset, c.shift);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->gain, c.wantGain) << c.r1 << " " << c.m1;
    EXPECT_EQ(bytes->offset, c.wantOffset) << c.r1 << " " << c.m1;
  }
  const auto negative = FitCalibrationBytes(33, 35, 76, 74, 128, 0, 0);
  // OffsetByte holds the signed offset in two's complement, so -56 becomes 256 - 56 = 200, which
  // is 0xC8.
  EXPECT_EQ(negative->OffsetByte(), 0xC8);  // -56 in the logger's byte
  // Equal readings give no slope, and a current gain of 0 cannot be undone, so both fits return no
  // value.
  EXPECT_FALSE(FitCalibrationBytes(33, 50, 76, 50, 128, 0, 0).has_value());
  EXPECT_FALSE(FitCalibrationBytes(33, 35, 76, 74, 0, 0, 0).has_value());
  // These shifts are what the last argument of FitCalibrationBytes takes for each type.
  EXPECT_DOUBLE_EQ(CalibrationShift(st::kInternalTemperature), 40.0);
  EXPECT_DOUBLE_EQ(CalibrationShift(st::kExternalTemperature), 50.0);
  EXPECT_DOUBLE_EQ(CalibrationShift(st::kHumidity), 0.0);
}

TEST(FitStoreCalibration, TwoPointFitOfTheStore) {
  // pH: references 7 and 4 against readings 6.8 and 4.1.
  const auto ph = FitStoreCalibration(st::kPh, 7.0, 6.8, 4.0, 4.1, false);
  ASSERT_TRUE(ph.has_value());
  // Gain is the reference span over the reading span, 3 / 2.7. The offset puts the line through
  // both points, since 6.8 * 3/2.7 - 0.5556 = 7.
  EXPECT_DOUBLE_EQ(ph->gainFactor, 3.0 / 2.7);
  EXPECT_NEAR(ph->offsetAdd, (6.8 * 4 - 4.1 * 7) / 2.7, 1e-12);

  // Equal readings of 5.0 leave no slope, so there is no fit.
  EXPECT_FALSE(FitStoreCalibration(st::kPh, 7.0, 5.0, 4.0, 5.0, false).has_value());

  // Fahrenheit rows of a table thermistor are taken back to °C first.
  const auto celsius = FitStoreCalibration(st::kInternalTemperature, 212, 32, 32, 212, false);
  EXPECT_DOUBLE_EQ(celsius->gainFactor, -1.0);
  EXPECT_DOUBLE_EQ(celsius->offsetAdd, 244.0);
  // With the Fahrenheit flag, 212 and 32 become 100 and 0 °C. The swapped pair keeps gain -1, but
  // the offset drops from 244 to about 100.
  const auto fahrenheit = FitStoreCalibration(st::kInternalTemperature, 212, 32, 32, 212, true);
  EXPECT_DOUBLE_EQ(fahrenheit->gainFactor, -1.0);
  EXPECT_NEAR(fahrenheit->offsetAdd, 99.99999, 1e-9);
  // pH is never a temperature.
  EXPECT_DOUBLE_EQ(FitStoreCalibration(st::kPh, 212, 32, 32, 212, true)->offsetAdd, 244.0);

  // Resistance thermometers are fitted on R(t) = 100 + 0.39083 t - 0.00005775 t^2
  // (values from python3 in double precision).
  const auto pt = FitStoreCalibration(st::kPt100Narrow, 1.0, 0.0, 10.0, 9.0, false);
  EXPECT_NEAR(pt->gainFactor, 0.9997040815607571, 1e-12);
  EXPECT_NEAR(pt->offsetAdd, 0.4203640939240374, 1e-9);
  // 100 + 0.39083 * 100 - 0.00005775 * 10000 = 100 + 39.083 - 0.5775 = 138.5055.
  EXPECT_NEAR(PlatinumResistance(100.0), 138.5055, 1e-9);
  // Resistance thermometer rows in °F are taken back to °C before the resistances.
  const auto ptF = FitStoreCalibration(st::kPt100Narrow, 33.8, 32.0, 50.0, 48.2, true);
  EXPECT_NEAR(ptF->gainFactor, 0.9997040815607571, 1e-5);
  EXPECT_NEAR(ptF->offsetAdd, 0.4203640939240374, 1e-3);
}

}  // namespace
}  // namespace orv::sensors
