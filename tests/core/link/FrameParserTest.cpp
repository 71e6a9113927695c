#include "link/FrameParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LinkFakes.h"
#include "support/Bytes.h"

namespace orv::link {
namespace {

using orv::test::Hex;
using test::Bytes;
using test::CradleFrame;
using test::LoggerStatusFrame;
using test::RepeaterReply;

struct Frame {
  std::string kind;
  int type = 0;
  Bytes body;
};

class RecordingSink final : public FrameSink {
 public:
  void OnLoggerStatus(std::uint8_t type, std::span<const std::uint8_t> body,
                      bool receiverReply) override {
    frames.push_back(
        {receiverReply ? "receiver" : "logger", type, Bytes(body.begin(), body.end())});
  }
  void OnCradleStatus(std::uint8_t type, int kind, std::span<const std::uint8_t> body) override {
    frames.push_back({"cradle" + std::to_string(kind), type, Bytes(body.begin(), body.end())});
  }
  void OnRepeaterReply(std::uint8_t type, std::span<const std::uint8_t> body) override {
    frames.push_back({"repeater", type, Bytes(body.begin(), body.end())});
  }
  void OnRealTime(RealTimeForm form, std::span<const std::uint8_t> body) override {
    frames.push_back(
        {form == RealTimeForm::kA ? "rtA" : "rtB", 0, Bytes(body.begin(), body.end())});
  }
  void OnAcknowledge(std::uint8_t value) override { frames.push_back({"ack", value, {}}); }
  [[nodiscard]] double WirelessUnitVersion() const override { return version; }

  double version = 0.0;
  std::vector<Frame> frames;
};

class FrameParserTest : public ::testing::Test {
 protected:
  // Moves bytes in as the poll does: append, then parse when enough wait.
  void Feed(const Bytes& bytes, std::size_t chunk = 0) {
    if (chunk == 0) chunk = bytes.size();
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
      const std::size_t n = std::min(chunk, bytes.size() - at);
      ring_.Append(bytes.data() + at, static_cast<int>(n));
      if (ring_.Size() >= parser_.BytesNeeded()) parser_.Parse();
    }
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& f : sink_.frames) out.push_back(f.kind);
    return out;
  }

  ReceiveRing ring_;
  RecordingSink sink_;
  FrameParser parser_{ring_, sink_};
};

TEST_F(FrameParserTest, LoggerStatusBodyLengthFollowsTheTypeByte) {
  struct Case {
    std::uint8_t type;
    std::size_t length;
  };
  for (const Case c : {Case{0x00, 49}, Case{0x0F, 49}, Case{0x10, 61}, Case{0x1F, 61},
                       Case{0x20, 138}, Case{0x32, 138}, Case{0xFF, 138}}) {
    sink_.frames.clear();
    // A second status right behind shows that exactly the body length was taken.
    Bytes stream = LoggerStatusFrame(c.type, "first");
    const Bytes next = LoggerStatusFrame(0x02, "second");
    stream.insert(stream.end(), next.begin(), next.end());
    Feed(stream);
    ASSERT_EQ(sink_.frames.size(), 2u) << int(c.type);
    EXPECT_EQ(sink_.frames[0].type, c.type);
    EXPECT_EQ(sink_.frames[0].body.size(), c.length) << int(c.type);
    EXPECT_EQ(sink_.frames[1].body.size(), 49u);
  }
}

