/*
 * Checks FrameBuilder's byte-level helpers: the fixed status requests and their check bytes, the
 * all-zero wake-up bursts, and the two layouts of the date-time field. Times are built as ticks of
 * 100 ns since 1601 and given to AppendDateTime. AppendDateTime either appends the whole field and
 * returns true, or returns false and leaves the frame as it was. FormFor picks the layout from its
 * three arguments.
 */
#include "link/FrameBuilder.h"

#include <gtest/gtest.h>

#include "support/Bytes.h"

namespace orv::link {
namespace {

using orv::test::Hex;
using orv::test::ToHex;

// 2007-04-23 00:00:00 and 2004-09-19 12:00:00 as 100-ns ticks since 1601,
// computed independently (Python datetime).
constexpr std::int64_t k20070423 = 128217600000000000LL;
// Noon of the earliest day the field accepts: the refusal test takes one second off this and
// expects false.
constexpr std::int64_t k20040919Noon = 127400688000000000LL;
constexpr std::int64_t k20030601Ten = 126989352000000000LL;
constexpr std::int64_t kSecond = 10'000'000LL;

// Wraps raw ticks as a valid DateTime, so the tests can land exactly on a second boundary.
analysis::DateTime At(std::int64_t ticks) { return {analysis::DateTime::kValid, ticks}; }

TEST(FrameBuilder, ChecksumsOfTheFixedRequests) {
  // The check byte is the low byte of the sum of all bytes: EB + 92 + 55 = 0x1D2, which gives D2.
  EXPECT_EQ(FrameBuilder::Checksum(Hex("EB 92 55")), 0xD2);
  EXPECT_EQ(FrameBuilder::Checksum(Hex("EB 92 AA")), 0x27);
  EXPECT_EQ(FrameBuilder::Checksum(Hex("EB 92 F0")), 0x6D);
  EXPECT_EQ(ToHex(FrameBuilder::LoggerFrame(0xAA, {}, true)), "EB 92 AA 27");
  EXPECT_EQ(ToHex(FrameBuilder::LoggerStatusRequest()), "EB 92 F0 6D");
  // Cradle and receiver requests end without a check byte.
  EXPECT_EQ(ToHex(FrameBuilder::CradleStatusRequest()), "BE 29 F0");
  EXPECT_EQ(ToHex(FrameBuilder::ReceiverStatusRequest()), "EB 01");
  EXPECT_EQ(ToHex(FrameBuilder::CradleFrame(0x33, Hex("07"))), "BE 29 33 07");
}

TEST(FrameBuilder, WakeUpBurstsAreZeros) {
  EXPECT_EQ(FrameBuilder::CradleWakeUp(), std::vector<std::uint8_t>(100, 0));
  EXPECT_EQ(FrameBuilder::LoggerWakeUp(), std::vector<std::uint8_t>(4000, 0));
}

TEST(FrameBuilder, DateTimeFieldInBothForms) {
  const auto when = At(k20070423 + (13 * 3600 + 45 * 60 + 30) * kSecond);
  ByteVector longForm = {0xEB, 0x92, 0x0F};
  // 13:45:30 becomes 0D 2D 1E, and 2007 splits into century 0x14 (20) and year 0x07.
  ASSERT_TRUE(FrameBuilder::AppendDateTime(longForm, when, DateTimeForm::kLong));
  // hour, minute, second, century, year in century, month, day; plain numbers, not BCD.
  EXPECT_EQ(ToHex(longForm), "EB 92 0F 0D 2D 1E 14 07 04 17");
  ByteVector shortForm;
  ASSERT_TRUE(FrameBuilder::AppendDateTime(shortForm, when, DateTimeForm::kShort));
  // The short form drops the century and puts the date before the time.
  EXPECT_EQ(ToHex(shortForm), "07 04 17 0D 2D 1E");
}

TEST(FrameBuilder, DateTimeBeforeTheDeviceEpochIsRefused) {
  struct Case {
    std::int64_t ticks;
    bool accepted;
  };
  for (const Case c : {Case{k20040919Noon, true}, Case{k20040919Noon - kSecond, false},
                       Case{k20030601Ten, false}, Case{k20070423, true}}) {
    // An accepted short field adds six bytes, so this three-byte frame grows to nine.
    ByteVector frame = {0xBE, 0x29, 0x0F};
    EXPECT_EQ(FrameBuilder::AppendDateTime(frame, At(c.ticks), DateTimeForm::kShort), c.accepted)
        << c.ticks;
    EXPECT_EQ(frame.size(), c.accepted ? 9u : 3u) << "nothing is appended when refused";
  }
  ByteVector frame;
  // A null DateTime is refused even though its ticks lie after the epoch.
  EXPECT_FALSE(FrameBuilder::AppendDateTime(frame, {analysis::DateTime::kNull, k20070423},
                                            DateTimeForm::kLong));
  EXPECT_TRUE(frame.empty());
}

TEST(FrameBuilder, FormFollowsDeviceGeneration) {
  // With true as the first argument, 9.9 gives the long form and 10.0 the short one. With false,
  // the third argument 4 gives the short form even at 0.0.
  EXPECT_EQ(FrameBuilder::FormFor(true, 9.9, 4), DateTimeForm::kLong);
  EXPECT_EQ(FrameBuilder::FormFor(true, 10.0, 0), DateTimeForm::kShort);
  EXPECT_EQ(FrameBuilder::FormFor(false, 13.0, 3), DateTimeForm::kLong);
  EXPECT_EQ(FrameBuilder::FormFor(false, 0.0, 4), DateTimeForm::kShort);
}

TEST(FrameBuilder, Bytes2StringGivesThreeCharactersPerByte) {
  const ByteVector b = Hex("EB 90 05");
  // Each byte becomes two hex digits and a space, trailing space included, and a count of zero
  // gives an empty string.
  EXPECT_EQ(Bytes2String(b.data(), 3), "EB 90 05 ");
  EXPECT_EQ(Bytes2String(b.data(), 0), "");
}

}  // namespace
}  // namespace orv::link
