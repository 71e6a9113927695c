/*
 * Serves a LineEngine through a pseudo-terminal so a program can open the simulated line as a
 * serial device. A background thread runs Run: under mutex_ it re-anchors the line clock, copies
 * readable replies to the master side and works out how long to sleep. Outside the lock it polls
 * the master and a wake pipe, then feeds the bytes the program wrote into the engine. Unplug,
 * Replug and Stop take the same mutex and write to the pipe so the thread notices at once.
 */
#include "sim/PtySimulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <vector>

#include "sim/CivilTime.h"

namespace orv::sim {
namespace {

using platform::Status;

std::int64_t MonotonicUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Local wall-clock time as 100-ns ticks since 1601, the scale device clocks are built from.
std::int64_t LocalTicksNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  const CivilTime c{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
      1'000'000;
  // The civil time holds whole seconds, so the microseconds within the second are added back: 0.25
  // s adds 2,500,000 ticks.
  return c.ToTicks() + us * 10;
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Points linkPath at target, replacing an older link but never a file or folder.
Status PlaceLink(const std::string& linkPath, const std::string& target) {
  struct stat st {};
  // lstat looks at the link itself, so an existing link is replaced whatever it points to.
  if (lstat(linkPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    return Status::Error("exists and is not a symbolic link", linkPath);
  }
  // The new link is made under a temporary name and renamed over linkPath, so the path never goes
  // missing in between; a leftover temporary with the same process id is removed first.
  const std::string temp = linkPath + ".tmp" + std::to_string(getpid());
  unlink(temp.c_str());
  if (symlink(target.c_str(), temp.c_str()) != 0) return Status::Error(Errno("symlink"), linkPath);
  if (rename(temp.c_str(), linkPath.c_str()) != 0) {
    const Status s = Status::Error(Errno("rename"), linkPath);
    unlink(temp.c_str());
    return s;
  }
  return {};
}

// Removes linkPath only while it still names target, so a link another run placed survives.
void RemoveLink(const std::string& linkPath, const std::string& target) {
  if (linkPath.empty()) return;
  char buf[PATH_MAX];
  // One byte is kept for the terminator; a missing path or a non-link returns without removing
  // anything.
  const ssize_t n = readlink(linkPath.c_str(), buf, sizeof buf - 1);
  if (n <= 0) return;
  buf[n] = '\0';
  if (target == buf) unlink(linkPath.c_str());
}

}  // namespace

std::unique_ptr<PtySimulator> PtySimulator::Start(PtyOptions options, Status& status) {
  std::vector<std::unique_ptr<Device>> devices;
  // On any failure status says why and nullptr is returned; the partly built simulator's
  // destructor closes the pipe ends it opened.
  status = BuildDevices(options.devices, options.seed, devices);
  if (!status.ok()) return nullptr;
  auto engine = std::make_unique<LineEngine>(std::move(devices), options.faults);
  std::unique_ptr<PtySimulator> sim(new PtySimulator(std::move(options), std::move(engine)));
  int pipeFds[2];
  // The wake pipe is non-blocking, so Wake never blocks and Run can drain it to empty.
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    status = Status::Error(Errno("pipe"), "simulator");
    return nullptr;
  }
  sim->wakeRead_ = pipeFds[0];
  sim->wakeWrite_ = pipeFds[1];
  {
    std::lock_guard<std::mutex> lock(sim->mutex_);
    status = sim->OpenTerminal();
  }
  if (!status.ok()) return nullptr;
  sim->thread_ = std::thread([s = sim.get()] { s->Run(); });
  return sim;
}

std::unique_ptr<PtySimulator> PtySimulator::StartReceiver(int units, Status& status) {
  PtyOptions o;
  o.devices = DeviceSpec::ReceiverWithUnits(std::clamp(units, 0, 200));
  AddDemoScripts(o.devices.devices.front(), units);
  return Start(std::move(o), status);
}

void PtySimulator::AddDemoScripts(DeviceEntry& receiver, int units) {
  // Every two minutes for an hour, the second unit reads too warm for a while and the third
  // falls silent long enough to count as lost, then sends again. Readings every 5 s make a
  // unit lost after 25 s of silence.
  constexpr int kCycleSeconds = 120;
  constexpr int kCycles = 30;
  receiver.params["interval"] = "5";
  std::string alarm;
  std::string silent;
  for (int c = 0; c < kCycles; ++c) {
    const int t = c * kCycleSeconds;
    const char* join = c == 0 ? "" : "/";
    // Cycle 0 adds 2@15-50 and 3@20-60, and cycle 1 adds /2@135-170 and /3@140-180; thirty cycles
    // of 120 s cover 3600 s.
    alarm += join + ("2@" + std::to_string(t + 15) + "-" + std::to_string(t + 50));
    silent += join + ("3@" + std::to_string(t + 20) + "-" + std::to_string(t + 60));
  }
  if (units >= 2) receiver.params["alarm"] = alarm;
  if (units >= 3) receiver.params["silent"] = silent;
}

PtySimulator::PtySimulator(PtyOptions options, std::unique_ptr<LineEngine> engine)
    : options_(std::move(options)), engine_(std::move(engine)), startUs_(MonotonicUs()) {}

PtySimulator::~PtySimulator() {
  // Stop joins the thread before the pipe ends are closed, since Run polls and drains wakeRead_.
  Stop();
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

Status PtySimulator::OpenTerminal() {
  int master = -1;
  int slave = -1;
  char name[PATH_MAX] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
    return Status::Error(Errno("openpty"), "simulator");
  termios tio{};
  if (tcgetattr(slave, &tio) == 0) {
    cfmakeraw(&tio);  // no echo, no line editing: bytes pass unchanged
    cfsetispeed(&tio, B19200);
    cfsetospeed(&tio, B19200);
    tcsetattr(slave, TCSANOW, &tio);
  }
  // A non-blocking master lets Run's writes fail instead of stalling the thread when nobody reads.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  if (!options_.linkPath.empty()) {
    if (Status s = PlaceLink(options_.linkPath, name); !s.ok()) {
      close(master);
      close(slave);
      return s;
    }
  }
  master_ = master;
  slave_ = slave;
  terminalPath_ = name;
  return {};
}

void PtySimulator::CloseTerminal() {
  if (master_ < 0) return;
  // Callers hold mutex_; the link is removed only while it still points at this terminal.
  RemoveLink(options_.linkPath, terminalPath_);
  close(slave_);
  close(master_);
  master_ = slave_ = -1;
  terminalPath_.clear();
}

std::string PtySimulator::DevicePath() const {
  if (!options_.linkPath.empty()) return options_.linkPath;
  return TerminalPath();
}

std::string PtySimulator::TerminalPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return terminalPath_;
}

bool PtySimulator::plugged() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_ >= 0;
}

