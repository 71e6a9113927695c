// Arbitrary bytes through a whole link: its 20 ms poll reads them from the port into the receive
// ring, the frame parser finds the frames and every status the parser accepts is decoded by the
// link's own decoders (logger short and long layouts, cradle short and long layouts including
// the receiver's 75-byte unit frames, wireless unit replies, real-time readings) and converted
// with a calibration store and user sensors. After each chunk the records are read back as the
// program reads them and checked for what must always hold.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "link/CTessadyn.h"
#include "link/LinkSettings.h"
#include "platform/FakeClock.h"
#include "platform/FakeTimerHost.h"
#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorTypes.h"
#include "sensors/SensorsDefinition.h"

namespace {

using orv::link::CTessadyn;

void Require(bool ok) {
  if (!ok) std::abort();
}

// The far end is the fuzz input: whatever was queued is waiting to be read.
class InputPort final : public orv::platform::SerialPort {
 public:
  [[nodiscard]] bool IsOpen() const override { return open_; }
  void Close() override { open_ = false; }
  orv::platform::OpenError Open(const std::string& /*path*/, int /*baud*/) override {
    open_ = true;
    return orv::platform::OpenError::kNone;
  }
  void SetBaud(int /*baud*/) override {}
  int Read(std::uint8_t* buffer, int count) override {
    Require(count >= 0);
    int n = 0;
    while (open_ && n < count && !rx_.empty()) {
      buffer[n++] = rx_.front();
      rx_.pop_front();
    }
    return n;
  }
  int Write(const std::uint8_t* /*buffer*/, int count) override { return open_ ? count : 0; }
  [[nodiscard]] int BytesWaiting() override { return open_ ? static_cast<int>(rx_.size()) : 0; }
  [[nodiscard]] bool HasFailed() const override { return false; }

  void Queue(const std::uint8_t* data, std::size_t size) {
    rx_.insert(rx_.end(), data, data + size);
  }
  [[nodiscard]] std::size_t Waiting() const { return rx_.size(); }

