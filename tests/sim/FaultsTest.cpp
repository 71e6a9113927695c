/*
 * Exercises the fault injector that spoils simulated device replies. Each test builds
 * FaultOptions, passes fixed frames through FaultInjector::Apply with a line time in microseconds,
 * then checks the returned bytes and the injector's event log. Covered are per-kind schedules
 * (every N-th frame, or a probability drawn from a seeded generator), line silence, the text form
 * read by FaultOptions::Parse, and faults on a VirtualLine between requests. kChecked carries a
 * check byte and kUnchecked does not, which separates the checksum fault from the others.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "sim/DeviceFrames.h"
#include "sim/FaultInjector.h"

namespace orv::sim::test {
namespace {

const Frame kChecked = WirelessReplyFrame({23, 5, 0x80}, CivilTime{2007, 4, 23, 13, 45, 30});
const Frame kUnchecked = ReceiverFixedReplyFrame();

// Only positions within the shorter length are compared, so drops and cuts are measured by size
// instead.
int Differences(const Bytes& a, const Bytes& b) {
  int n = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
  return n;
}

TEST(FaultInjectorTest, EveryNthFrameGetsItsFault) {
  FaultOptions o;
  o.corrupt.every = 3;
  FaultInjector f(o);
  for (int i = 1; i <= 9; ++i) {
    const Bytes out = f.Apply(kChecked, 0);
    ASSERT_EQ(out.size(), kChecked.bytes.size());
    // Frames count from 1, so corruption lands on frames 3, 6 and 9, each with exactly one changed
    // byte.
    EXPECT_EQ(Differences(out, kChecked.bytes), i % 3 == 0 ? 1 : 0) << "frame " << i;
  }
  ASSERT_EQ(f.log().size(), 3u);
  // The log keeps the 1-based frame number: the third event belongs to frame 9.
  EXPECT_EQ(f.log()[2].frame, 9);
  EXPECT_EQ(f.log()[2].kind, FaultKind::kCorrupt);
}

TEST(FaultInjectorTest, EachKindDoesWhatItSays) {
  {
    FaultOptions o;
    o.drop.every = 1;
    FaultInjector f(o);
    const Bytes out = f.Apply(kChecked, 0);
    ASSERT_EQ(out.size(), kChecked.bytes.size() - 1);
    Bytes expect = kChecked.bytes;
    // The logged position is the index of the removed byte, so erasing it from the original must
    // reproduce the output.
    expect.erase(expect.begin() + f.log()[0].position);
    EXPECT_EQ(out, expect);
  }
  {
    FaultOptions o;
    o.badChecksum.every = 1;
    FaultInjector f(o);
    const Bytes out = f.Apply(kChecked, 0);
    // The last byte reads 84 where the intact frame has 83, the low byte of the sum of the
    // thirteen bytes before it.
    EXPECT_EQ(ToHex(out), "EB 80 02 17 00 05 80 07 04 17 0D 2D 1E 84");
    EXPECT_EQ(f.Apply(kUnchecked, 0), kUnchecked.bytes);  // nothing to spoil
    // The unchecked frame was passed through without a log event, so only the first Apply is
    // recorded.
    EXPECT_EQ(f.log().size(), 1u);
  }
  {
    FaultOptions o;
    o.truncate.every = 1;
    FaultInjector f(o);
    for (int i = 0; i < 20; ++i) {
      const Bytes out = f.Apply(kUnchecked, 0);
      ASSERT_GE(out.size(), 1u);
      // A cut keeps between 1 and size minus 1 leading bytes, and the logged position is the kept
      // length.
      ASSERT_LT(out.size(), kUnchecked.bytes.size());
      EXPECT_TRUE(std::equal(out.begin(), out.end(), kUnchecked.bytes.begin()));
      EXPECT_EQ(f.log().back().position, static_cast<int>(out.size()));
    }
  }
}

TEST(FaultInjectorTest, SilenceStartsAfterNFramesAndCanEnd) {
  FaultOptions o;
  o.silentAfter = 2;
  o.silentForMs = 1000;
  FaultInjector f(o);
  EXPECT_FALSE(f.Apply(kChecked, 0).empty());
  EXPECT_FALSE(f.Apply(kChecked, 100'000).empty());
  // Times are microseconds: the third frame, at 200 ms, starts a 1000 ms silence, so 1'100'000 is
  // still inside it and 1'200'001 is past it.
  EXPECT_TRUE(f.Apply(kChecked, 200'000).empty());
  EXPECT_TRUE(f.Apply(kChecked, 1'100'000).empty());
  EXPECT_FALSE(f.Apply(kChecked, 1'200'001).empty());

  // SetSilent forces silence even with default options, and clearing it gives back the untouched
  // bytes.
  FaultInjector forced(FaultOptions{});
  forced.SetSilent(true);
  EXPECT_TRUE(forced.Apply(kChecked, 0).empty());
  forced.SetSilent(false);
  EXPECT_EQ(forced.Apply(kChecked, 0), kChecked.bytes);
}

std::vector<int> StruckFrames(std::uint64_t seed) {
  FaultOptions o;
  o.seed = seed;
  o.corrupt.probability = 0.3;
  FaultInjector f(o);
  // 200 frames at probability 0.3 strike about 60 on average; only the struck frame numbers are
  // compared.
  for (int i = 0; i < 200; ++i) (void)f.Apply(kChecked, 0);
  std::vector<int> frames;
  for (const FaultEvent& e : f.log()) frames.push_back(e.frame);
  return frames;
}

TEST(FaultInjectorTest, RandomFaultsRepeatForASeed) {
  const std::vector<int> a = StruckFrames(42);
  EXPECT_EQ(a, StruckFrames(42));
  EXPECT_NE(a, StruckFrames(43));
  EXPECT_GT(a.size(), 30u);  // about 60 of 200
  EXPECT_LT(a.size(), 90u);
}

TEST(FaultOptionsTest, ParsesTheCommandLineForm) {
  FaultOptions o;
  // "cut" sets truncate and "checksum" sets badChecksum; a bare number is a probability and
  // every:N a period.
  ASSERT_TRUE(
      FaultOptions::Parse(
          "corrupt=0.25,drop=every:7,checksum=1,cut=every:3,silent=after:9,silentfor=500", o)
          .ok());
  EXPECT_DOUBLE_EQ(o.corrupt.probability, 0.25);
  EXPECT_EQ(o.drop.every, 7);
  EXPECT_DOUBLE_EQ(o.badChecksum.probability, 1.0);
  EXPECT_EQ(o.truncate.every, 3);
  EXPECT_EQ(o.silentAfter, 9);
  EXPECT_EQ(o.silentForMs, 500);
  for (const char* bad :
       {"corrupt=2", "drop=every:0", "cut=x", "silent=9", "noise=0.1", "checksum="}) {
    FaultOptions ignored;
    EXPECT_FALSE(FaultOptions::Parse(bad, ignored).ok()) << bad;
  }
}

TEST(FaultOnLineTest, ACutReplyLeavesTheRestOfTheLineIntact) {
  FaultOptions o;
  o.truncate.every = 2;
  VirtualLine v("repeater", o);
  const Bytes first = v.Exchange(Hex("EB 01"));
  const Bytes second = v.Exchange(Hex("EB 01"));
  const Bytes third = v.Exchange(Hex("EB 01"));
  // Truncating every second frame cuts only the second reply. The third arrives whole with a valid
  // check byte, so the cut left no stray bytes in front of it.
  EXPECT_EQ(first.size(), 14u);
  EXPECT_LT(second.size(), 14u);
  EXPECT_EQ(third.size(), 14u);
  EXPECT_EQ(third.back(), SumBeforeLast(third));
}

TEST(FaultOnLineTest, SilentLineStillHearsCommands) {
  VirtualLine v("logger:fw=10");
  v.line().SetSilent(true);
  EXPECT_TRUE(v.Exchange(Hex("EB 92 73 F0")).empty());  // Fahrenheit taken, answer lost
  v.line().SetSilent(false);
  const Bytes r = v.Exchange(Hex("EB 92 F0 6D"));
  ASSERT_EQ(r.size(), 141u);
  // 141 is 3 lead bytes plus the 138-byte firmware-10 body; bit 0x02 of body byte 9 shows the
  // Fahrenheit command sent during the silence took effect.
  EXPECT_EQ(r[3 + 9] & 0x02, 0x02);
}

}  // namespace
}  // namespace orv::sim::test

namespace orv::sim::test {
namespace {

TEST(FaultOnLineTest, OneDeviceFallsSilentWhileTheOtherAnswers) {
  // Only device 1 is silenced: the cradle's own 67-byte status still arrives while the logger
  // request gets nothing.
  VirtualLine v("cradle:kind=2,logger=fw10");
  v.line().device(1).SetSilent(true);  // the docked logger
  EXPECT_TRUE(v.Exchange(Hex("EB 92 F0 6D")).empty());
  EXPECT_EQ(v.Exchange(Hex("BE 29 F0")).size(), 67u);
  v.line().device(1).SetSilent(false);
  EXPECT_EQ(v.Exchange(Hex("EB 92 F0 6D")).size(), 141u);
}

}  // namespace
}  // namespace orv::sim::test
