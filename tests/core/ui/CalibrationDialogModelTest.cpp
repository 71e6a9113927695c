/*
 * Checks CalibrationDialogModel, which lists a logger's calibratable sensors and fills four fields
 * for the selected one: a reference and a logger reading for a low row and a high row. Calibrate,
 * Default and FactoryDefault each return an Outcome. Depending on sensor, firmware and generation,
 * that Outcome either changes the on-disk CSensorCalibration store for the logger's serial number
 * and reports the save status, or carries a CalibrationSend of values for the logger to apply.
 * Tests build each model from the shared facts_ through Make and queue confirmation answers on
 * prompt_ before each Calibrate.
 */
#include "ui/CalibrationDialogModel.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/ScriptedPrompt.h"
#include "sensors/SensorTypes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::ui {
namespace {

namespace st = sensors::sensor_type;
using platform::message_result::kNo;
using platform::message_result::kYes;
using Kind = CalibrationSend::Kind;
using M = CalibrationDialogModel;

// Holds the temporary directory, store, prompt and logger facts shared by every model in one test,
// so saves land in a per-test temporary file.
class CalibrationDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.SetPath(dir_.File(sensors::CSensorCalibration::kFileName));
    // The store keys records by this serial, so tests seed and read it through RecordFor(4711).
    facts_.serialNumber = 4711;
  }

  // Overwrites these three facts on each call, and they stay set for any later Make; other facts
  // keep whatever the test assigned.
  M Make(double firmware, bool firstGeneration = false, bool fahrenheit = false) {
    facts_.firmwareVersion = firmware;
    facts_.firstGenerationStatus = firstGeneration;
    facts_.fahrenheit = fahrenheit;
    return M(facts_, store_, prompt_);
  }
  // Returns -1 when the type is absent from the list.
  static int IndexOf(const M& m, std::uint8_t type) {
    for (std::size_t i = 0; i < m.sensors().size(); ++i) {
      if (m.sensors()[i].type == type) return static_cast<int>(i);
    }
    return -1;
  }
  // Fills the low row, then the high row, each as reference then logger value.
  static void SetRows(M& m, const char* r1, const char* m1, const char* r2, const char* m2) {
    m.SetField(M::kReference1, r1);
    m.SetField(M::kLogger1, m1);
    m.SetField(M::kReference2, r2);
    m.SetField(M::kLogger2, m2);
  }

  orv::test::TempDir dir_;
  sensors::CSensorCalibration store_;
  platform::ScriptedPrompt prompt_;
  CalibrationLoggerFacts facts_;
};

TEST_F(CalibrationDialogTest, SensorListAndHowFieldsAreFilled) {
  M m = Make(10.0);
  const std::vector<std::pair<std::string, std::uint8_t>> want = {{"Humidity", 2},
                                                                  {"Internal Temperature", 1},
                                                                  {"pH 0 - 14pH", 9},
                                                                  {"Ext. Temp. -50 - 110°C", 4},
                                                                  {"Ext. Temp. -10 - 10°C", 10},
                                                                  {"Ext. Temp. -100 - 120°C", 11}};
  ASSERT_EQ(m.sensors().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(m.sensors()[i].text, want[i].first);
    EXPECT_EQ(m.sensors()[i].type, want[i].second);
  }
  // A first-generation logger at firmware 9 shows a narrower external temperature range in the
  // fourth entry.
  EXPECT_EQ(Make(9.0, true).sensors()[3].text, "Ext. Temp. -50 - 100°C");

  EXPECT_EQ(m.selected(), 0);
  // Humidity is selected first. Its codes are the field value times 10 from firmware 10 on (33
  // gives 330) and times 2 at firmware 9 (33 gives 66).
  EXPECT_EQ(m.fields(), (std::array<std::string, 4>{"33", "33", "76", "76"}));
  EXPECT_EQ(m.humidityCodes(), (std::array<int, 4>{330, 330, 760, 760}));
  EXPECT_EQ(Make(9.0).humidityCodes(), (std::array<int, 4>{66, 66, 152, 152}));

  // The store is seeded after the model is built, and the fields below show that Select reads it
  // then. Each reference is gain times logger value plus offset, so 0 gives 0.50 and 14 gives 2 ×
  // 14 + 0.5 = 28.50.
  sensors::CalibrationCoefficients& c = store_.RecordFor(4711).coefficients;
  c.gains[st::kPh] = 2.0F;
  c.offsets[st::kPh] = 0.5F;
  m.Select(IndexOf(m, st::kPh));
  // Rows: reference, logger value; low end first.
  EXPECT_EQ(m.fields(), (std::array<std::string, 4>{"0.50", "0.00", "28.50", "14.00"}));

  M f = Make(10.0, false, true);
  f.Select(IndexOf(f, st::kInternalTemperature));
  // Internal temperature fields appear in °F when the facts ask for it: -22 and 122 °F are -30 and
  // 50 °C.
  EXPECT_EQ(f.fields(), (std::array<std::string, 4>{"-22.00", "-22.00", "122.00", "122.00"}));
  f.Select(IndexOf(f, st::kPh));  // pH is never shown in °F
  EXPECT_EQ(f.fields()[M::kLogger2], "14.00");
}