 private:
  bool open_ = false;
  std::deque<std::uint8_t> rx_;
};

// A system without serial ports: the link is only fed, never scans.
class NoPorts final : public orv::platform::PortCatalog {
 public:
  [[nodiscard]] std::vector<orv::platform::PortEntry> Enumerate() override { return {}; }
  [[nodiscard]] std::string PathOf(int /*number*/) const override { return {}; }
  int NumberOf(const std::string& /*path*/) override { return 0; }
  [[nodiscard]] bool Exists(int /*number*/) const override { return false; }
};

// Two user sensors, a current and a voltage input, so that the user mappings and the sensor
// list's matching have something to work on.
const orv::sensors::CSensorsDefinition& UserSensors() {
  static const orv::sensors::CSensorsDefinition sensors = [] {
    orv::sensors::CSensorsDefinition d;
    orv::sensors::CSensorsDefinition::SlotValues current;
    current.name = "Flow";
    current.unit = "l/m";
    current.baseType = orv::sensors::sensor_type::kCurrent;
    current.baseValue1 = 4.0;
    current.baseValue2 = 20.0;
    current.newValue1 = 0.0;
    current.newValue2 = 250.0;
    const std::uint8_t a = d.AddSlot(current.name);
    d.SetSlot(a, current);
    d.ComputeSlot(a);
    orv::sensors::CSensorsDefinition::SlotValues voltage;
    voltage.name = "Pressure";
    voltage.unit = "bar";
    voltage.baseType = orv::sensors::sensor_type::kVoltage10;
    voltage.baseValue1 = 0.0;
    voltage.baseValue2 = 10.0;
    voltage.newValue1 = -1.0;
    voltage.newValue2 = 9.0;
    const std::uint8_t b = d.AddSlot(voltage.name);
    d.SetSlot(b, voltage);
    d.ComputeSlot(b);
    return d;
  }();
  return sensors;
}

void CheckChannels(const orv::link::ChannelList& c) {
  Require(c.count >= 0 && c.count <= 3);
  Require(c.count == int{c.temperatureOn} + int{c.humidityOn} + int{c.externalOn});
}

void CheckTime(const orv::analysis::DateTime& t) {
  const auto parts = t.Parts();
  Require(parts.has_value() == t.IsValid());
}

void CheckDefinition(const orv::link::SensorDefinitionBlock& d) {
  Require(d.name.size() <= 3u * orv::link::SensorDefinitionBlock::kNameSize);
  Require(d.label1.size() <= 3u * orv::link::SensorDefinitionBlock::kLabelSize);
  Require(std::isfinite(d.Coefficient1()) && std::isfinite(d.Coefficient2()));
  // What was read back is what would be sent again.
  const auto bytes = d.Encode();
  Require(bytes.size() == static_cast<std::size_t>(orv::link::SensorDefinitionBlock::kSize));
}

// The records as the rest of the program reads them after a frame.
void CheckRecords(CTessadyn& link) {
  const orv::link::DeviceStatus& status = link.deviceStatus();
  const orv::link::LoggerStatusRecord& logger = link.loggerRecord();
  CheckChannels(logger.channels);
  CheckTime(logger.statusTime);
  Require(std::isfinite(logger.battery) && logger.battery >= 0.0);
  Require(logger.comment.size() <= 3u * 32u);
  CheckDefinition(logger.definition);
  for (const double limit : logger.alarmLimits) Require(!std::isinf(limit));
  for (const double value : logger.realTimeValues) Require(!std::isinf(value));
  if (status.loggerPresent()) {
    const std::size_t n = link.lastLoggerBody().size();
    Require(n == 49 || n == 61 || n == 138);
  }

  const orv::link::CradleStatusInfo& cradle = link.cradleRecord();
  CheckChannels(cradle.channels);
  Require(cradle.CradleID >= 1 && cradle.CradleID <= 200);
  Require(cradle.kind >= 0 && cradle.kind <= 4);
  CheckTime(cradle.cradleClock);
  Require(std::isfinite(cradle.battery) && cradle.battery >= 0.0);
  Require(std::isfinite(cradle.secondVoltage) && cradle.secondVoltage >= 0.0);
  Require(cradle.Comment.size() <= 3u * 32u);
  CheckDefinition(cradle.definition);
  for (const double limit : cradle.alarmLimits) Require(!std::isinf(limit));
  if (status.cradlePresent()) {
    const std::size_t n = link.lastCradleBody().size();
    Require(n == 49 || n == 61 || n == 64 || n == 75 || n == 131);
    (void)status.IdentifyExternalType(cradle.definition);
  }

  const orv::link::WirelessUnit& unit = link.wirelessUnit();
  if (unit.present) {
    Require(unit.reply.size() == 11);
    Require(unit.kind == orv::link::WirelessUnit::KindOf(unit.settings));
    CheckTime(unit.clock);
  }

  // The setup dialog's sensor list: the first entry first, every id once, each with a name
  // (the logger's own sensor may be nameless).
  const std::vector<std::uint8_t>& list = link.sensorList();
  Require(!list.empty() && list.front() == 0);
  Require(std::set<std::uint8_t>(list.begin(), list.end()).size() == list.size());
  for (const std::uint8_t id : list) {
    Require(id != orv::sensors::sensor_type::kLoggerDefined || logger.ProtocolTen());
    (void)status.SensorName(id);
  }

  const orv::link::LinkCounters counters = link.Counters();
  Require(counters.frames.FramesAccepted() <= counters.bytesReceived);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::platform::FakeClock clock;
  orv::platform::FakeTimerHost timers(&clock);
  InputPort port;
  NoPorts catalog;
  orv::platform::ScriptedPrompt prompt;
  orv::link::MemoryLinkSettings settings;
  orv::sensors::CSensorCalibration calibration;
  CTessadyn link(orv::link::LinkPorts{timers, clock, port, catalog, prompt, settings});
  link.SetSensorSources({&calibration, &UserSensors()});
  (void)port.Open("fuzz", 19200);

  std::size_t at = 0;
  while (at < size) {
    // One control byte: chunk length in its low 6 bits (x 1..64 bytes); bit 6 toggles receiver
    // mode; bit 7 gives the current logger's calibration record the user-sensor slot of the
    // next byte (any value: slots past 14 name none).
    const std::uint8_t control = data[at++];
    if (control & 0x40) link.SetReceiverMode(!link.ReceiverMode());
    if ((control & 0x80) && at < size) {
      calibration.RecordFor(link.loggerRecord().serialNumber).flagByte = data[at++];
      link.SetSensorSources({&calibration, &UserSensors()});
    }
    const std::size_t chunk = std::min<std::size_t>((control & 0x3F) + 1u, size - at);
    port.Queue(data + at, chunk);
    at += chunk;
    clock.AdvanceMs(20);
    const std::uint64_t framesBefore = link.Counters().frames.FramesAccepted();
    link.OnOnCommCommPort();
    if (link.Counters().frames.FramesAccepted() != framesBefore) CheckRecords(link);
  }
  // What still waits in the port is read by the next polls; each takes at least one byte.
  while (port.Waiting() > 0) {
    const std::size_t before = port.Waiting();
    link.OnOnCommCommPort();
    Require(port.Waiting() < before);
  }
  CheckRecords(link);
  Require(link.ring().Size() < link.parser().BytesNeeded());
  return 0;
}