void PtySimulator::Unplug() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseTerminal();
  }
  Wake();
}

Status PtySimulator::Replug() {
  Status s;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (master_ >= 0) return {};
    s = OpenTerminal();
  }
  Wake();
  return s;
}

void PtySimulator::Stop() {
  if (thread_.joinable()) {
    // Wake makes poll return at once instead of after its timeout, so join does not wait up to a
    // second.
    stop_ = true;
    Wake();
    thread_.join();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Also runs when no thread was started; a second call finds the thread joined and the terminal
  // already closed.
  CloseTerminal();
}

void PtySimulator::SetSilent(bool silent) {
  std::lock_guard<std::mutex> lock(mutex_);
  engine_->SetSilent(silent);
}

void PtySimulator::WithLine(const std::function<void(LineEngine&)>& f) {
  std::lock_guard<std::mutex> lock(mutex_);
  f(*engine_);
}

void PtySimulator::Wake() {
  const char b = 1;
  // A byte lost to a full pipe does not matter, since one unread byte already wakes poll.
  [[maybe_unused]] const ssize_t n = write(wakeWrite_, &b, 1);
}

void PtySimulator::Run() {
  std::uint8_t buf[4096];
  while (!stop_) {
    int timeoutMs = 1000;
    int master = -1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const std::int64_t now = MonotonicUs() - startUs_;
      // The anchor is renewed on every pass, so the clock fields of frames follow wall-clock
      // changes.
      engine_->SetClock(now, LocalTicksNow());
      if (master_ >= 0) {
        // Hand over what is readable by now; a full terminal queue (nobody reading) loses it,
        // as bytes sent to an adapter nobody reads are lost.
        for (;;) {
          const std::size_t n = engine_->Read(buf, sizeof buf, now);
          if (n == 0) break;
          [[maybe_unused]] const ssize_t w = write(master_, buf, n);
        }
      } else {
        engine_->DiscardOutput(now);
      }
      const std::int64_t next = engine_->NextEventUs();
      if (next != kNever) {
        // Rounds up to whole milliseconds and caps at one second: an event 2,300 µs away gives 3
        // ms, and one already past gives 0.
        timeoutMs = static_cast<int>(std::clamp<std::int64_t>((next - now + 999) / 1000, 0, 1000));
      }
      master = master_;
    }
    pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {master, POLLIN, 0}};
    const int ready = poll(fds, master >= 0 ? 2 : 1, timeoutMs);
    if (ready <= 0) continue;
    if ((fds[0].revents & POLLIN) != 0) {
      // Drains every wake byte so that one pass handles all the wakes sent meanwhile.
      while (read(wakeRead_, buf, sizeof buf) > 0) {
      }
    }
    if (master >= 0 && (fds[1].revents & POLLIN) != 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (master_ != master) continue;  // unplugged meanwhile
      const ssize_t n = read(master_, buf, sizeof buf);
      // Bytes are stamped with the time they were read, not the time poll returned.
      if (n > 0) engine_->Write(buf, static_cast<std::size_t>(n), MonotonicUs() - startUs_);
    }
  }
}

}  // namespace orv::sim