TEST_F(CalibrationDialogTest, HumidityFieldsSnapToTheLoggersResolution) {
  M m = Make(13.0);
  // Firmware 13 keeps humidity in 0.1 steps and clamps at 100, so 45.36 becomes 45.4 (code 454)
  // and 120 becomes 100 (code 1000). The snap takes effect on OnFieldFocus for that field.
  m.SetField(M::kReference1, "45.36");
  m.OnFieldFocus(M::kReference1);
  EXPECT_EQ(m.fields()[M::kReference1], "45.4");
  EXPECT_EQ(m.humidityCodes()[M::kReference1], 454);
  m.SetField(M::kLogger2, "120");
  m.OnFieldFocus(M::kLogger2);
  EXPECT_EQ(m.fields()[M::kLogger2], "100");
  EXPECT_EQ(m.humidityCodes()[M::kLogger2], 1000);

  M old = Make(9.0);
  // Firmware 9 uses 0.5 steps with codes twice the value, so 45.3 rounds up to 45.5 (code 91), and
  // a negative value clamps to 0.
  old.SetField(M::kLogger1, "45.3");
  old.OnFieldFocus(M::kLogger1);
  EXPECT_EQ(old.fields()[M::kLogger1], "45.5");
  EXPECT_EQ(old.humidityCodes()[M::kLogger1], 91);
  old.SetField(M::kLogger1, "-4");
  old.OnFieldFocus(M::kLogger1);
  EXPECT_EQ(old.fields()[M::kLogger1], "0");
}

TEST_F(CalibrationDialogTest, CalibratingPhCorrectsTheStore) {
  M m = Make(9.0, true);
  m.Select(IndexOf(m, st::kPh));
  SetRows(m, "7", "6.8", "4", "4.1");

  // Declining the question leaves the store's pH gain at 1.0.
  prompt_.QueueAnswer(kNo);
  EXPECT_FALSE(m.Calibrate().storeChanged);
  EXPECT_FLOAT_EQ(store_.RecordFor(4711).coefficients.gains[st::kPh], 1.0F);

  prompt_.QueueAnswer(kYes);
  const M::Outcome out = m.Calibrate();
  EXPECT_TRUE(out.storeChanged);
  EXPECT_FALSE(out.send.has_value());
  EXPECT_TRUE(out.saveStatus.ok()) << out.saveStatus.ToString();
  const sensors::CalibrationCoefficients& c = store_.RecordFor(4711).coefficients;
  // The fit maps logger values onto references: gain = (7 - 4) / (6.8 - 4.1) = 3/2.7 and offset =
  // (6.8 × 4 - 4.1 × 7) / 2.7 = -1.5/2.7, so 6.8 maps to 7.
  EXPECT_FLOAT_EQ(c.gains[st::kPh], static_cast<float>(3.0 / 2.7));
  EXPECT_FLOAT_EQ(c.offsets[st::kPh], static_cast<float>((6.8 * 4 - 4.1 * 7) / 2.7));
  // The three messages are the declined question, the accepted question and kUpdated.
  ASSERT_EQ(prompt_.shown().size(), 3U);
  EXPECT_EQ(prompt_.shown()[0].text, M::kConfirm);
  EXPECT_EQ(prompt_.shown()[0].type, platform::MessageType::kYesNo);
  EXPECT_EQ(prompt_.shown()[2].text, M::kUpdated);

  // A second store reading the same file shows that the save reached disk.
  sensors::CSensorCalibration reread;
  reread.SetPath(store_.path());
  ASSERT_TRUE(reread.Load().ok());
  EXPECT_EQ(reread.RecordFor(4711).coefficients, c);
}