TEST_F(FrameParserTest, CradleBodyLengthFollowsTheTypeByteAndReceiverMode) {
  struct Case {
    std::uint8_t type;
    bool receiverMode;
    std::size_t length;
    std::string kind;
  };
  const std::vector<Case> cases = {
      {0x02, false, 49, "cradle0"},  {0x0F, false, 49, "cradle0"}, {0x12, false, 61, "cradle1"},
      {0x22, false, 64, "cradle2"},  {0x32, false, 64, "cradle3"}, {0x42, false, 131, "cradle4"},
      {0xF2, false, 131, "cradle4"}, {0x45, false, 75, "cradle4"},  // sub-type 5 sets receiver mode
      {0x47, true, 75, "cradle4"},   {0x42, true, 131, "cradle4"},
  };
  for (const Case& c : cases) {
    sink_.frames.clear();
    parser_.SetReceiverMode(c.receiverMode);
    Feed(CradleFrame(c.type, c.length));
    ASSERT_EQ(sink_.frames.size(), 1u) << int(c.type);
    EXPECT_EQ(sink_.frames[0].kind, c.kind);
    EXPECT_EQ(sink_.frames[0].body.size(), c.length) << int(c.type);
    EXPECT_EQ(ring_.Size(), 0);
  }
  EXPECT_EQ(parser_.counters().cradleStatuses, cases.size());
}

TEST_F(FrameParserTest, NewLoggerStatusInsideABodyCutsItAndParsingResumesAtThatStart) {
  Bytes stream = {0xEB, 0x90, 0x10};
  stream.insert(stream.end(), 20, 0x33);  // 20 of the 61 body bytes, then a new start
  const Bytes next = LoggerStatusFrame(0x05, "NEW");
  stream.insert(stream.end(), next.begin(), next.end());
  Feed(stream);
  ASSERT_EQ(Kinds(), std::vector<std::string>{"logger"});
  EXPECT_EQ(sink_.frames[0].type, 0x05);
  EXPECT_EQ(sink_.frames[0].body, Bytes(next.begin() + 3, next.end()));
  EXPECT_EQ(parser_.counters().framesCut, 1u);
  EXPECT_EQ(ring_.Size(), 0);
}

TEST_F(FrameParserTest, FrameStartAtTheLastBodyByteDoesNotCut) {
  // EB 90 as the last two bytes of a body: only one byte would be left, so the
  // body is complete and taken whole.
  Bytes stream = {0xEB, 0x90, 0x10};
  stream.insert(stream.end(), 59, 0x33);
  stream.insert(stream.end(), {0xEB, 0x90});
  Feed(stream);
  ASSERT_EQ(Kinds(), std::vector<std::string>{"logger"});
  EXPECT_EQ(sink_.frames[0].body.back(), 0x90);
  EXPECT_EQ(parser_.counters().framesCut, 0u);
}

TEST_F(FrameParserTest, RepeaterReplyChecksum) {
  Feed(RepeaterReply(0x00, 0x16, +1));
  Feed(RepeaterReply(0x00, 0x16, -1));
  EXPECT_TRUE(sink_.frames.empty());
  EXPECT_EQ(parser_.counters().checksumFailures, 2u);
  Feed(RepeaterReply(0x40));
  ASSERT_EQ(Kinds(), std::vector<std::string>{"repeater"});
  EXPECT_EQ(sink_.frames[0].type, 0x01);
  EXPECT_EQ(sink_.frames[0].body[3], 0x40);
}

