#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include "analysis/DateTime.h"
#include "gui/platform/QtClock.h"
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

}  // namespace
}  // namespace orv::gui
