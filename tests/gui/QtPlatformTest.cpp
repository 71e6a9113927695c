#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

#include "analysis/DateTime.h"
#include "gui/platform/QtClock.h"
#include "gui/platform/QtSoundPlayer.h"
#include "gui/platform/QtTimerHost.h"

namespace orv::gui {
namespace {

TEST(QtClock, LocalWallTimeOnThe1601TickScale) {
  // 1970-01-01 00:00 is 134774 days after 1601-01-01.
  EXPECT_EQ(QtClock::TicksFromLocalMsecs(0), 134774LL * 86400 * 10000000);
  EXPECT_EQ(QtClock::TicksFromLocalMsecs(1), 134774LL * 86400 * 10000000 + 10000);

  QtClock clock;
  // Read the wall clock on both sides until no second boundary falls between them.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const QDateTime before = QDateTime::currentDateTime();
    const auto ticks = clock.NowLocalTicks();
    const QDateTime after = QDateTime::currentDateTime();
    if (before.time().second() != after.time().second()) continue;
    const auto now = analysis::DateTime::FromTicks(ticks);
    EXPECT_EQ(now.Year(), before.date().year());
    EXPECT_EQ(now.Month(), before.date().month());
    EXPECT_EQ(now.Day(), before.date().day());
    EXPECT_EQ(now.Hour(), before.time().hour());
    EXPECT_EQ(now.Minute(), before.time().minute());
    EXPECT_EQ(now.Second(), before.time().second());
    return;
  }
  FAIL() << "the clock crossed a second boundary on every attempt";
}

struct Counter : platform::TimerClient {
  QtTimerHost* host = nullptr;
  QEventLoop* loop = nullptr;
  std::vector<int> fired;
  void OnTimer(int id) override {
    fired.push_back(id);
    host->Stop(id);  // stopping its own timer from the callback is allowed
    loop->quit();
  }
};

TEST(QtTimerHost, FiresOnTheEventLoopAndStops) {
  QtTimerHost host;
  Counter counter;
  counter.host = &host;
  ASSERT_TRUE(host.Start(5192, 5, counter));
  EXPECT_TRUE(host.IsRunning(5192));
  ASSERT_TRUE(host.Start(5192, 10, counter));  // restart of a running id
  EXPECT_TRUE(host.IsRunning(5192));
  QEventLoop loop;
  counter.loop = &loop;
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // only if the timer never fires
  loop.exec();
  QCoreApplication::processEvents();  // a stopped timer must not fire again
  EXPECT_EQ(counter.fired, std::vector<int>{5192});
  EXPECT_FALSE(host.IsRunning(5192));
  host.Stop(6000);  // unknown id: nothing happens
  EXPECT_FALSE(host.IsRunning(6000));
}

TEST(QtSoundPlayer, SirenIsAValidLoopableWave) {
  const QByteArray wav = QtSoundPlayer::SirenWave();
  auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
  auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
  ASSERT_GE(wav.size(), 44);
  EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
  EXPECT_EQ(u32(4), static_cast<quint32>(wav.size() - 8));
  EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
  EXPECT_EQ(u32(40), static_cast<quint32>(wav.size() - 44));
  EXPECT_EQ(u32(40), 22050u * 2);  // one second
  // Loud enough to hear, never clipped, and the loop starts and ends near silence.
  qint16 peak = 0;
  for (int at = 44; at < wav.size(); at += 2) {
    peak = std::max<qint16>(
        peak, static_cast<qint16>(std::abs(qFromLittleEndian<qint16>(wav.constData() + at))));
  }
  EXPECT_GT(peak, 10000);
  EXPECT_LT(peak, 32767);
  EXPECT_LT(std::abs(qFromLittleEndian<qint16>(wav.constData() + 44)), 2000);
}

TEST(QtSoundPlayer, StartAndStopNeverWaitForTheAudioDevice) {
  QtSoundPlayer player;
  EXPECT_FALSE(player.IsSirenPlaying());
  player.StartSiren();
  EXPECT_TRUE(player.IsSirenPlaying());
  ASSERT_NE(player.soundEffect(), nullptr);
  QSignalSpy status(player.soundEffect(), &QSoundEffect::statusChanged);
  player.StartSiren();  // already on
  EXPECT_TRUE(player.IsSirenPlaying());
  player.StopSiren();
  EXPECT_FALSE(player.IsSirenPlaying());
  player.StopSiren();
  EXPECT_FALSE(player.IsSirenPlaying());
  // Let the sound finish loading (or fail for want of a device) before the player goes.
  auto loaded = [&] {
    const auto st = player.soundEffect()->status();
    return st == QSoundEffect::Ready || st == QSoundEffect::Error;
  };
  while (!loaded() && status.wait(10000)) {
  }
  EXPECT_TRUE(loaded());
  EXPECT_EQ(player.soundEffect()->source().fileName(), QStringLiteral("siren.wav"));
}

}  // namespace
}  // namespace orv::gui