TEST_F(FrameParserTest, CradleChecksumRules) {
  // Kind 0 carries no checksum: any last byte is taken.
  for (int last : {0x00, 0x5A, 0xFF}) {
    Bytes f = CradleFrame(0x02, 49);
    f.back() = static_cast<std::uint8_t>(last);
    Feed(f);
  }
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"cradle0", "cradle0", "cradle0"}));

  // Kinds 1-4: the last byte is the sum of everything before it.
  sink_.frames.clear();
  Bytes good = CradleFrame(0x12, 61);
  Bytes bad = good;
  bad[good.size() - 1] ^= 0x01;
  Feed(bad);
  EXPECT_TRUE(sink_.frames.empty());
  EXPECT_EQ(parser_.counters().checksumFailures, 1u);
  Feed(good);
  EXPECT_EQ(Kinds(), std::vector<std::string>{"cradle1"});

  // Older cradles fold body bytes 47 and 48 into the checksum byte.
  sink_.frames.clear();
  Bytes folded = {0xBE, 0x09, 0x22};
  folded.insert(folded.end(), 63, 0x01);
  folded[3 + 47] = 0x20;
  folded[3 + 48] = 0x40;
  const std::uint8_t low = test::Sum8(folded);
  folded.push_back(static_cast<std::uint8_t>(low - 0x60));
  Feed(folded);
  folded.back() = static_cast<std::uint8_t>(low + 0x80 - 0x60);  // the "minus 80h" variant
  Feed(folded);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"cradle2", "cradle2"}));

  // Once a wireless unit reported a version, cradle frames are not checked until the unit has
  // kept the check byte in eight frames in a row; a wrong one before that starts the count anew.
  sink_.frames.clear();
  sink_.version = 2.2;
  Feed(bad);
  EXPECT_EQ(sink_.frames.size(), 1u);
  for (int i = 0; i < 7; ++i) Feed(good);
  Feed(bad);
  for (int i = 0; i < 7; ++i) Feed(good);
  EXPECT_FALSE(parser_.HoldsCheckByte());
  Feed(bad);
  EXPECT_EQ(sink_.frames.size(), 17u);
  for (int i = 0; i < 8; ++i) Feed(good);
  EXPECT_TRUE(parser_.HoldsCheckByte());
  const auto failures = parser_.counters().checksumFailures;
  Feed(bad);
  Feed(good);
  EXPECT_EQ(sink_.frames.size(), 26u);
  EXPECT_EQ(parser_.counters().checksumFailures, failures + 1);
  // Kind 0 frames still carry no check byte.
  Bytes kind0 = CradleFrame(0x02, 49);
  kind0.back() ^= 0x01;
  Feed(kind0);
  EXPECT_EQ(sink_.frames.size(), 27u);
  parser_.ForgetCheckByteHabit();
  Feed(bad);
  EXPECT_EQ(sink_.frames.size(), 28u);
}

TEST_F(FrameParserTest, ReceiverFixedReplySetsReceiverMode) {
  Feed(test::ReceiverFixedReplyFrame());
  ASSERT_EQ(Kinds(), std::vector<std::string>{"receiver"});
  EXPECT_TRUE(parser_.ReceiverMode());
  // A 49-byte body is compared with the first 49 bytes of the reply.
  parser_.SetReceiverMode(false);
  sink_.frames.clear();
  Bytes shortReply = test::ReceiverFixedReplyFrame();
  shortReply[2] = 0x02;
  shortReply.resize(3 + 49);
  Feed(shortReply);
  EXPECT_EQ(Kinds(), std::vector<std::string>{"receiver"});
  // The long layout never is the receiver.
  parser_.SetReceiverMode(false);
  sink_.frames.clear();
  Bytes longStatus = test::ReceiverFixedReplyFrame();
  longStatus[2] = 0x22;
  longStatus.resize(3 + 138, 0x20);
  Feed(longStatus);
  EXPECT_EQ(Kinds(), std::vector<std::string>{"logger"});
  EXPECT_FALSE(parser_.ReceiverMode());
}

TEST_F(FrameParserTest, DataPacketsAcknowledgementsAndRealTimeFrames) {
  Bytes stream = Hex("EB 93");
  stream.insert(stream.end(), 259, 0x44);            // the packet is passed over
  const Bytes withPacket = LoggerStatusFrame(0x01);  // sub-type 1: a bare packet follows
  stream.insert(stream.end(), withPacket.begin(), withPacket.end());
  stream.insert(stream.end(), 258, 0x44);
  const Bytes acked = LoggerStatusFrame(0x04);  // sub-type 4: one acknowledgement byte follows
  stream.insert(stream.end(), acked.begin(), acked.end());
  stream.push_back(0x06);
  const Bytes rtA = Hex("FF 55 AA 00 01 02 03 04 05 06 21 22 23");
  const Bytes rtB =
      Hex("FF 55 BB 00 01 02 03 04 05 06 07 08 09 10 11 12 01 02 03 04 05 06 00 00 00");
  stream.insert(stream.end(), rtA.begin(), rtA.end());
  stream.insert(stream.end(), rtB.begin(), rtB.end());
  Feed(stream);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"logger", "logger", "ack", "rtA", "rtB"}));
  EXPECT_EQ(sink_.frames[2].type, 0x06);
  EXPECT_EQ(sink_.frames[3].body.size(), 10u);
  EXPECT_EQ(sink_.frames[4].body.size(), 22u);
  EXPECT_EQ(parser_.counters().dataPacketsSkipped, 2u);
}

