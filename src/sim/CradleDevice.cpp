/*
 * Simulates a cradle on the serial line. Defaults builds a plausible starting state for a kind,
 * and the constructor gives the RequestReader the opcodes and argument lengths that kind accepts.
 * Bytes and time ticks go to the reader; each complete request goes through Handle, which applies
 * it to the state with Apply unless its opcode is ignored. Handle then sends a sub-type 2 status
 * frame built from the updated state, timed replyDelayMs after the request.
 */
#include "sim/CradleDevice.h"

#include <algorithm>
#include <cstdio>

#include "sim/RawReadings.h"

namespace orv::sim {

CradleDevice::Options CradleDevice::Defaults(int kind) {
  Options o;
  CradleState& s = o.state;
  // Out-of-range kinds are clamped, so Defaults(7) builds a kind-4 cradle. Only kind 4 gets
  // ten-bit limits, and only kind 3 a digital input.
  s.kind = std::clamp(kind, 0, 4);
  s.id = 1;
  s.sensorByte = 0x06;
  s.interval = 60;
  s.tenBit = s.kind == 4;
  s.digitalInputPresent = s.kind == 3;
  if (s.digitalInputPresent) s.alarmBytes[2] = 0x80;  // where a kind-3 cradle keeps that switch
  s.comment = EncodeDeviceText("Cradle 1 cold room 5°C");
  if (s.tenBit) {
    // Three upper limits, then three lower ones, each for external, temperature and humidity, as
    // raw readings at the kind's resolution.
    s.limits = {static_cast<std::uint16_t>(TenBitExternalRaw(110)),
                static_cast<std::uint16_t>(TenBitTemperatureRaw(30)),
                static_cast<std::uint16_t>(TenBitHumidityRaw(80)),
                static_cast<std::uint16_t>(TenBitExternalRaw(-50)),
                static_cast<std::uint16_t>(TenBitTemperatureRaw(0)),
                static_cast<std::uint16_t>(TenBitHumidityRaw(20))};
  } else {
    s.limits = {static_cast<std::uint16_t>(EightBitExternalRaw(100)),
                static_cast<std::uint16_t>(EightBitTemperatureRaw(30)),
                static_cast<std::uint16_t>(EightBitHumidityRaw(80)),
                static_cast<std::uint16_t>(EightBitExternalRaw(-50)),
                static_cast<std::uint16_t>(EightBitTemperatureRaw(0)),
                static_cast<std::uint16_t>(EightBitHumidityRaw(20))};
  }
  s.dailyHour = 6;
  s.dailyMinute = 30;
  return o;
}

CradleDevice::CradleDevice(Options options)
    : s_(std::move(options.state)),
      timing_(options.timing),
      ignore_(std::move(options.ignoreOpcodes)),
      reader_(0xBE, 0x29, options.timing) {
  const bool k0 = s_.kind == 0;
  std::vector<OpcodeRule> r = {
      {0xF0, {{0, false}}},
      {0x0A, {{k0 ? 6 : 12, false}}},
      {0x44, {{0, false}}},
      {0xA1, {{59, true}}},
  };
  // Sensors & interval and the whole setup share opcode 0F; only the length tells them apart.
  if (s_.kind < 4) {
    r.push_back({0x0F, {{10, false}, {59, false}}});
  } else {
    r.push_back({0x0F, {{9, false}, {67, true}}});
  }
  // Only kind 0 accepts opcodes 33 and AB.
  if (k0) {
    r.push_back({0x33, {{1, false}}});
    r.push_back({0xAB, {{32, false}}});
  }
  reader_.SetRules(std::move(r));
}

std::string CradleDevice::Describe() const {
  char text[64];
  // snprintf cuts the text to 63 characters.
  std::snprintf(text, sizeof text, "cradle kind %d id %u", s_.kind, static_cast<unsigned>(s_.id));
  return text;
}

void CradleDevice::Handle(const Request& r, Line& line) {
  if (ignore_.count(r.opcode) == 0) Apply(r);
  // A request at 1,000,000 µs with a 20 ms delay gives a reply at 1,020,000 µs. The frame's clock
  // fields are read at that same moment.
  const std::int64_t readyUs = r.atUs + std::int64_t{timing_.replyDelayMs} * 1000;
  // The status goes out even for ignored opcodes. A silent device sends nothing, because Emit
  // drops the frame.
  Emit(line, CradleStatusFrame(s_, line.LocalAt(readyUs), 2), readyUs);
  // Counted even when silent or ignored.
  ++answered_;
}

void CradleDevice::SetAlarmBytes(const Bytes& a, std::size_t at) {
  // Copies six bytes starting at at; every caller passes a position that is checked against the
  // argument length.
  std::copy(a.begin() + static_cast<std::ptrdiff_t>(at),
            a.begin() + static_cast<std::ptrdiff_t>(at + 6), s_.alarmBytes.begin());
  // A kind-3 cradle keeps its digital-input switch in bit 7 of the third byte.
  if (s_.kind == 3) s_.digitalInputPresent = (s_.alarmBytes[2] & 0x80) != 0;
}

void CradleDevice::Apply(const Request& r) {
  const Bytes& a = r.args;
  switch (r.opcode) {
    case 0x0A:
      for (std::size_t i = 0; i < 6; ++i) {
        // The short layout reports one byte per limit, a quarter of the raw with the ten-bit flag.
        s_.limits[i] = static_cast<std::uint16_t>(s_.tenBit && s_.kind < 4 ? a[i] * 4u : a[i]);
      }
      if (a.size() == 12) SetAlarmBytes(a, 6);
      break;
    case 0x0F:
      // The size tells the layouts apart: 59 bytes for the full setup of kinds 0-3 and 66 for kind
      // 4. Any other size takes the sensors-and-interval branch, which reads only bytes 0-2.
      if (s_.kind < 4 && a.size() == 59) {
        s_.sensorByte = a[0];
        s_.interval = static_cast<std::uint16_t>(GetBe16(a, 1));
        s_.loggerSerial = GetBe32(a, 3);
        s_.id = a[7];
        for (std::size_t i = 0; i < 6; ++i) {
          s_.limits[i] = static_cast<std::uint16_t>(s_.tenBit ? a[15 + i] * 4u : a[15 + i]);
        }
        SetAlarmBytes(a, 21);
        s_.comment = TextAt(a, 27, 32);
      } else if (s_.kind == 4 && a.size() == 66) {
        s_.id = a[0];
        s_.optionByte = a[1];
        s_.sensorByte = a[2];
        s_.interval = static_cast<std::uint16_t>(GetBe16(a, 3));
        unsigned e = 0, t = 0, h = 0;
        // Each call turns four bytes into three ten-bit values, upper limits from byte 5 and lower
        // ones from byte 9.
        UnpackLimits(a, 5, e, t, h);
        s_.limits[kExtHigh] = static_cast<std::uint16_t>(e);
        s_.limits[kTempHigh] = static_cast<std::uint16_t>(t);
        s_.limits[kHumHigh] = static_cast<std::uint16_t>(h);
        UnpackLimits(a, 9, e, t, h);
        s_.limits[kExtLow] = static_cast<std::uint16_t>(e);
        s_.limits[kTempLow] = static_cast<std::uint16_t>(t);
        s_.limits[kHumLow] = static_cast<std::uint16_t>(h);
        SetAlarmBytes(a, 13);
        s_.dailyHour = a[19];
        s_.dailyMinute = a[20];
        s_.loggerSerial = GetBe32(a, 21);
        s_.comment = TextAt(a, 25, 32);
      } else {  // sensors & interval only
        s_.sensorByte = a[0];
        s_.interval = static_cast<std::uint16_t>(GetBe16(a, 1));
      }
      break;
    case 0x44:
      s_.dataPending = false;
      break;
    case 0x33:
      s_.id = a[0];
      break;
    case 0xAB:
      s_.comment = TextAt(a, 0, 32);
      break;
    case 0xA1:
      // Only the first 58 argument bytes are copied.
      std::copy(a.begin(), a.begin() + 58, s_.definition.begin());
      break;
    default:  // the status request changes nothing
      break;
  }
}

void CradleDevice::OnByte(std::uint8_t byte, std::int64_t atUs, Line& line) {
  if (auto r = reader_.Feed(byte, atUs)) Handle(*r, line);
}

void CradleDevice::OnTime(std::int64_t nowUs, Line& line) {
  if (auto r = reader_.Expire(nowUs)) Handle(*r, line);
}

}  // namespace orv::sim