TEST_F(CalibrationDialogTest, EqualLoggerValuesDoNothing) {
  M m = Make(9.0, true);
  m.Select(IndexOf(m, st::kPh));
  // "5" and "5.00" are equal readings, which would leave the gain's divisor at zero; the model
  // stops after the question and neither changes nor sends anything.
  SetRows(m, "7", "5", "4", "5.00");
  prompt_.QueueAnswer(kYes);
  const M::Outcome out = m.Calibrate();
  EXPECT_FALSE(out.storeChanged);
  EXPECT_FALSE(out.send.has_value());
  EXPECT_EQ(prompt_.shown().size(), 1U);  // only the question
}

TEST_F(CalibrationDialogTest, LoggerKeptCorrectionsAreSentAsBytesOrPoints) {
  struct Case {
    double firmware;
    Kind kind;
    int command;
    std::vector<std::int32_t> values;
    bool restart;
  };
  // Rows 33/35 and 76/74 against gain byte 128, offset byte 0: 141 and -56 (0xC8).
  const Case cases[] = {
      {7.2, Kind::kCalibrationBytes, 36, {141, 0xC8}, false},
      {13.0, Kind::kCalibrationBytes, 35, {141, 0xC8}, false},
      // 10 up to 13 fit themselves from four codes: readings first, then references.
      {10.0, Kind::kRhFourPoint, 0, {350, 740, 330, 760}, true},
      {7.1, Kind::kRhFourPoint, 0, {70, 148, 66, 152}, true},
  };
  // Humidity stays selected throughout. Only the four-point kinds ask for the queue to restart,
  // and none of these cases touch the store.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firmware);
    M m = Make(c.firmware);
    SetRows(m, "33", "35", "76", "74");
    prompt_.QueueAnswer(kYes);
    const M::Outcome out = m.Calibrate();
    ASSERT_TRUE(out.send.has_value());
    EXPECT_EQ(out.send->kind, c.kind);
    EXPECT_EQ(out.send->commandType, c.command);
    EXPECT_EQ(out.send->values, c.values);
    EXPECT_TRUE(out.send->runCommand);
    EXPECT_EQ(out.send->restartQueue, c.restart);
    EXPECT_FALSE(out.storeChanged);
  }
}

TEST_F(CalibrationDialogTest, TemperatureBytesAreFittedInCelsius) {
  facts_.internalGainByte = 128;
  facts_.internalOffsetByte = 0;
  // The fit uses the gain and offset bytes from facts_, and it converts the shown °F rows to °C
  // before fitting.
  M m = Make(13.0, false, true);
  m.Select(IndexOf(m, st::kInternalTemperature));
  SetRows(m, "32", "33.8", "212", "210.2");  // °F shown; 0/1 and 100/99 °C
  prompt_.QueueAnswer(kYes);
  const M::Outcome out = m.Calibrate();
  ASSERT_TRUE(out.send.has_value());
  EXPECT_EQ(out.send->commandType, 33);
  // k * 128 = 130.61, b = -18.37 from the °C rows (the °F rows would give b = -33.06).
  EXPECT_EQ(out.send->values, (std::vector<std::int32_t>{131, 256 - 18}));
}

