/*
 * Runs the link's device commands one at a time from a list, driven by a 550 ms timer whose body
 * is Tick. Queue methods build a CommandRecord and append it, and most also start the run. Tick
 * copies the head into current_ and sends its frame through SendCurrent for up to six ticks. It
 * ends the command when an answer handler has set answered_ or when the judging tick comes. The
 * answer handlers compare the device's reported status with current_ and only count while
 * hasCurrent_ holds. Each ending reports done or failed as progress notifications, and the last
 * one stops the timer through EndList.
 */
#include "link/CommandQueue.h"

#include <cmath>

#include "link/AnswerChecks.h"
#include "link/CTessadyn.h"
#include "link/CommandFrames.h"

namespace orv::link {
namespace {

namespace ct = command_type;
namespace cp = command_progress;
constexpr int kJudgeTick = 7;  // a command is sent on its first six ticks and judged on the 7th

// Every other field keeps its default, so a record made here carries only its type.
CommandRecord Record(int type) {
  CommandRecord r;
  r.type = type;
  return r;
}

}  // namespace

CommandQueue::CommandQueue(CTessadyn& link, platform::TimerHost& timers)
    : link_(link), timers_(timers) {}

// The queue is its own timer client, so its timer is stopped before the queue goes away.
CommandQueue::~CommandQueue() { timers_.Stop(platform::timer_id::kCommandQueue); }

double CommandQueue::Firmware() const { return link_.loggerRecord().firmwareVersion; }

bool CommandQueue::Running() const { return timers_.IsRunning(platform::timer_id::kCommandQueue); }

void CommandQueue::Notify(int first, int second) {
  link_.Notify(LinkMessage::kCommandProgress, first, second);
}

// With start false the record only waits until a later started append or RunQueue.
void CommandQueue::Append(const CommandRecord& record, bool start) {
  queue_.push_back(record);
  if (start) RunQueue(false);
}

void CommandQueue::QueueGetStatus() { Append(Record(ct::kGetStatus), false); }

void CommandQueue::QueueRun() {
  const auto& s = link_.loggerRecord();
  // The run type is chosen now, from the logger record held at queue time, not when the command is
  // sent.
  Append(Record(s.ProtocolTen() && s.FlagBit(3) ? ct::kCyclicRun : ct::kRun), true);
}

void CommandQueue::QueueStop(bool start) { Append(Record(ct::kStop), start); }
void CommandQueue::QueueCelsius() { Append(Record(ct::kCelsius), true); }
void CommandQueue::QueueFahrenheit() { Append(Record(ct::kFahrenheit), true); }
void CommandQueue::QueueCancelFetch() { Append(Record(ct::kCancelFetch), true); }
void CommandQueue::QueueWakeUp() { Append(Record(ct::kWakeUp), true); }
void CommandQueue::QueueRhDefaults() { Append(Record(ct::kRhDefaults), true); }

void CommandQueue::QueueRhCalibration(const std::array<std::uint8_t, 4>& readings, bool start) {
  CommandRecord r = Record(ct::kRhCalibrationOld);
  r.rhRaw = readings;
  Append(r, start);
}

void CommandQueue::QueueRhValues(std::int32_t a, std::int32_t b, bool start) {
  CommandRecord r = Record(ct::kRhCalibration);
  r.rhValueA = a;
  r.rhValueB = b;
  Append(r, start);
}

void CommandQueue::QueueExternalSensorSetup(const SensorDefinitionBlock& definition, bool start) {
  CommandRecord r = Record(ct::kExternalSensorSetup);
  r.definition = definition;
  // Both records are pushed directly rather than through Append, so the cradle copy is already
  // queued when the run starts; it carries the same definition under the cradle type.
  queue_.push_back(r);
  if (link_.CradleFound()) {
    r.type = ct::kCradleExternalSensorSetup;
    queue_.push_back(r);
  }
  if (start) RunQueue(false);
}

void CommandQueue::QueueIrPrint(bool format1, int lines) {
  CommandRecord r = Record(ct::kIrPrint);
  r.irFormat1 = format1;
  // Only seven bits of the line count are kept, so 130 lines become 2.
  r.irLines = static_cast<std::uint8_t>(lines & 0x7F);
  Append(r, true);
}

namespace {
CommandRecord PairRecord(int type, std::uint8_t a, std::uint8_t b) {
  CommandRecord r = Record(type);
  r.pair = {a, b};
  return r;
}
}  // namespace

void CommandQueue::QueueInternalCalibration(std::uint8_t a, std::uint8_t b) {
  Append(PairRecord(ct::kInternalCalibration, a, b), true);
}
void CommandQueue::QueueExternalCalibration(std::uint8_t a, std::uint8_t b) {
  Append(PairRecord(ct::kExternalCalibration, a, b), true);
}
void CommandQueue::QueueRhPair(std::uint8_t a, std::uint8_t b) {
  Append(PairRecord(ct::kRhPair, a, b), true);
}
void CommandQueue::QueueRhPairNew(std::uint8_t a, std::uint8_t b) {
  Append(PairRecord(ct::kRhPairNew, a, b), true);
}

// Bits 0, 1 and 2 are rebuilt from the arguments (set for Fahrenheit, beeper off and transmissions
// off), and the higher bits are the unit's reported ones. With reported 0xA7, version 2.5,
// Celsius, beeper on and transmissions off, 0xA7 & 0xF8 = 0xA0, and adding 0x04 gives 0xA4. At
// version 2.2 the mask 0xFC keeps the reported bit 2, giving 0xA4 whatever transmissionsOn says.
std::uint8_t CommandQueue::WirelessSettingByte(std::uint8_t reported, double version, bool celsius,
                                               bool beeperOn, bool transmissionsOn) {
  // Units up to 2.2 have no transmissions switch: its bit stays as they report it.
  const bool newer = version > 2.2 + 1e-9;
  // The 1e-9 margin keeps a version read as 2.2 from counting as newer through rounding.
  std::uint8_t b = static_cast<std::uint8_t>(reported & (newer ? 0xF8 : 0xFC));
  if (!celsius) b |= 0x01;
  if (!beeperOn) b |= 0x02;
  if (newer && !transmissionsOn) b |= 0x04;
  return b;
}

void CommandQueue::QueueWirelessSetup(std::uint8_t unitId, bool celsius, bool beeperOn,
                                      bool transmissionsOn) {
  const WirelessUnit& unit = link_.wirelessUnit();
  CommandRecord r = Record(ct::kWirelessSetup);
  r.wirelessUnitId = unitId;
  r.wirelessSettings =
      WirelessSettingByte(unit.settings, unit.version, celsius, beeperOn, transmissionsOn);
  Append(r, true);
}

void CommandQueue::QueueLookForCradle() { Append(Record(ct::kLookForCradle), true); }
void CommandQueue::QueueResetDailyDownload() { Append(Record(ct::kResetDailyDownload), true); }

void CommandQueue::QueueCradleId(std::uint8_t id) {
  CommandRecord r = Record(ct::kCradleId);
  r.cradleId = id;
  Append(r, true);
}

void CommandQueue::QueueCradleComment(const std::string& comment) {
  CommandRecord r = Record(ct::kCradleComment);
  r.comment = comment;
  Append(r, true);
}

// Resets the per-command state, so the head command's six sends begin again from tick 1; if the
// timer already runs, nothing else starts and its next tick carries on. In list mode the queue is
// first copied to kept_ for Resend.
void CommandQueue::RunQueue(bool listMode) {
  listMode_ = listMode;
  answered_ = false;
  tick_ = 0;
  link_.SetStatusText({});
  if (listMode) {
    kept_ = queue_;
    Notify(cp::kListStarted, 0);
    if (queue_.size() > 1) Notify(cp::kSeveralCommands, 0);
  }
  // failed_ covers one whole run, so each start clears it.
  failed_ = false;
  if (!Running()) {
    // The first tick runs at once, so the head command goes out without a 550 ms wait.
    Tick();
    // A queue that ended within its first tick needs no timer.
    if (!queue_.empty() || hasCurrent_) {
      (void)timers_.Start(platform::timer_id::kCommandQueue, kTickMs, *this);
    }
  }
}

void CommandQueue::Resend() {
  // kept_ only changes when a list-mode run starts, so this restores that list, including commands
  // that have since ended.
  queue_ = kept_;
  RunQueue(true);
}

void CommandQueue::Clear() {
  // With hasCurrent_ false the answer handlers ignore later reports; no end notifications or
  // status text are sent.
  queue_.clear();
  hasCurrent_ = false;
  timers_.Stop(platform::timer_id::kCommandQueue);
}

void CommandQueue::OnTimer(int id) {
  if (id == platform::timer_id::kCommandQueue) Tick();
}

// Sends the current command once for this tick. A wake-up is handed to the link only on tick 1 and
// needs no connection. Other commands follow their ConnectedRule while the link is not connected.
// A frame that BuildCommandFrame leaves empty sends nothing, though the tick still counts.
void CommandQueue::SendCurrent() {
  const CommandRecord& c = current_;
  if (c.type == ct::kWakeUp) {
    if (tick_ == 1) link_.LoggerWakeUp();
    return;
  }
  if (!link_.Connected()) {
    switch (ConnectedRuleOf(c, Firmware())) {
      case ConnectedRule::kRestartLink:
        // One scan at a time: restarting on every tick would never let a scan finish.
        if (!link_.ScanRunning()) link_.Start();
        return;
      case ConnectedRule::kSkip:
        return;
      case ConnectedRule::kPortOpen:
        break;
    }
  }
  const FrameContext context{link_.loggerRecord(), link_.cradleRecord(), link_.Now()};
  // The clock check runs only on tick 1, so the message appears once per wireless setup.
  if (c.type == ct::kWirelessSetup && tick_ == 1 &&
      (!context.now.IsValid() || context.now.ticks < EarliestWirelessTime().ticks)) {
    link_.ShowMessage(kWirelessClockText);
    return;
  }
  const auto frame = BuildCommandFrame(c, context);
  if (!frame) return;
  (void)link_.SendToTessadyn(*frame);
  if (c.type == ct::kStop) link_.parser().Reset();
}

// Firmware 10 and later packs several settings into one setup frame, so one answered setup or
// cradle setup reports each command it stands for as done. The external sensor command is included
// only when bits 0 and 3 of sensorByte are both set: 0x0B qualifies, 0x08 does not.
void CommandQueue::ReportDone(const CommandRecord& c) {
  const bool longFrames = Firmware() >= 10.0;
  const bool external = (c.sensorByte & 0x09) == 0x09;
  if (longFrames && c.type == ct::kSetup) {
    // The long setup frame carries sensors, alarm levels, comment, unit and start mode.
    Notify(cp::kDone, ct::kSetup);
    if (external) Notify(cp::kDone, ct::kExternalSensorSetup);
    for (int t : {ct::kAlarmLevels, ct::kComment, ct::kCelsius, ct::kRun}) Notify(cp::kDone, t);
  } else if (longFrames && c.type == ct::kCradleSetup) {
    Notify(cp::kDone, ct::kCradleSetup);
    if (external) Notify(cp::kDone, ct::kCradleExternalSensorSetup);
  } else {
    Notify(cp::kDone, c.type);
  }
}

// One 550 ms step. Ticks 1 to 6 send the head command unless it has been answered. The first tick
// that finds it answered, tick 7, or tick 2 of a wake-up ends it instead and sends nothing. A
// command answered after its third send therefore ends on tick 4, and one never answered takes
// seven ticks, 3850 ms.
void CommandQueue::Tick() {
  ++tick_;
  if (tick_ < kJudgeTick && !answered_ && !(current_.type == ct::kWakeUp && tick_ == 2)) {
    // With nothing queued the tick does nothing, but the count still rises, so tick 7 reaches
    // EndList.
    if (queue_.empty()) return;
    current_ = queue_.front();
    hasCurrent_ = true;
    if (tick_ == 1) {
      // Firmware 6 and later gets no status text for a fetch cancel.
      if (current_.type != ct::kCancelFetch || Firmware() < 6.0) {
        link_.SetStatusText(CommandStatusText(current_.type));
      }
      // failed_ is cleared as humidity defaults start, so EndList's refusal message reflects that
      // command alone.
      if (current_.type == ct::kRhDefaults) failed_ = false;
      if (current_.type == ct::kRhCalibrationOld || current_.type == ct::kRhCalibration) {
        link_.Notify(LinkMessage::kCalibrationProgress, calibration_progress::kStart, 100);
      }
    }
    SendCurrent();
    link_.AppendStatusText(".");
    Notify(cp::kTick, 0);
    return;
  }
  if (!queue_.empty()) {
    const CommandRecord head = queue_.front();
    queue_.erase(queue_.begin());
    if (head.type == ct::kWakeUp) {
      // A wake-up has no answer: it leaves after its burst without a result.
    } else if (answered_ || (head.type == ct::kComment && Firmware() == 2.0)) {
      ReportDone(head);
      // An answered status request makes a following wake-up needless.
      if (head.type == ct::kGetStatus && !failed_ && !queue_.empty() &&
          queue_.front().type == ct::kWakeUp) {
        queue_.erase(queue_.begin());
      }
    } else {
      Notify(cp::kFailed, head.type);
      // A failed cradle search, or a failed status request with a wake-up next, leaves the run
      // unfailed; that wake-up stays queued and runs.
      const bool wakeUpNext = !queue_.empty() && queue_.front().type == ct::kWakeUp;
      if (head.type != ct::kLookForCradle && !(head.type == ct::kGetStatus && wakeUpNext)) {
        failed_ = true;
      }
    }
    // Wake-ups are recorded too, so EndList sees kRhDefaults only when it was the very last
    // command.
    lastEndedType_ = head.type;
  }
  hasCurrent_ = false;
  current_ = {};
  if (!queue_.empty()) {
    // Tick 0 makes the next tick start the new head at tick 1; this judging tick sent nothing,
    // leaving one quiet tick between commands.
    tick_ = 0;
    answered_ = false;
    return;
  }
  EndList();
}

void CommandQueue::EndList() {
  // Only a running queue reports an end, so a run whose timer never started reports nothing, and a
  // second call does not repeat the reports.
  if (!Running()) return;
  link_.SetStatusText(failed_ ? kNotCompletedText : kCompletedText);
  if (listMode_ && !failed_) link_.Notify(LinkMessage::kCommandListDone, 0, 0);
  Notify(cp::kTick, 0);
  Notify(cp::kResendOffered, 0);
  Notify(cp::kEnded, 0);
  timers_.Stop(platform::timer_id::kCommandQueue);
  if (failed_ && lastEndedType_ == ct::kRhDefaults) link_.ShowMessage(kRhDefaultsRefusedText);
}

void CommandQueue::SetAnswered(bool answered, const std::string& message) {
  // wasAnswered limits the calibration notices and the message to the first answer; later answers
  // only add another OK to the status text.
  const bool wasAnswered = answered_;
  answered_ = answered;
  // A false answer clears an earlier one, so the command goes on being sent until a later report
  // confirms it.
  if (!answered) return;
  link_.AppendStatusText("OK");
  if (wasAnswered) return;
  if (current_.type == ct::kRhCalibrationOld || current_.type == ct::kRhCalibration) {
    link_.Notify(LinkMessage::kCalibrationProgress, calibration_progress::kFinished, 100);
    link_.Notify(LinkMessage::kCalibrationProgress, calibration_progress::kClose, 0);
  }
  if (!message.empty()) link_.ShowMessage(message);
}

void CommandQueue::OnLoggerAnswer() {
  // Cradle commands and wireless setups are judged by their own handlers, and a wake-up is never
  // judged.
  if (!hasCurrent_ || IsCradleCommand(current_.type) || current_.type == ct::kWirelessSetup ||
      current_.type == ct::kWakeUp) {
    return;
  }
  const AnswerResult result = CheckLoggerAnswer(current_, link_.loggerRecord());
  SetAnswered(result.answered, result.message);
  // The sensor list is rebuilt on each logger answer while an external sensor setup is current,
  // whether or not the answer confirmed it.
  if (current_.type == ct::kExternalSensorSetup) link_.RebuildSensorList();
}

void CommandQueue::OnCradleAnswer() {
  if (!hasCurrent_ || !IsCradleCommand(current_.type)) return;
  SetAnswered(CheckCradleAnswer(current_, link_.cradleRecord(), link_.loggerRecord().serialNumber),
              {});
}

void CommandQueue::OnRepeaterAnswer(const WirelessUnit& unit) {
  if (!hasCurrent_ || current_.type != ct::kWirelessSetup) return;
  SetAnswered(CheckWirelessAnswer(current_, unit), {});
}

// An acknowledgement alone is not success: it clears any answer, so the command keeps being sent
// until a status confirms it or its sends run out.
void CommandQueue::OnAcknowledge() { answered_ = false; }

}  // namespace orv::link
