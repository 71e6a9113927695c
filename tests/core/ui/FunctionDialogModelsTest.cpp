// The rules of the "Functions' Parameters Dialog" and the "Histogram settings" dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "ui/FunctionParametersModel.h"
#include "ui/HistogramSettingsModel.h"

namespace orv::ui {
namespace {

using PField = FunctionParametersModel::Field;
using HField = HistogramSettingsModel::Field;

class FunctionDialogModelsTest : public ::testing::Test {
 protected:
  settings::CSettings settings_{"/tmp/", sensors::BuildSensorCatalogue(6), {}};
  platform::ScriptedPrompt prompt_;
};

// The first five fields show the stored parameters as they are, with no unit conversion. Accepting
// parses each field and writes indices 0 to 4 of functionParameters. Indices 5 to 7 keep their
// defaults of -50, 10 and 100.
TEST_F(FunctionDialogModelsTest, FunctionParametersShowAndStoreDegreesCelsius) {
  settings_.celsius = 0;  // the display unit plays no part here
  FunctionParametersModel model(settings_, prompt_);
  // The fields are reached by casting 0 to 4, so the first five Field values must follow the order
  // of the first five stored parameters.
  const std::vector<std::string> shown = {"100", "0", "20", "121.1", "10"};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(model.text(static_cast<PField>(i)), shown[i]) << i;
  }
  // The accepted forms include spaces around the number, an explicit plus sign and exponent
  // notation. For example, "1.211e2" gives exactly the double 121.1.
  model.SetText(PField::kActivationEnergy, " 83.144 ");
  model.SetText(PField::kLowLimit, "-5");
  model.SetText(PField::kHighLimit, "+25.5");
  model.SetText(PField::kReferenceTemperature, "1.211e2");
  model.SetText(PField::kDeathTemperature, "12");
  ASSERT_TRUE(model.Accept());
  // A successful Accept shows no message at all.
  EXPECT_TRUE(prompt_.shown().empty());
  EXPECT_EQ(settings_.functionParameters,
            (std::array<double, 8>{83.144, -5.0, 25.5, 121.1, 12.0, -50.0, 10.0, 100.0}));
}

// Each text is tried in the reference temperature field, after a valid high limit. Every one must
// refuse the whole dialog.
TEST_F(FunctionDialogModelsTest, FunctionParametersRefuseWhatIsNotANumber) {
  // The refused forms are empty or blank text, letters, trailing letters, a comma as the decimal
  // sign, doubled signs, inf, nan and two numbers.
  const char* const refused[] = {"",    "  ",  "abc", "12abc", "1,5",
                                 "+-3", "--3", "inf", "nan",   "1 2"};
  for (const char* text : refused) {
    // A fresh model each round keeps one refused text from leaving state for the next. The
    // settings stay at their defaults because no Accept succeeds.
    FunctionParametersModel model(settings_, prompt_);
    model.SetText(PField::kHighLimit, "30");
    model.SetText(PField::kReferenceTemperature, text);
    // Clearing the prompt first means the single message counted comes from this Accept alone.
    prompt_.Clear();
    EXPECT_FALSE(model.Accept()) << '"' << text << '"';
    EXPECT_EQ(model.badField(), PField::kReferenceTemperature) << text;
    ASSERT_EQ(prompt_.shown().size(), 1u);
    EXPECT_EQ(prompt_.shown()[0].text, FunctionParametersModel::kNotANumber);
    // Nothing is stored, not even the valid field before it.
    EXPECT_EQ(settings_.functionParameters, settings::CSettings::kDefaultFunctionParameters);
  }
  // ParseNumber accepts a missing leading zero and tabs around the number.
  EXPECT_EQ(FunctionParametersModel::ParseNumber("-.5"), -0.5);
  EXPECT_EQ(FunctionParametersModel::ParseNumber("\t7\t"), 7.0);
}

// The fixture's default display unit is Celsius. The first bin comes from index 5 and is shown
// with at most three decimals, so -12.3456 shows as "-12.346" and whole numbers show no decimals.
TEST_F(FunctionDialogModelsTest, HistogramSettingsInCelsius) {
  settings_.functionParameters[5] = -12.3456;
  HistogramSettingsModel model(settings_, prompt_);
  EXPECT_EQ(model.text(HField::kFirstBin), "-12.346");
  EXPECT_EQ(model.text(HField::kBinWidth), "10");
  EXPECT_EQ(model.text(HField::kLastBin), "100");
  // Fields read as plain numbers: a leading number, else 0.
  model.SetText(HField::kFirstBin, "abc");
  // Unlike the parameter dialog, this one reads the leading number and ignores the rest: "2.5
  // degrees" gives 2.5 and "abc" gives 0.
  model.SetText(HField::kBinWidth, "2.5 degrees");
  model.SetText(HField::kLastBin, "40");
  ASSERT_TRUE(model.Accept());
  EXPECT_EQ(settings_.functionParameters[5], 0.0);
  EXPECT_EQ(settings_.functionParameters[6], 2.5);
  EXPECT_EQ(settings_.functionParameters[7], 40.0);
}

TEST_F(FunctionDialogModelsTest, HistogramSettingsInFahrenheit) {
  // Stored Celsius values are shown in Fahrenheit. Bins take the offset and widths do not: -50
  // becomes -58, a width of 10 becomes 18, and 100 becomes 212. Entered values convert back, so 32
  // gives 0, 9 gives 5 and 212 gives about 100.
  settings_.celsius = 0;
  HistogramSettingsModel model(settings_, prompt_);
  EXPECT_EQ(model.text(HField::kFirstBin), "-58");
  EXPECT_EQ(model.text(HField::kBinWidth), "18");
  EXPECT_EQ(model.text(HField::kLastBin), "212");
  model.SetText(HField::kFirstBin, "32");
  model.SetText(HField::kBinWidth, "9");
  model.SetText(HField::kLastBin, "212");
  ASSERT_TRUE(model.Accept());
  EXPECT_EQ(settings_.functionParameters[5], 0.0);
  EXPECT_DOUBLE_EQ(settings_.functionParameters[6], 5.0);
  // 5 x 0.1111111111111111 falls a hair short of 5/9.
  EXPECT_NEAR(settings_.functionParameters[7], 100.0, 1e-12);
  // The last bin may land a hair below 100 but never above it.
  EXPECT_LE(settings_.functionParameters[7], 100.0);
}

TEST_F(FunctionDialogModelsTest, HistogramSettingsThatGiveNoBinsAreRefused) {
  struct Case {
    const char *first, *width, *last;
    HField bad;
    const char* message;
  };
  // A width of "x" reads as 0 and gets the width message, while "nan" gets the separate numbers
  // message. The case of 0 to 150 with a width of 0.000001 asks for about 150,000,000 bins, which
  // is over the 100000 limit.
  const Case cases[] = {
      {"-50", "0", "100", HField::kBinWidth, "The bin width must be greater than 0."},
      {"-50", "x", "100", HField::kBinWidth, "The bin width must be greater than 0."},
      {"-50", "-10", "100", HField::kBinWidth, "The bin width must be greater than 0."},
      {"100", "10", "-50", HField::kLastBin, "The last bin must not be below the first bin."},
      {"0", "0.000001", "150", HField::kBinWidth,
       "These histogram settings give more than 100000 bins.\nPlease choose a wider bin width."},
      {"nan", "10", "100", HField::kFirstBin, "The histogram settings must be numbers."},
  };
  for (const Case& c : cases) {
    HistogramSettingsModel model(settings_, prompt_);
    model.SetText(HField::kFirstBin, c.first);
    model.SetText(HField::kBinWidth, c.width);
    model.SetText(HField::kLastBin, c.last);
    // Clearing the prompt first means exactly one message is counted for each case.
    prompt_.Clear();
    EXPECT_FALSE(model.Accept()) << c.first << " " << c.width << " " << c.last;
    EXPECT_EQ(model.badField(), c.bad) << c.first << " " << c.width << " " << c.last;
    ASSERT_EQ(prompt_.shown().size(), 1u);
    EXPECT_EQ(prompt_.shown()[0].text, c.message);
    // A refusal stores nothing, so the defaults stay in place.
    EXPECT_EQ(settings_.functionParameters, settings::CSettings::kDefaultFunctionParameters);
  }
}

}  // namespace
}  // namespace orv::ui
