/*
 * Starts the pseudo-terminal simulator and talks to it through a real terminal device, as a serial
 * client would. Terminal opens the path raw and non-blocking, reads with poll until it has a byte
 * count or hits a deadline, and records hang-ups. Tests cover answers from a cradle with a docked
 * logger and unplugging and replugging behind a symlink. They also check that a regular file at
 * the link path is never replaced and that a receiver transmits unprompted.
 */
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "sim/PtySimulator.h"
#include "support/PtySim.h"
#include "support/TempDir.h"

namespace orv::sim::test {
namespace {

// A terminal opened the way a serial port is: raw, not our controlling terminal.
class Terminal {
 public:
  explicit Terminal(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    // On a failed open fd_ stays negative and ok() reports it; no terminal settings are touched.
    if (fd_ < 0) return;
    termios tio{};
    tcgetattr(fd_, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd_, TCSANOW, &tio);
    // Raw mode passes bytes unchanged, and the flush drops anything queued before the test writes.
    tcflush(fd_, TCIOFLUSH);
  }
  ~Terminal() {
    if (fd_ >= 0) close(fd_);
  }
  [[nodiscard]] bool ok() const { return fd_ >= 0; }
  void Write(const Bytes& b) {
    ASSERT_EQ(write(fd_, b.data(), b.size()), static_cast<ssize_t>(b.size()));
  }

  // Waits (poll, no sleeping) until n bytes came or timeoutMs passed.
  Bytes Read(std::size_t n, int timeoutMs) {
    Bytes got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (got.size() < n) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // The remaining time is recomputed on each pass, so repeated partial reads never run past
      // the deadline.
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      // A hang-up with no data left means the other side is gone; while POLLIN is still set, the
      // remaining bytes are read first.
      if ((p.revents & (POLLHUP | POLLERR)) != 0 && (p.revents & POLLIN) == 0) {
        hungUp_ = true;
        break;
      }
      std::uint8_t buf[256];
      const ssize_t r = read(fd_, buf, sizeof buf);
      if (r <= 0) {
        // End of file or EIO count as a hang-up; other failures such as EAGAIN retry until the
        // deadline.
        hungUp_ = r == 0 || errno == EIO;
        if (hungUp_) break;
        continue;
      }
      got.insert(got.end(), buf, buf + r);
    }
    return got;
  }
  [[nodiscard]] bool hungUp() const { return hungUp_; }

 private:
  int fd_;
  bool hungUp_ = false;
};

TEST(PtySimulatorTest, AnswersThroughTheTerminal) {
  auto sim = orv::test::StartPtySimulator("cradle:kind=2,logger=fw10", "");
  ASSERT_NE(sim, nullptr);
  // Without a link path, the device path is the terminal itself.
  EXPECT_EQ(sim->DevicePath(), sim->TerminalPath());
  Terminal t(sim->DevicePath());
  ASSERT_TRUE(t.ok());
  t.Write(Hex("BE 29 F0"));
  const Bytes cradle = t.Read(67, 3000);
  ASSERT_EQ(cradle.size(), 67u);
  EXPECT_EQ(ToHex(Bytes(cradle.begin(), cradle.begin() + 3)), "BE 09 22");
  t.Write(Hex("EB 92 F0 6D"));
  const Bytes logger = t.Read(141, 3000);
  ASSERT_EQ(logger.size(), 141u);
  EXPECT_EQ(ToHex(Bytes(logger.begin(), logger.begin() + 3)), "EB 90 22");
}

TEST(PtySimulatorTest, UnplugFailsTheOpenPortAndReplugKeepsTheLinkPath) {
  orv::test::TempDir dir;
  const std::string link = dir.File("ttyORV");
  auto sim = orv::test::StartPtySimulator("repeater", link);
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(sim->DevicePath(), link);
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim->TerminalPath());

  Terminal before(link);
  ASSERT_TRUE(before.ok());
  before.Write(Hex("EB 01"));
  EXPECT_EQ(before.Read(14, 3000).size(), 14u);

  sim->Unplug();
  EXPECT_FALSE(sim->plugged());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
  // After Unplug the open terminal gets no data and sees a hang-up, and the symlink is gone.
  EXPECT_TRUE(before.Read(1, 3000).empty());
  EXPECT_TRUE(before.hungUp());

  ASSERT_TRUE(sim->Replug().ok());
  // Replug points the same link path at the current terminal, and a fresh open answers again.
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim->TerminalPath());
  Terminal after(link);
  ASSERT_TRUE(after.ok());
  after.Write(Hex("EB 01"));
  const Bytes reply = after.Read(14, 3000);
  ASSERT_EQ(reply.size(), 14u);
  EXPECT_EQ(reply.back(), SumBeforeLast(reply));

  sim->Stop();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(PtySimulatorTest, NeverReplacesAFileAtTheLinkPath) {
  orv::test::TempDir dir;
  const std::string path = dir.File("settings.txt");
  orv::test::WriteFileBytes(path, Hex("01 02"));
  PtyOptions o;
  o.linkPath = path;
  platform::Status status;
  // A regular file at the link path makes Start fail and leaves its two bytes untouched.
  EXPECT_EQ(PtySimulator::Start(o, status), nullptr);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(orv::test::ReadFileBytes(path), Hex("01 02"));
}

TEST(PtySimulatorTest, ReceiverStartedForTheProgramTransmits) {
  platform::Status status;
  auto sim = PtySimulator::StartReceiver(2, status);
  ASSERT_NE(sim, nullptr) << status.ToString();
  Terminal t(sim->DevicePath());
  ASSERT_TRUE(t.ok());
  // The units send 1 s and 1.5 s after the start; the poll wakes on their bytes. Should the
  // terminal have opened late, the purge may have cut into the first frame: look for the last.
  const Bytes got = t.Read(2 * 78, 5000);
  ASSERT_GE(got.size(), 78u);
  // Only the last 78 bytes are checked, as one receiver unit frame with lead BE 09 45 and unit id
  // 02.
  const Bytes frame(got.end() - 78, got.end());
  EXPECT_EQ(ToHex(Bytes(frame.begin(), frame.begin() + 4)), "BE 09 45 02");
  EXPECT_EQ(frame.back(), SumBeforeLast(frame));
}

}  // namespace
}  // namespace orv::sim::test
