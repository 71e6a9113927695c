/*
 * Finds the device a menu operation needs through a repeating timer, then runs the operation.
 * StartOperation clears the answer flags and counters. It then either asks a connected link for
 * receiver status or starts a scan, and starts the timer. OnLinkMessage sets the answer flags, and
 * Tick reads them: phase 1 probes the cradle, phase 2 the logger. A wrong device makes Refuse stop
 * the timer and show a message. A logger that answers in time leads to Perform, which dispatches
 * by operation code.
 */
#include "doc/DeviceOperation.h"

namespace orv::doc {
namespace {
namespace oc = operation_code;
namespace timer_id = platform::timer_id;
}  // namespace

DeviceOperation::DeviceOperation(link::CTessadyn& link, platform::TimerHost& timers,
                                 platform::Prompt& prompt, OperationActions& actions)
    : link_(link), timers_(timers), prompt_(prompt), actions_(actions) {}

DeviceOperation::~DeviceOperation() {
  // Only a timer this object started is stopped, because it was started with this object as its
  // client.
  if (timerRunning_) timers_.Stop(timer_id::kDeviceOperation);
}

void DeviceOperation::SetText(const std::string& text) {
  link_.SetStatusText(text);
  actions_.ShowStatusText();
}

void DeviceOperation::AppendText(const std::string& text) {
  link_.AppendStatusText(text);
  actions_.ShowStatusText();
}

void DeviceOperation::StartOperation(int code) {
  SetText({});
  code_ = code;
  // Answers left over from an earlier operation must not count for this one.
  cradleAnswered_ = loggerAnswered_ = repeaterAnswered_ = false;
  counter1_ = 0;
  phase_ = 1;
  link_.SetReceiverMode(false);
  link_.SetCradleFound(false);
  link_.parser().ClearRepeaterReply();
  link_.ResetCradleStatus();
  // A connected link is probed with status requests (searching_). Otherwise a scan starts and
  // scanStarted_ is set, so LoggerTick gives up at its twelfth tick instead of scanning again.
  if (link_.Connected()) {
    searching_ = true;
    scanStarted_ = false;
    link_.ReceiverStatus();
    SetText("LOOK4RECIVER");
  } else {
    searching_ = false;
    scanStarted_ = true;
    link_.Start();
  }
  // An operation started while the timer already runs keeps that timer.
  if (!timers_.IsRunning(timer_id::kDeviceOperation)) {
    timerRunning_ = timers_.Start(timer_id::kDeviceOperation, kTickMs, *this);
  }
}

void DeviceOperation::OnLinkMessage(link::LinkMessage message, int first, int second) {
  if (message == link::LinkMessage::kStatusArrived) {
    if (second == link::status_source::kCradleOrReceiver) cradleAnswered_ = true;
    if (second == link::status_source::kLogger) loggerAnswered_ = true;
    if (second == link::status_source::kRepeater) repeaterAnswered_ = true;
    return;
  }
  // Device identification matters only while an operation's timer runs.
  if (message != link::LinkMessage::kLinkState || first != link::link_state::kDeviceIdentified ||
      !timerRunning_) {
    return;
  }
  actions_.CloseLinkStatusWindow();
  // Only the repeater setup may go on without a logger.
  if (!link_.LoggerDetected() && code_ != oc::kRepeaterSetup) Refuse(kNoLoggerText);
}

void DeviceOperation::OnTimer(int id) {
  if (id == timer_id::kDeviceOperation) Tick();
}

void DeviceOperation::Tick() {
  // While a scan runs, no counter advances.
  if (link_.ScanRunning()) return;
  if (phase_ == 1) {
    CradleTick();
  } else {
    LoggerTick();
  }
}

void DeviceOperation::Stop() {
  timers_.Stop(timer_id::kDeviceOperation);
  timerRunning_ = false;
}

void DeviceOperation::Refuse(const char* text) {
  Stop();
  (void)prompt_.ShowMessage(text, platform::MessageType::kOk);
}

void DeviceOperation::CradleTick() {
  // A logger answering in receiver mode is the wrong device for a logger command.
  if (loggerAnswered_ && link_.ReceiverMode() && code_ != oc::kRepeaterSetup) {
    Refuse(kReceiverText);
    return;
  }
  if (counter1_ == 0) SetText("LOOK4CRADLE");
  // While searching, ticks 1 to 4 each request cradle status, and tick 2 also wakes the cradle.
  // Tick 5, or the first tick when not searching, gives up on the cradle and asks the logger
  // directly. At 100 ms that is about 0.4 s of cradle probing.
  const int c = ++counter1_;
  if (!cradleAnswered_) {
    if (c < 5 && searching_) {
      if (c == 2) {
        AppendText("CradleWakeUp");
        link_.CradleWakeUp();
      }
      AppendText(".");
      link_.CradleStatus();
    } else {
      link_.SetLoggerDetected(false);
      counter2_ = 0;
      phase_ = 2;
      AppendText(" Looking for Tessadyn");
      link_.ResetLoggerStatus();
      (void)link_.SendToTessadyn(link::FrameBuilder::LoggerStatusRequest());
    }
    return;
  }
  // A cradle answered, but the repeater setup needs a repeater.
  if (code_ == oc::kRepeaterSetup) {
    Refuse(kRepeaterText);
    return;
  }
  phase_ = 2;
  link_.ResetLoggerStatus();
  counter2_ = 0;
  link_.SetLoggerDetected(false);
  // Only a logger answer to the queued status request should count.
  loggerAnswered_ = false;
  // The request waits in the queue and heads the next list that runs.
  link_.queue().QueueGetStatus();
}

void DeviceOperation::LoggerTick() {
  // While searching without an answer: tick 3 wakes the logger, and ticks 1 to 11 request status.
  // Tick 12 starts a scan, or jumps to 41 if one already ran. Later ticks request status until
  // tick 41 stops, about 4 s in all.
  const int c = ++counter2_;
  if (repeaterAnswered_ && code_ == oc::kRepeaterSetup) {
    Stop();
    if (link_.WirelessUnitKind() == link::WirelessUnit::kRepeater) {
      actions_.OpenRepeaterSetup();
    } else {
      (void)prompt_.ShowMessage(kRepeaterText, platform::MessageType::kOk);
    }
    return;
  }
  if (!loggerAnswered_) {
    if (c == 3 && searching_) {
      AppendText("Tessadyn Wake Up");
      link_.LoggerWakeUp();
    } else if (c >= 1 && c <= 11 && searching_) {
      AppendText(".");
      (void)link_.SendToTessadyn(link::FrameBuilder::LoggerStatusRequest());
    } else if (c == 12 && searching_) {
      if (!scanStarted_) {
        link_.Start();
        scanStarted_ = true;
      } else {
        counter2_ = 41;  // the next tick gives up
      }
    } else if (c > 40) {
      // Giving up ends the operation without a message.
      Stop();
      searching_ = false;
    } else {
      (void)link_.SendToTessadyn(link::FrameBuilder::LoggerStatusRequest());
    }
    return;
  }
  // The logger answered: the search ends and the link marks the logger as detected before the
  // operation's own checks.
  searching_ = false;
  loggerAnswered_ = false;
  link_.SetLoggerDetected(true);
  Stop();
  if (code_ == oc::kRepeaterSetup) {
    (void)prompt_.ShowMessage(kRepeaterText, platform::MessageType::kOk);
  } else if (link_.ReceiverMode()) {
    (void)prompt_.ShowMessage(kReceiverText, platform::MessageType::kOk);
  } else {
    actions_.CloseLinkStatusWindow();
    SetText({});
    Perform();
  }
}

void DeviceOperation::Perform() {
  // Celsius and Fahrenheit go to the command queue, and the IR print settings open here. Every
  // other code is left to the windows.
  switch (code_) {
    case oc::kSetCelsius:
      link_.queue().QueueCelsius();
      break;
    case oc::kSetFahrenheit:
      link_.queue().QueueFahrenheit();
      break;
    case oc::kIrPrintSettings:
      actions_.OpenIrPrintSettings();
      break;
    default:
      actions_.RunDialogOperation(code_);
      break;
  }
}

}  // namespace orv::doc
