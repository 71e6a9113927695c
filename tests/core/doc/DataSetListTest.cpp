// The document's data-set list: ids, order, colours and the dew point.
#include <gtest/gtest.h>

#include <vector>

#include "doc/DataSetList.h"

namespace orv::doc {
namespace {

// Builds a channel under the given group with positions 0, 1, 2 and so on, one per value, so the
// two vectors always have equal length. With no values it makes an empty channel of sensor type 1.
DataSetRecord* Channel(DataSetList& list, std::uint32_t group, const char* name,
                       std::vector<float> values = {}, std::uint16_t type = 1) {
  std::vector<float> positions(values.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<float>(i);
  return list.AddChannel(group, positions, std::move(values), name, 60, "°C",
                         analysis::DateTime::FromFields(2026, 12, 13), -1, 255, type);
}

TEST(DataSetListTest, ChannelsFollowTheirGroupAndTakeTheColoursInTurn) {
  DataSetList list;
  DataSetRecord* a = list.AddGroup("A");
  DataSetRecord* b = list.AddGroup("B");
  // a1, b1 and a2 are added out of group order, so the listing shows that a channel is placed
  // after its own group's channels rather than at the end of the list.
  Channel(list, a->id, "a1");
  Channel(list, b->id, "b1");
  DataSetRecord* a2 = Channel(list, a->id, "a2");
  std::vector<std::string> order;
  for (const auto& r : list.records()) order.push_back(r->name);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "a1", "a2", "B", "b1"}));
  EXPECT_EQ(list.GroupOf(a2->id), a->id);
  // A group has no parent, so GroupOf gives 0 for it.
  EXPECT_EQ(list.GroupOf(a->id), 0u);
  // Colours follow the order in which channels are added across all groups: a2 is the third
  // channel, after a1 and b1.
  EXPECT_EQ(a2->listColour, storage::kListColours[2]);
  // Five more bring the channels to eight.
  for (int i = 0; i < 5; ++i) Channel(list, b->id, "more");
  // The ninth channel starts the table again.
  EXPECT_EQ(Channel(list, b->id, "ninth")->listColour, storage::kListColours[0]);
  // Sensor ranges give a channel its first minimum and maximum.
  EXPECT_EQ(a2->minimum, -30.0F);
  EXPECT_EQ(a2->maximum, 50.0F);

  const std::uint32_t a2Id = a2->id;
  // Removing group A also removes a1 and a2. The list held 2 groups and 9 channels, 11 records in
  // all, so 8 remain. The id was copied beforehand because the a2 record goes with its group.
  list.RemoveGroup(a->id);
  EXPECT_EQ(list.FindRecord(a2Id), nullptr);
  EXPECT_EQ(list.size(), 8u);
}

TEST(DataSetListTest, DewPointIsMadeOnceAndRefilled) {
  DataSetList list;
  DataSetRecord* g = list.AddGroup("Unit");
  // At 20 degrees, 100% humidity gives a dew point of 20 and 50% gives about 9.42, the two values
  // checked below.
  DataSetRecord* t = Channel(list, g->id, "Temp.", {20.0F, 20.0F});
  DataSetRecord* h = Channel(list, g->id, "Humidity", {100.0F, 50.0F}, 2);
  ASSERT_TRUE(list.MakeDewPoint(t->id, h->id));
  DataSetRecord* d = list.FindRecord(t->partnerId);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->name, "Dew Point");
  EXPECT_EQ(d->sensorType, 200);
  // The dew point and the temperature name each other as partners, which is how FindRecord above
  // reaches the new record from the temperature.
  EXPECT_EQ(d->partnerId, t->id);
  EXPECT_EQ(d->lineColour, DataSetList::kDewPointColour);
  EXPECT_NEAR((*d->values)[0], 20.0F, 1e-4);
  EXPECT_NEAR((*d->values)[1], 9.42F, 0.01);
  (*h->values)[1] = 100.0F;
  // Remaking after the humidity change rewrites the same record d in place. The list stays at four
  // records: group, temperature, humidity and dew point.
  ASSERT_TRUE(list.MakeDewPoint(t->id, h->id));
  EXPECT_EQ(list.size(), 4u);  // refilled, not a second one
  EXPECT_NEAR((*d->values)[1], 20.0F, 1e-4);
  // Unequal lengths make nothing.
  h->values->push_back(40.0F);
  EXPECT_FALSE(list.MakeDewPoint(t->id, h->id));
}

}  // namespace
}  // namespace orv::doc
