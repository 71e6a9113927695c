// The statistics panel's texts and layout.
#include "ui/StatisticsPanelModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::ui {
namespace {

using Column = StatisticsPanelModel::Column;

// MKT from 0 to 30 °C so that the temperatures below lie inside the limits.
constexpr std::array<double, 8> kParameters = {100.0, 0.0, 30.0, 121.1, 10.0, -50.0, 10.0, 100.0};

// Four plots share positions 0 to 3: temperature, humidity, a contact and a dew point with type
// 200. The contact is the one the panel leaves out.
class StatisticsPanelModelTest : public ::testing::Test {
 protected:
  std::vector<StatisticsPlot> Plots() const {
    return {{"Temp.", 1, positions_, temperature_},
            {"Humidity", 2, positions_, humidity_},
            {"Door", 3, positions_, contact_},
            {"Dew Point", 200, positions_, dewPoint_}};
  }

  std::vector<float> positions_ = {0.0F, 1.0F, 2.0F, 3.0F};
  std::vector<float> temperature_ = {20.0F, 22.0F, 24.0F, 26.0F};
  std::vector<float> humidity_ = {40.0F, 50.0F, 60.0F, 70.0F};
  std::vector<float> contact_ = {0.0F, 1.0F, 1.0F, 0.0F};
  std::vector<float> dewPoint_ = {5.0F, 5.0F, 5.0F, 5.0F};
  StatisticsPanelModel model_;
};

TEST_F(StatisticsPanelModelTest, ColumnsInCelsius) {
  // Over all four points the temperature gives min 20, max 26 and average (20 + 22 + 24 + 26) / 4
  // = 23. Temperature and dew point rows get an MKT, and humidity gets an empty line.
  model_.Refresh(Plots(), 0.0, 99.0, true, kParameters);
  EXPECT_EQ(model_.rows(), 3);  // the contact is left out
  EXPECT_EQ(model_.text(Column::kName), " Temp.:\n Humidity:\n Dew Point:\n");
  EXPECT_EQ(model_.text(Column::kMin), "Min: 20.00\nMin: 40.00\nMin: 5.00\n");
  EXPECT_EQ(model_.text(Column::kMax), "Max: 26.00\nMax: 70.00\nMax: 5.00\n");
  EXPECT_EQ(model_.text(Column::kAverage), "Average: 23.00\nAverage: 55.00\nAverage: 5.00\n");
  EXPECT_EQ(model_.text(Column::kMkt), "MKT: 23.32\n\nMKT: 5\n");
}

TEST_F(StatisticsPanelModelTest, FahrenheitConvertsTemperaturesButNotTheMkt) {
  // Fahrenheit converts the temperature-type rows, 20 °C to 68 and 5 °C to 41, while humidity and
  // the MKT stay as in Celsius.
  model_.Refresh(Plots(), 0.0, 99.0, false, kParameters);
  EXPECT_EQ(model_.text(Column::kMin), "Min: 68.00\nMin: 40.00\nMin: 41.00\n");
  EXPECT_EQ(model_.text(Column::kMax), "Max: 78.80\nMax: 70.00\nMax: 41.00\n");
  EXPECT_EQ(model_.text(Column::kAverage), "Average: 73.40\nAverage: 55.00\nAverage: 41.00\n");
  EXPECT_EQ(model_.text(Column::kMkt), "MKT: 23.32\n\nMKT: 5\n");
}

TEST_F(StatisticsPanelModelTest, RangeInEitherOrderAndMktMarkers) {
  // Cursors at 2 and 1, the second left of the first.
  model_.Refresh(Plots(), 2.0, 1.0, true, kParameters);
  EXPECT_EQ(model_.text(Column::kMin), "Min: 22.00\nMin: 50.00\nMin: 5.00\n");
  EXPECT_EQ(model_.text(Column::kMax), "Max: 24.00\nMax: 60.00\nMax: 5.00\n");
  EXPECT_EQ(model_.text(Column::kMkt), "MKT: 23.06\n\nMKT: 5\n");

  std::array<double, 8> narrow = kParameters;
  narrow[1] = 5.0;   // the dew point sits on the low limit
  narrow[2] = 25.0;  // 26 °C is beyond the high limit
  model_.Refresh(Plots(), 0.0, 99.0, true, narrow);
  // The temperature's 26 °C exceeds the high limit of 25, and the dew point at exactly the low
  // limit of 5 counts as below. Each of these MKTs is replaced by a marker.
  EXPECT_EQ(model_.text(Column::kMkt), "MKT: Above Limit\n\nMKT: Below Limit\n");

  const std::vector<StatisticsPlot> empty = {{"Empty", 1, {}, {}}};
  model_.Refresh(empty, 0.0, 99.0, true, kParameters);
  // An empty plot still yields a row, with 0.00 values and MKT N/A.
  EXPECT_EQ(model_.text(Column::kMin), "Min: 0.00\n");
  EXPECT_EQ(model_.text(Column::kMkt), "MKT: N/A\n");

  const std::vector<StatisticsPlot> contactsOnly = {{"Door", 3, positions_, contact_},
                                                    {"Switch", 5, positions_, contact_}};
  model_.Refresh(contactsOnly, 0.0, 99.0, true, kParameters);
  // Plots of contact types only yield no rows and empty column texts.
  EXPECT_EQ(model_.rows(), 0);
  EXPECT_EQ(model_.text(Column::kName), "");
}

TEST(StatisticsPanelLayoutTest, GraphAboveRowsAndColumnsInThirtySeconds) {
  struct Case {
    int width, height, rows;
    int graphHeight;
    std::array<int, 5> left, width_;
  };
  const Case cases[] = {
      {640, 480, 3, 438, {0, 180, 280, 380, 520}, {180, 100, 100, 140, 120}},
      {100, 200, 1, 186, {0, 27, 42, 57, 78}, {27, 15, 15, 21, 22}},
      {640, 480, 0, 480, {0, 180, 280, 380, 520}, {180, 100, 100, 140, 120}},
  };
  for (const Case& c : cases) {
    // Graph height is the height minus 14 per row (480 − 3 × 14 = 438), and the panel starts right
    // below the graph. Columns are placed in units of width / 32, integer-divided: for a width of
    // 100 that is 3, giving lefts 27, 42, 57 and 78 at 9, 14, 19 and 26 units, and the last column
    // takes the remaining 22.
    const StatisticsLayout l = StatisticsPanelModel::Layout(c.width, c.height, c.rows);
    EXPECT_EQ(l.graphHeight, c.graphHeight) << c.width;
    EXPECT_EQ(l.panelTop, c.graphHeight) << c.width;
    EXPECT_EQ(l.panelHeight, c.rows * 14) << c.width;
    EXPECT_EQ(l.columnLeft, c.left) << c.width;
    EXPECT_EQ(l.columnWidth, c.width_) << c.width;
  }
}

}  // namespace
}  // namespace orv::ui
