#pragma once

#include <cstdint>
#include <string>

#include "notify/MailEvents.h"
#include "notify/MailQueue.h"
#include "platform/SmtpTransport.h"
#include "platform/TimerHost.h"
#include "settings/SettingsRecords.h"

namespace orv::notify {

// Sends the queued alerts one at a time, head first, paced by two timers on the UI thread:
// the pump (194, 2500 ms) starts, finishes and retries messages; the send steps (195, 500 ms)
// drive the transport through connect, send and disconnect. No call waits for the network:
// the transport's Status event moves a message on, and a step repeated without an answer
// every 10 s gives up at the 16th. A message is retried four times, then reported and dropped.
class MailSender final : public platform::TimerClient, public platform::SmtpListener {
 public:
  enum class SenderState : std::uint8_t {
    kIdle = 0,
    kConnecting = 1,
    kSending = 2,
    kDisconnecting = 3,
    kDone = 4,
    kFailed = 5
  };

  static constexpr int kPumpMs = 2500;
  static constexpr int kStepMs = 500;
  // A step is taken every 20 sub-ticks; 19 makes the next tick take it.
  static constexpr std::uint8_t kTicksPerStep = 20;
  static constexpr std::uint8_t kStepNow = kTicksPerStep - 1;
  // The 16th step of an attempt fails it.
  static constexpr std::uint8_t kLastStep = 15;
  static constexpr std::uint8_t kMaxRetries = 4;
  static constexpr const char* kFailureText =
      "Error sending e-mail.\nPlease check your internet connection and mail properties.";

  struct Ports {
    MailQueue& queue;
    // Read at every step, so changes made in the Mail properties dialog apply at once.
    const settings::MailSettings& settings;
    platform::TimerHost& timers;
    platform::SmtpTransport& transport;
    MailEvents& events;
  };

  explicit MailSender(const Ports& ports);
  // Stops both timers and lets go of the transport.
  ~MailSender();
  MailSender(const MailSender&) = delete;
  MailSender& operator=(const MailSender&) = delete;

  // With notifications on and server, From and To filled in: back to idle, and the pump runs.
  // Otherwise nothing happens and the queue waits for a later call.
  void StartMailPump();
  // The program is closing: the transport is cancelled and disconnected, the queue emptied,
  // the pump stopped; no connect or send call reaches the transport any more.
  void CloseMail();

  void OnTimer(int id) override;
  void Status(std::int32_t lngStatusNumber, const std::string& strStatus) override;

  [[nodiscard]] SenderState state() const { return state_; }
  [[nodiscard]] int step() const { return step_; }
  [[nodiscard]] int subTick() const { return subTick_; }
  [[nodiscard]] int retries() const { return retries_; }
  [[nodiscard]] bool pumpRunning() const { return pumpRunning_; }
  [[nodiscard]] bool stepRunning() const { return stepRunning_; }
  [[nodiscard]] bool closing() const { return closing_; }

 private:
  void PumpTick();
  void SendStep();
  void StartSteps();
  void StopSteps();
  void StopPump();
  // Takes the head off the queue and tells whoever listens how it went.
  void FinishHead(bool sent);

  Ports p_;
  SenderState state_ = SenderState::kIdle;
  std::uint8_t step_ = 0;
  std::uint8_t subTick_ = 0;
  std::uint8_t retries_ = 0;
  bool pumpRunning_ = false;
  bool stepRunning_ = false;
  bool closing_ = false;
};

}  // namespace orv::notify