TEST_F(CalibrationDialogTest, DefaultButton) {
  struct Case {
    double firmware;
    Kind kind;
    int command;
    std::vector<std::int32_t> values;
  };
  // Default on humidity sends a reset with runCommand false and restartQueue true. Firmware 7.1
  // sends kRhDefaults with no values; later firmware sends the neutral bytes 128 and 0.
  const Case cases[] = {{7.1, Kind::kRhDefaults, 10, {}},
                        {9.0, Kind::kCalibrationBytes, 36, {128, 0}},
                        {10.0, Kind::kCalibrationBytes, 35, {128, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firmware);
    M m = Make(c.firmware);
    const M::Outcome out = m.Default();
    ASSERT_TRUE(out.send.has_value());
    EXPECT_EQ(out.send->kind, c.kind);
    EXPECT_EQ(out.send->commandType, c.command);
    EXPECT_EQ(out.send->values, c.values);
    EXPECT_FALSE(out.send->runCommand);
    EXPECT_TRUE(out.send->restartQueue);
  }

  // pH on a first-generation logger resets the store instead, to gain 1, offset 0 and range high
  // back at 14, and refills the fields from it.
  sensors::CalibrationCoefficients& rec = store_.RecordFor(4711).coefficients;
  rec.gains[st::kPh] = 1.5F;
  rec.offsets[st::kPh] = -0.25F;
  store_.Range(st::kPh).high = 12.0F;
  M m = Make(9.0, true);
  m.Select(IndexOf(m, st::kPh));
  M::Outcome out = m.Default();
  EXPECT_TRUE(out.storeChanged);
  EXPECT_FALSE(out.send.has_value());
  EXPECT_FLOAT_EQ(rec.gains[st::kPh], 1.0F);
  EXPECT_FLOAT_EQ(rec.offsets[st::kPh], 0.0F);
  EXPECT_FLOAT_EQ(store_.Range(st::kPh).high, 14.0F);
  EXPECT_EQ(m.fields()[M::kReference2], "14.00");  // refilled

  // External temperature at firmware 13 sends neutral bytes under command 34 and, unlike humidity,
  // asks to run the command.
  M newer = Make(13.0);
  newer.Select(IndexOf(newer, st::kExternalTemperature));
  out = newer.Default();
  ASSERT_TRUE(out.send.has_value());
  EXPECT_EQ(out.send->commandType, 34);
  EXPECT_EQ(out.send->values, (std::vector<std::int32_t>{128, 0}));
  EXPECT_TRUE(out.send->runCommand);
}

TEST_F(CalibrationDialogTest, FactoryDefaultSendsTheRecordedHumidityValues) {
  struct Case {
    double firmware;
    Kind kind;
    int command;
  };
  const Case cases[] = {{7.1, Kind::kRhValues, 17},
                        {9.0, Kind::kCalibrationBytes, 36},
                        {12.0, Kind::kCalibrationBytes, 35}};
  // The recorded humidity pair is sent unchanged at every firmware, and only kind and command
  // differ. With no recorded pair, nothing is sent.
  facts_.factoryHumidity = std::array<std::int32_t, 2>{131, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firmware);
    const M::Outcome out = Make(c.firmware).FactoryDefault();
    ASSERT_TRUE(out.send.has_value());
    EXPECT_EQ(out.send->kind, c.kind);
    EXPECT_EQ(out.send->commandType, c.command);
    EXPECT_EQ(out.send->values, (std::vector<std::int32_t>{131, 4}));
    EXPECT_TRUE(out.send->runCommand);
  }
  facts_.factoryHumidity.reset();
  EXPECT_FALSE(Make(9.0).FactoryDefault().send.has_value());
}

TEST_F(CalibrationDialogTest, UnsavedCalibrationIsNotReportedAsSaved) {
  orv::test::FaultyFileSystem fs;
  // Failing the rename that saves the store makes the save fail even though the in-memory store
  // has changed.
  fs.FailOn(orv::test::FaultyFileSystem::Op::kRename, EACCES);
  facts_.firstGenerationStatus = true;
  M m(facts_, store_, prompt_, fs);
  m.Select(IndexOf(m, st::kPh));
  SetRows(m, "7", "6.8", "4", "4.1");
  prompt_.QueueAnswer(kYes);
  const M::Outcome out = m.Calibrate();
  EXPECT_TRUE(out.storeChanged);
  EXPECT_FALSE(out.saveStatus.ok());
  ASSERT_EQ(prompt_.shown().size(), 2U);
  // rfind from position 0 checks that the second message starts with kNotSaved, which allows more
  // text after it.
  EXPECT_EQ(prompt_.shown()[1].text.rfind(M::kNotSaved, 0), 0U) << prompt_.shown()[1].text;
}

}  // namespace
}  // namespace orv::ui