TEST_F(FrameParserTest, NoiseIsSkippedAndChunkingDoesNotChangeTheResult) {
  Bytes stream = Hex("00 EB 00 BE 28 FF 54 00 12");
  const Bytes a = LoggerStatusFrame(0x22, "A");
  const Bytes b = CradleFrame(0x12, 61);
  const Bytes c = RepeaterReply(0x80);
  for (const Bytes* f : {&a, &b, &c}) stream.insert(stream.end(), f->begin(), f->end());
  Feed(stream);
  const auto whole = Kinds();
  const auto skipped = parser_.counters().bytesSkipped;
  EXPECT_EQ(whole, (std::vector<std::string>{"logger", "cradle1", "repeater"}));
  EXPECT_EQ(skipped, 9u);
  for (std::size_t chunk : {1u, 2u, 7u, 64u}) {
    sink_.frames.clear();
    parser_.ResetCounters();
    Feed(stream, chunk);
    EXPECT_EQ(Kinds(), whole) << "chunk " << chunk;
    EXPECT_EQ(parser_.counters().bytesSkipped, skipped) << "chunk " << chunk;
  }
}

TEST_F(FrameParserTest, WhichFrameStartsCutABodyOrASkippedPacket) {
  struct Case {
    Bytes lead;       // a frame starting at byte 100 of a 259-byte data packet
    bool cutsPacket;  // skipping tests only EB 90 01..04 and FF 55 AA
  };
  for (const Case& c :
       {Case{Hex("EB 90 03"), true}, Case{Hex("FF 55 AA"), true}, Case{Hex("EB 90 05"), false},
        Case{Hex("EB 90 1F"), false}, Case{Hex("EB 90 00"), false}}) {
    parser_.Reset();
    parser_.ResetCounters();
    sink_.frames.clear();
    Bytes stream = Hex("EB 93");
    Bytes packet(259, 0x44);
    std::copy(c.lead.begin(), c.lead.end(), packet.begin() + 100);
    stream.insert(stream.end(), packet.begin(), packet.end());
    Feed(stream);
    EXPECT_EQ(parser_.counters().framesCut, c.cutsPacket ? 1u : 0u) << orv::test::ToHex(c.lead);
  }
  // Inside a body that is read, every logger status start 01..1F and FF 55 AA cut.
  for (const Bytes& lead : {Hex("EB 90 01"), Hex("EB 90 1F"), Hex("FF 55 AA")}) {
    parser_.Reset();
    parser_.ResetCounters();
    sink_.frames.clear();
    Bytes stream = Hex("EB 90 22");
    Bytes body(138, 0x44);
    std::copy(lead.begin(), lead.end(), body.begin() + 60);
    stream.insert(stream.end(), body.begin(), body.end());
    Feed(stream);
    EXPECT_EQ(parser_.counters().framesCut, 1u) << orv::test::ToHex(lead);
    // The cut status is lost; parsing went on with the frame that started inside it.
    ASSERT_EQ(sink_.frames.size(), 1u) << orv::test::ToHex(lead);
    EXPECT_NE(sink_.frames[0].type, 0x22);
  }
}

}  // namespace
}  // namespace orv::link
