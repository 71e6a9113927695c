#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Status.h"
#include "sim/DeviceSpec.h"
#include "sim/FaultInjector.h"
#include "sim/LineEngine.h"

namespace orv::sim {

struct PtyOptions {
  DeviceSpec devices = DeviceSpec::Default();
  FaultOptions faults;
  std::uint64_t seed = 1;
  // When set, a symbolic link at this path names the pseudo-terminal and keeps naming it across
  // Unplug/Replug, so a program can be pointed at one stable path.
  std::string linkPath;
};

// The simulated devices on a pseudo-terminal, serviced in real time by a background thread.
// A program opens DevicePath() like a serial adapter (the line speed setting does not matter
// on a pseudo-terminal; replies still take their line time).
class PtySimulator {
 public:
  // Starts the line; nullptr with the reason in status when it cannot.
  [[nodiscard]] static std::unique_ptr<PtySimulator> Start(PtyOptions options,
                                                           platform::Status& status);
  // A receiver with the given number of units, as the program's --simulate=N starts it: units
  // send every 5 s; the second one goes into alarm and the third falls silent now and then.
  [[nodiscard]] static std::unique_ptr<PtySimulator> StartReceiver(int units,
                                                                   platform::Status& status);
  // The scripts of that demonstration, added to a receiver of the given number of units.
  static void AddDemoScripts(DeviceEntry& receiver, int units);

  ~PtySimulator();
  PtySimulator(const PtySimulator&) = delete;
  PtySimulator& operator=(const PtySimulator&) = delete;

  // The path to open: the link path when one was asked for, else the terminal itself.
  [[nodiscard]] std::string DevicePath() const;
  // The terminal's own path (/dev/pts/N); empty while unplugged.
  [[nodiscard]] std::string TerminalPath() const;
  [[nodiscard]] bool plugged() const;

  // Closes the terminal as a pulled adapter would: an open port on it fails; the link is removed.
  void Unplug();
  // A new terminal, named again by the same link path.
  [[nodiscard]] platform::Status Replug();
  // Ends the thread, closes the terminal and removes the link. Also done by the destructor.
  void Stop();

  void SetSilent(bool silent);
  // Runs f with the line held still (statistics, device state in tests).
  void WithLine(const std::function<void(LineEngine&)>& f);

 private:
  PtySimulator(PtyOptions options, std::unique_ptr<LineEngine> engine);
  platform::Status OpenTerminal();  // mutex held
  void CloseTerminal();             // mutex held
  void Run();
  void Wake();

  PtyOptions options_;
  mutable std::mutex mutex_;
  std::unique_ptr<LineEngine> engine_;
  int master_ = -1;
  int slave_ = -1;  // held open so the master never sees a hang-up while no program listens
  std::string terminalPath_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::int64_t startUs_ = 0;
};

}  // namespace orv::sim
