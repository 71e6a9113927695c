#include "ui/CradleMapModel.h"

#include <gtest/gtest.h>

namespace orv::ui {
namespace {

TEST(CradleMapModelTest, DefaultGridOf14ARowAndPlacesThatSurviveAResize) {
  std::vector<float> xs;
  std::vector<float> ys;
  CradleMapModel map(xs, ys);
  EXPECT_EQ(map.Add(1, 760, 600), 0);  // locked
  map.SetLocked(false);
  ASSERT_EQ(map.Add(15, 760, 600), 15);
  // Centres (within the pixel the float fractions may lose): 15 + i × 760/19 across, 30 + 40 ×
  // row down; i = 14 starts the second row.
  const auto centre = [&](int i) {
    const MapRect r = map.MarkerRect(i, 760, 600);
    EXPECT_EQ(r.width(), 28);
    return std::pair<int, int>((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  EXPECT_NEAR(centre(0).first, 15, 1);
  EXPECT_NEAR(centre(0).second, 30, 1);
  EXPECT_NEAR(centre(1).first, 55, 1);
  EXPECT_NEAR(centre(13).first, 535, 1);
  EXPECT_NEAR(centre(14).first, 15, 1);
  EXPECT_NEAR(centre(14).second, 70, 1);

  // A dragged marker keeps its place relative to the picture at another size.
  ASSERT_TRUE(map.Drop(3, 380, 150, 760, 600));
  EXPECT_EQ(map.MarkerRect(3, 1520, 1200), (MapRect{760 - 14, 300 - 14, 760 + 14, 300 + 14}));
  EXPECT_FALSE(map.Drop(3, 14, 150, 760, 600));   // not more than 14 pixels inside
  EXPECT_FALSE(map.Drop(3, 400, 586, 760, 600));
  EXPECT_EQ(map.MarkerAt(380, 150, 760, 600), 3);
  EXPECT_EQ(map.MarkerAt(700, 500, 760, 600), std::nullopt);
  map.SetLocked(true);
  EXPECT_FALSE(map.Drop(3, 100, 100, 760, 600));  // a locked map refuses drags
}

TEST(CradleMapModelTest, AddingAndRemovingStopAtTheLimits) {
  std::vector<float> xs(190, 0.5F);
  std::vector<float> ys(190, 0.5F);
  CradleMapModel map(xs, ys);
  map.SetLocked(false);
  EXPECT_FALSE(map.CanAdd(15));
  EXPECT_TRUE(map.CanAdd(10));
  EXPECT_EQ(map.Add(10, 800, 600), 10);
  EXPECT_FALSE(map.CanAdd(1));
  EXPECT_EQ(map.Add(1, 800, 600), 0);  // the 201st marker is refused
  EXPECT_EQ(xs.size(), 200u);
  EXPECT_TRUE(map.CanRemove(15));
  EXPECT_EQ(map.Remove(15), 15);
  EXPECT_EQ(ys.size(), 185u);
  map.SetLocked(true);
  EXPECT_FALSE(map.CanRemove(1));

  // Arrays of different lengths from a damaged settings file are cut to the shorter.
  std::vector<float> longer(5, 0.1F);
  std::vector<float> shorter(3, 0.1F);
  CradleMapModel damaged(longer, shorter);
  EXPECT_EQ(damaged.count(), 3);
}

TEST(CradleMapModelTest, ColoursTipsAndPopupPlaces) {
  using State = CradleMapModel::State;
  EXPECT_EQ(CradleMapModel::Colour(CradleMapModel::StateOf(0)), 0x00D900u);
  EXPECT_EQ(CradleMapModel::Colour(CradleMapModel::StateOf(2)), 0xFF5959u);
  EXPECT_EQ(CradleMapModel::StateOf(-1), State::kNotMonitored);
  EXPECT_FALSE(CradleMapModel::Responds(State::kNotMonitored));

  const MapRect marker{100, 100, 128, 128};
  EXPECT_EQ(CradleMapModel::TipRect(marker, 800, 600), (MapRect{128, 133, 278, 149}));
  // Near the right and bottom edges the tip ends at the marker's left and sits above it.
  const MapRect corner{700, 560, 728, 588};
  EXPECT_EQ(CradleMapModel::TipRect(corner, 800, 600), (MapRect{550, 539, 700, 555}));

  EXPECT_EQ(CradleMapModel::PopupRect(marker, 800, 600), (MapRect{130, 100, 373, 396}));
  EXPECT_EQ(CradleMapModel::PopupRect(corner, 800, 600), (MapRect{455, 292, 698, 588}));
}

}  // namespace
}  // namespace orv::ui
