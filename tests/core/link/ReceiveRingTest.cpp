/*
 * Exercises ReceiveRing, a byte ring of kCapacity bytes. Append returns how many unread bytes it
 * had to drop. Pop and Peek read from the oldest unread byte, and Reset empties the ring with both
 * indices back at zero.
 */
#include "link/ReceiveRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::link {
namespace {

TEST(ReceiveRing, HoldsAFullRingAndKeepsOrderAcrossTheWrap) {
  ReceiveRing ring;
  std::vector<std::uint8_t> bytes(ReceiveRing::kCapacity);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  // 20000 bytes at once are all kept: a full ring is not mistaken for an empty one.
  EXPECT_EQ(ring.Append(bytes.data(), ReceiveRing::kCapacity), 0);
  EXPECT_EQ(ring.Size(), ReceiveRing::kCapacity);
  EXPECT_EQ(ring.FreeSpace(), 0);
  // Popping 15000 of the 20000 leaves 5000 unread bytes at the end of the storage, so the next
  // append has to wrap to the start.
  for (int i = 0; i < 15000; ++i) ASSERT_EQ(ring.Pop(), bytes[static_cast<std::size_t>(i)]);
  const std::vector<std::uint8_t> more = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(ring.Append(more.data(), 10), 0);
  // The write index had reached 20000, which is the capacity, so it wrapped to 0; ten more bytes
  // bring it to 10.
  EXPECT_EQ(ring.WriteIndex(), 10);
  EXPECT_EQ(ring.Peek(4999), bytes.back());
  EXPECT_EQ(ring.Peek(5000), 1);
  EXPECT_EQ(ring.Size(), 5010);
}

TEST(ReceiveRing, OverflowDropsTheOldestUnreadBytes) {
  ReceiveRing ring;
  std::vector<std::uint8_t> first(19990, 0xAA);
  std::vector<std::uint8_t> second(30, 0xBB);
  ASSERT_EQ(ring.Append(first.data(), static_cast<int>(first.size())), 0);
  // 19990 + 30 = 20020 bytes is 20 over capacity, so the 20 oldest 0xAA bytes go and the last 30
  // positions hold 0xBB.
  EXPECT_EQ(ring.Append(second.data(), static_cast<int>(second.size())), 20);
  EXPECT_EQ(ring.Size(), ReceiveRing::kCapacity);
  EXPECT_EQ(ring.Peek(0), 0xAA);
  EXPECT_EQ(ring.Peek(ReceiveRing::kCapacity - 30), 0xBB);
  ring.Reset();
  EXPECT_EQ(ring.Size(), 0);
  EXPECT_EQ(ring.ReadIndex(), 0);
  EXPECT_EQ(ring.WriteIndex(), 0);
}

}  // namespace
}  // namespace orv::link
