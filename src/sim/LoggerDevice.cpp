/*
 * Simulates one logger. A RequestReader assembles requests by opcode rules chosen for the firmware
 * generation. Handle applies each request to LoggerState unless its opcode is ignored, and Reply
 * answers every request the reader yields with a status frame after the reply delay. A pending
 * timer start ends when a reply finds the set start time reached. OnTime lets the reader time out
 * a partial request and, when real-time readings are on, emits one reading per period while the
 * logger runs.
 */
#include "sim/LoggerDevice.h"

#include <algorithm>
#include <cstdio>

#include "sim/RawReadings.h"

namespace orv::sim {
namespace {

constexpr std::uint8_t kLead = 0xEB;
constexpr std::uint8_t kLogger = 0x92;

CivilTime LongTimeAt(const Bytes& a, std::size_t at) {
  // The seven bytes hold hour, minute and second, then the year as a century byte and a
  // year-in-century byte, then month and day.
  return CivilTime{a.at(at + 3) * 100 + a.at(at + 4),
                   a.at(at + 5),
                   a.at(at + 6),
                   a.at(at + 0),
                   a.at(at + 1),
                   a.at(at + 2)};
}

// The internal sensor of the one-byte generations: a thermistor on a table curve, linear
// from 7.2.
unsigned TemperatureRaw(double firmware, double celsius) {
  // The 1e-9 margin keeps a firmware value a rounding step under 7.2 on the linear curve.
  return firmware >= 7.2 - 1e-9 ? LinearThermistorRaw(celsius) : EightBitTemperatureRaw(celsius);
}

CivilTime ShortTimeAt(const Bytes& a, std::size_t at) {
  // Six bytes: year after 2000, month, day, hour, minute, second.
  return CivilTime{2000 + a.at(at + 0), a.at(at + 1), a.at(at + 2),
                   a.at(at + 3),        a.at(at + 4), a.at(at + 5)};
}

}  // namespace

LoggerDevice::Options LoggerDevice::Defaults(double firmware) {
  Options o;
  LoggerState& s = o.state;
  s.firmware = firmware;
  s.sensorByte = 0x06;
  s.interval = 60;
  s.samplesHeld = 1234;
  s.stopped = false;
  s.irLines = 20;
  if (firmware < 10.0) {
    s.serial = firmware < 6.0 ? 0 : 7200042;
    s.comment = EncodeDeviceText(firmware < 6.0 ? "Warehouse 15°C" : "Fridge 4°C");
    s.batteryByte = 102;  // 1.2 / 102 * 256 = 3.01 V
    s.limits = {static_cast<std::uint16_t>(EightBitExternalRaw(100)),
                static_cast<std::uint16_t>(TemperatureRaw(firmware, 30)),
                static_cast<std::uint16_t>(EightBitHumidityRaw(80)),
                static_cast<std::uint16_t>(EightBitExternalRaw(-50)),
                static_cast<std::uint16_t>(TemperatureRaw(firmware, 0)),
                static_cast<std::uint16_t>(EightBitHumidityRaw(20))};
    s.rhBytes = {0x7F, 0x81};
  } else {
    s.serial = 10004711;
    s.comment = EncodeDeviceText("Lab bench 21°C");
    s.batteryByte = 175;  // 2.048 / 175 * 256 = 3.00 V
    s.limits = {static_cast<std::uint16_t>(TenBitExternalRaw(110)),
                static_cast<std::uint16_t>(TenBitTemperatureRaw(30)),
                static_cast<std::uint16_t>(TenBitHumidityRaw(80)),
                static_cast<std::uint16_t>(TenBitExternalRaw(-50)),
                static_cast<std::uint16_t>(TenBitTemperatureRaw(0)),
                static_cast<std::uint16_t>(TenBitHumidityRaw(20))};
    s.rhBytes = {0x7F, 0x81};
  }
  return o;
}

LoggerDevice::LoggerDevice(Options options)
    : s_(std::move(options.state)),
      timing_(options.timing),
      reader_(kLead, kLogger,
              [&] {
                DeviceTiming t = options.timing;
                // Only the reader gets the 2000 default for an unset wakeZeros; timing_ keeps the
                // value as given.
                if (t.wakeZeros <= 0) t.wakeZeros = 2000;
                return t;
              }()),
      realTimeMs_(options.realTimeMs),
      temperature_(options.temperature),
      humidity_(options.humidity),
      ignore_(std::move(options.ignoreOpcodes)) {
  SetRules();
  // Without real-time readings nextRealTimeUs_ stays kNever, so the reader alone sets NextDueUs.
  if (realTimeMs_ > 0) nextRealTimeUs_ = std::int64_t{realTimeMs_} * 1000;
}

int LoggerDevice::Generation() const {
  if (s_.firmware < 6.0) return 0;
  return s_.firmware < 10.0 ? 1 : 2;
}

std::string LoggerDevice::Describe() const {
  char text[96];
  std::snprintf(text, sizeof text, "logger firmware %.1f serial %u", s_.firmware,
                static_cast<unsigned>(s_.serial));
  return text;
}

void LoggerDevice::SetRules() {
  const int g = Generation();
  // A Shape's count includes the check byte when it has one, and Apply sees the arguments without
  // it: 0xA1's 59 checked bytes give 58, 0x0F's 61 give 60.
  const Shape cs1{1, true};
  const Shape none{0, false};
  std::vector<OpcodeRule> r = {
      {0xF0, {cs1}},
      {0xAA, {g == 2 ? cs1 : none}},
      {0x44, {g == 2 ? cs1 : none}},
      {0x72, {cs1}},
      {0x73, {cs1}},
      {0xAB, {{32, false}}},
      {0xA5, {{g == 2 ? 6 : 7, false}}},
      {0x70, {{4, false}}},
      {0x38, {none}},
      {0xA1, {{59, true}}},
      {0x76, {{2, true}}},
      {0x0F, {g == 2 ? Shape{61, true} : Shape{10, false}}},
  };
  // Only generation 0 knows 0x75, 0x0A and 0x69; 0xAF stops after generation 1.
  if (g == 0) {
    r.push_back({0x75, {none}});
    r.push_back({0x0A, {{3, false}}});
    r.push_back({0x69, {none}});
  }
  if (g < 2) r.push_back({0xAF, {none}});
  if (g >= 1) r.push_back({0x34, {g == 2 ? Shape{11, true} : Shape{10, false}}});
  // From 10 the same opcode carries either the internal temperature calibration (two bytes and
  // a check byte) or, from older program paths, the six alarm levels; the check byte decides.
  if (g == 1) r.push_back({0x35, {{6, false}}});
  if (g == 2) r.push_back({0x35, {{3, true}, {6, false}}});
  // The calibration opcodes 0x36, 0x33 and 0x41 exist in generation 2, and in generation 1 from
  // firmware 7.2.
  if (g == 2 || s_.firmware >= 7.2 - 1e-9) {
    r.push_back({0x36, {{3, true}}});
    r.push_back({0x33, {{3, true}}});
    r.push_back({0x41, {{3, true}}});
  }
  reader_.SetRules(std::move(r));
}

void LoggerDevice::Reply(std::int64_t atUs, Line& line) {
  // The status is taken at the moment the reply leaves, so a timer start that falls due within the
  // delay already shows as recording.
  const std::int64_t readyUs = atUs + std::int64_t{timing_.replyDelayMs} * 1000;
  const CivilTime now = line.LocalAt(readyUs);
  if (s_.timerStart && timerStartTicks_ != 0 && now.ToTicks() >= timerStartTicks_) {
    s_.timerStart = false;  // the timer start has come: the logger records now
    s_.stopped = false;
  }
  Emit(line, LoggerStatusFrame(s_, now, 2), readyUs);
  ++answered_;
}

void LoggerDevice::Handle(const Request& r, Line& line) {
  if (ignore_.count(r.opcode) == 0) Apply(r, line.LocalAt(r.atUs));
  Reply(r.atUs, line);
}

void LoggerDevice::Apply(const Request& r, const CivilTime& now) {
  const Bytes& a = r.args;
  const int g = Generation();
  switch (r.opcode) {
    case 0xF0:
    case 0x69:  // cancel fetch: nothing to cancel here
    case 0x70:  // old humidity calibration readings: taken, not reported back
      break;
    case 0xAA:
      s_.stopped = false;
      s_.timerStart = false;
      if (g < 2) s_.cyclic = false;  // from 10 the configured cyclic bit decides the mode
      break;
    case 0x44:
      s_.stopped = true;
      s_.timerStart = false;
      break;
    case 0x72:
      s_.fahrenheit = false;
      break;
    case 0x73:
      s_.fahrenheit = true;
      break;
    case 0xAB:
      s_.comment = TextAt(a, 0, 32);
      break;
    case 0xA5:
      // Generation 2 sends the six-byte short time, the older ones the seven-byte long time.
      timerStartTicks_ = (g == 2 ? ShortTimeAt(a, 0) : LongTimeAt(a, 0)).ToTicks();
      s_.timerStart = true;
      s_.stopped = false;
      break;
    case 0xAF:
      s_.cyclic = true;
      s_.stopped = false;
      s_.timerStart = false;
      break;
    case 0x38:
      // Waits for a start time set earlier; one that has passed already is not waited for.
      if (timerStartTicks_ <= now.ToTicks()) timerStartTicks_ = 0;
      s_.cyclic = true;
      s_.timerStart = true;
      s_.stopped = false;
      break;
    case 0x75:
      SetRhConstants(204, 390225);
      break;
    case 0x34:
      if (std::all_of(a.begin(), a.end(), [](std::uint8_t b) { return b == 0; })) {
        SetRhConstants(204, 390225);  // ten zeros ask for the factory pair
      } else {
        // The first two bytes give the first constant and the next three the second, both
        // big-endian.
        SetRhConstants(static_cast<std::uint16_t>(GetBe16(a, 0)), GetBe24(a, 2));
      }
      break;
    case 0x0A:
      // Only the three high limits change; the low ones keep their values.
      s_.limits[kExtHigh] = a[0];
      s_.limits[kTempHigh] = a[1];
      s_.limits[kHumHigh] = a[2];
      break;
    case 0x35:
      // Two bytes are the checked calibration form; the six-byte form sets all six limits.
      if (a.size() == 2) {
        s_.tempCal[0] = a[0];
        s_.tempCal[1] = a[1];
      } else {
        for (std::size_t i = 0; i < 6; ++i) s_.limits[i] = a[i];
      }
      break;
    case 0x36:
      s_.tempCal[2] = a[0];
      s_.tempCal[3] = a[1];
      break;
    case 0x33:
    case 0x41:
      s_.rhBytes = {a[0], a[1]};
      break;
    case 0xA1:
      std::copy(a.begin(), a.begin() + 58, s_.definition.begin());
      break;
    case 0x76:
      // The top bit picks format 2 and the low seven bits the line count: 0x94 gives format 2 with
      // 20 lines.
      s_.irFormat2 = (a[0] & 0x80) != 0;
      s_.irLines = a[0] & 0x7F;
      break;
    case 0x0F:
      // Older generations carry the sensor byte at 0 and a big-endian interval at 1-2. Generation
      // 2 carries flags at 6, the sensor byte at 7, the interval at 8, six limits at 10-21, the
      // comment at 22-53 and the short start time at 54-59.
      if (g < 2) {
        s_.sensorByte = SensorByteFitted(a[0]);
        s_.interval = static_cast<std::uint16_t>(GetBe16(a, 1));
      } else {
        // Bit 0x02 is Fahrenheit, 0x04 stopped, 0x08 cyclic and 0x10 timer start; the top three
        // bits are stored as they come.
        const std::uint8_t flags = a[6];
        s_.fahrenheit = (flags & 0x02) != 0;
        s_.stopped = (flags & 0x04) != 0;
        s_.cyclic = (flags & 0x08) != 0;
        s_.timerStart = (flags & 0x10) != 0;
        s_.extraFlags = flags & 0xE0;
        s_.sensorByte = SensorByteFitted(a[7]);
        s_.interval = static_cast<std::uint16_t>(GetBe16(a, 8));
        for (std::size_t i = 0; i < 6; ++i)
          s_.limits[i] = static_cast<std::uint16_t>(GetBe16(a, 10 + 2 * i));
        s_.comment = TextAt(a, 22, 32);
        if (s_.timerStart) timerStartTicks_ = ShortTimeAt(a, 54).ToTicks();
      }
      s_.samplesHeld = 0;  // a setup clears the memory
      break;
    default:
      break;
  }
}

// Clears bit 0x04 when no humidity sensor is fitted, so a requested 0x06 becomes 0x02.
std::uint8_t LoggerDevice::SensorByteFitted(std::uint8_t requested) const {
  // Without a humidity sensor there is no humidity channel to switch on.
  return s_.humidityFitted ? requested : static_cast<std::uint8_t>(requested & ~0x04);
}

void LoggerDevice::SetRhConstants(std::uint16_t a, std::uint32_t b) {
  s_.rhA = a;
  s_.rhB = b;
  // From 7.2 the middle layout's calibration bytes are the low bytes of the two constants: one
  // store, so writing the constants rewrites them.
  if (Generation() == 1 && s_.firmware >= 7.2 - 1e-9) {
    // The factory pair 204 and 390225 gives the bytes 0xCC and 0x51.
    s_.rhBytes = {static_cast<std::uint8_t>(a & 0xFF), static_cast<std::uint8_t>(b & 0xFF)};
  }
}

void LoggerDevice::OnByte(std::uint8_t byte, std::int64_t atUs, Line& line) {
  // Feed yields a request only once one is complete; Handle then applies and answers it.
  if (auto r = reader_.Feed(byte, atUs)) Handle(*r, line);
}

void LoggerDevice::OnTime(std::int64_t nowUs, Line& line) {
  if (auto r = reader_.Expire(nowUs)) Handle(*r, line);
  // Catches up every period due by nowUs and stamps each frame at its own scheduled time. Periods
  // in which the logger is not running pass without a frame.
  while (nextRealTimeUs_ <= nowUs) {
    if (s_.RunMode() != 0) {
      const bool formB = Generation() == 2;
      const unsigned t =
          formB ? TenBitTemperatureRaw(temperature_) : TemperatureRaw(s_.firmware, temperature_);
      const unsigned h = formB ? TenBitHumidityRaw(humidity_) : EightBitHumidityRaw(humidity_);
      Emit(line, RealTimeFrame(formB, 0, t, h), nextRealTimeUs_);
    }
    nextRealTimeUs_ += std::int64_t{realTimeMs_} * 1000;
  }
}

std::int64_t LoggerDevice::NextDueUs() const {
  // The engine wakes for whichever comes first, the reader's time-out or the next real-time
  // reading.
  return std::min(reader_.DeadlineUs(), nextRealTimeUs_);
}

}  // namespace orv::sim
