/*
 * Turns a device-list text into device objects for one simulated line. Parse splits the text into
 * entries, each holding a kind and key=value strings, and rejects unknown kinds and keys using a
 * fixed table. BuildDevices reads each entry through Params, which range-checks values, returns
 * the default for an absent key and keeps only the first failure. Parse also builds the devices
 * once and throws them away, so a bad value fails before anything is appended. BuildDevices moves
 * devices to out only after every entry has succeeded; a cradle with a docked logger yields two
 * devices, the logger right after its cradle.
 */
#include "sim/DeviceSpec.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "sim/CivilTime.h"
#include "sim/CradleDevice.h"
#include "sim/LoggerDevice.h"
#include "sim/WirelessDevice.h"

namespace orv::sim {
namespace {

using platform::Status;

// Allowed keys per kind, built on the first call and reused; every kind also accepts delay, sleep
// and ignore, which Params::Timing and Params::Opcodes read.
const std::map<std::string, std::set<std::string>>& Keys() {
  static const std::map<std::string, std::set<std::string>> keys = [] {
    std::map<std::string, std::set<std::string>> k = {
        {"receiver",
         {"units", "interval", "kind", "tenbit", "id", "version", "reply", "report", "silent",
          "alarm", "lowbattery", "setup"}},
        {"cradle", {"kind", "id", "interval", "logger", "pending"}},
        {"logger", {"fw", "serial", "interval", "realtime", "fahrenheit", "comment", "humidity"}},
        {"repeater", {"id", "version"}},
        {"transmitter", {"id", "version"}},
    };
    for (auto& [kind, names] : k) names.insert({"delay", "sleep", "ignore"});
    return k;
  }();
  return keys;
}

// The whole string must be a base-10 number within lo..hi, so "12x" fails because end stops at
// 'x'; an empty string fails without touching out.
bool ToLong(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return *end == '\0' && out >= lo && out <= hi;
}

// Same rule as ToLong for decimals: trailing characters or a value outside lo..hi fail, and an
// empty string leaves out untouched.
bool ToDouble(const std::string& s, double lo, double hi, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return *end == '\0' && out >= lo && out <= hi;
}

// Reads the parameters of one entry with range checks; the first failure is kept.
class Params {
 public:
  // Holds a reference to the entry, so a Params must not outlive the DeviceEntry it reads.
  explicit Params(const DeviceEntry& e) : e_(e) {}
  // An absent key gives def unchecked; a bad value records the failure and returns the parsed
  // number or 0, which callers still use before BuildDevices drops the whole list.
  long Int(const char* key, long def, long lo, long hi) {
    auto it = e_.params.find(key);
    if (it == e_.params.end()) return def;
    long v = 0;
    if (!ToLong(it->second, lo, hi, v)) Fail(key, it->second);
    return v;
  }
  double Real(const char* key, double def, double lo, double hi) {
    auto it = e_.params.find(key);
    if (it == e_.params.end()) return def;
    double v = 0;
    if (!ToDouble(it->second, lo, hi, v)) Fail(key, it->second);
    return v;
  }
  std::string Text(const char* key, const std::string& def) const {
    auto it = e_.params.find(key);
    return it == e_.params.end() ? def : it->second;
  }
  // ignore=HH[/HH...]: opcodes in hexadecimal.
  std::set<std::uint8_t> Opcodes(const char* key) {
    // Slash-separated hex codes, for example "72/AB" gives {0x72, 0xAB}; a repeated code is kept
    // once in the set.
    std::set<std::uint8_t> out;
    auto it = e_.params.find(key);
    if (it == e_.params.end()) return out;
    const std::string& v = it->second;
    std::size_t p = 0;
    // Testing p <= size means a trailing slash or an empty value yields one empty item, which
    // fails.
    while (p <= v.size()) {
      std::size_t slash = v.find('/', p);
      if (slash == std::string::npos) slash = v.size();
      const std::string item = v.substr(p, slash - p);
      p = slash + 1;
      char* end = nullptr;
      // -1 marks an empty or over-long item, and the short-circuit on code < 0 means end, still
      // null in that case, is never read.
      const long code = item.empty() || item.size() > 2 ? -1 : std::strtol(item.c_str(), &end, 16);
      if (code < 0 || *end != '\0') {
        Fail(key, v);
        return {};
      }
      out.insert(static_cast<std::uint8_t>(code));
    }
    return out;
  }
  // Unit scripts: items "U@S-E" (a span), "U@S" (a moment) or "U@S:N" (a moment and a
  // number), joined by '/'; U is 1 .. units, S and E seconds of line time.
  struct ScriptItem {
    // Index into the receiver's units; ParseItem turns the 1-based U into this.
    std::size_t unit = 0;  // 0-based
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    long number = 0;
  };
  enum class ItemForm { kSpan, kMoment, kMomentAndNumber };
  // Splits like Opcodes; any bad item records the failure and returns an empty list, so no item of
  // that key is applied. With units 0 every item fails, because no U fits 1..0.
  std::vector<ScriptItem> Script(const char* key, ItemForm form, long units) {
    std::vector<ScriptItem> out;
    auto it = e_.params.find(key);
    if (it == e_.params.end()) return out;
    const std::string& v = it->second;
    std::size_t p = 0;
    while (p <= v.size()) {
      std::size_t slash = v.find('/', p);
      if (slash == std::string::npos) slash = v.size();
      const std::string item = v.substr(p, slash - p);
      p = slash + 1;
      ScriptItem parsed;
      if (!ParseItem(item, form, units, parsed)) {
        Fail(key, v);
        return {};
      }
      out.push_back(parsed);
    }
    return out;
  }
  // Reply delay defaults to 20 ms, capped at 10 s; sleep defaults to 0, capped at one hour.
  DeviceTiming Timing() {
    DeviceTiming t;
    t.replyDelayMs = static_cast<int>(Int("delay", 20, 0, 10000));
    t.sleepAfterMs = static_cast<int>(Int("sleep", 0, 0, 3600000));
    return t;
  }
  static bool ParseItem(const std::string& item, ItemForm form, long units, ScriptItem& out) {
    const std::size_t at = item.find('@');
    if (at == std::string::npos) return false;
    long unit = 0;
    if (!ToLong(item.substr(0, at), 1, units, unit)) return false;
    out.unit = static_cast<std::size_t>(unit - 1);
    std::string from = item.substr(at + 1);
    std::string second;
    const char mark = form == ItemForm::kSpan ? '-' : ':';
    const std::size_t split = from.find(mark);
    if (form != ItemForm::kMoment) {
      if (split == std::string::npos) return false;
      second = from.substr(split + 1);
      from = from.substr(0, split);
    }
    // Capping at 1e9 seconds keeps the millisecond value well inside int64 after llround.
    constexpr double kMaxSeconds = 1e9;
    double seconds = 0;
    if (!ToDouble(from, 0, kMaxSeconds, seconds)) return false;
    out.fromMs = std::llround(seconds * 1000);
    if (form == ItemForm::kSpan) {
      if (!ToDouble(second, 0, kMaxSeconds, seconds)) return false;
      out.toMs = std::llround(seconds * 1000);
      return out.toMs > out.fromMs;
    }
    return form == ItemForm::kMoment || ToLong(second, 1, 65535, out.number);
  }
  // Only the first failure is recorded, naming the key and the offending value, with the entry's
  // kind attached.
  void Fail(const std::string& key, const std::string& value) {
    if (status_.ok()) status_ = Status::Error("bad value '" + value + "' for " + key, e_.kind);
  }
  [[nodiscard]] const Status& status() const { return status_; }

 private:
  const DeviceEntry& e_;
  Status status_;
};

std::uint8_t VersionByte(double v) { return static_cast<std::uint8_t>(v * 10.0 + 0.5); }

}  // namespace

DeviceSpec DeviceSpec::Default() { return ReceiverWithUnits(3); }

// The unit count goes in as text, so it passes the same range check as a parsed one.
DeviceSpec DeviceSpec::ReceiverWithUnits(int units) {
  DeviceSpec s;
  s.devices.push_back({"receiver", {{"units", std::to_string(units)}}});
  return s;
}

// Items are split on '+' or ';' and empty ones are skipped, so "a++b" or a trailing '+' is
// accepted; an item without a colon is only a kind. On any error out is left unchanged.
Status DeviceSpec::Parse(const std::string& text, DeviceSpec& out) {
  DeviceSpec parsed;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    // Only the first '=' splits a pair, so a value may contain '='; a repeated key keeps its last
    // value.
    std::size_t end = text.find_first_of("+;", pos);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(pos, end - pos);
    pos = end + 1;
    if (item.empty()) continue;
    DeviceEntry e;
    const std::size_t colon = item.find(':');
    e.kind = item.substr(0, colon);
    const auto known = Keys().find(e.kind);
    if (known == Keys().end())
      return Status::Error("unknown device kind '" + e.kind + "'", "devices");
    std::string rest = colon == std::string::npos ? "" : item.substr(colon + 1);
    std::size_t p = 0;
    while (p < rest.size()) {
      std::size_t comma = rest.find(',', p);
      if (comma == std::string::npos) comma = rest.size();
      const std::string kv = rest.substr(p, comma - p);
      p = comma + 1;
      if (kv.empty()) continue;
      const std::size_t eq = kv.find('=');
      if (eq == std::string::npos)
        return Status::Error("expected key=value, got '" + kv + "'", e.kind);
      const std::string key = kv.substr(0, eq);
      if (known->second.count(key) == 0) return Status::Error("unknown key '" + key + "'", e.kind);
      e.params[key] = kv.substr(eq + 1);
    }
    parsed.devices.push_back(std::move(e));
  }
  if (parsed.devices.empty()) return Status::Error("no device given", "devices");
  // Check the values now, so a bad device list fails before anything starts.
  std::vector<std::unique_ptr<Device>> probe;
  // The probe uses seed 1 and is discarded; only the checks matter here.
  if (Status s = BuildDevices(parsed, 1, probe); !s.ok()) return s;
  // Appends rather than replaces, so repeated calls collect devices from several texts.
  out.devices.insert(out.devices.end(), parsed.devices.begin(), parsed.devices.end());
  return {};
}

// All-or-nothing: devices are collected in built and reach out only if every entry succeeds.
Status BuildDevices(const DeviceSpec& deviceList, std::uint64_t seed,
                    std::vector<std::unique_ptr<Device>>& out) {
  std::vector<std::unique_ptr<Device>> built;
  for (const DeviceEntry& e : deviceList.devices) {
    Params p(e);
    // Timing is read first for every kind, so bad delay or sleep values fail whatever the kind.
    const DeviceTiming timing = p.Timing();
    if (e.kind == "receiver") {
      const long units = p.Int("units", 3, 0, 200);
      const long interval = p.Int("interval", 10, 1, 65535);
      auto o = WirelessDevice::Defaults(WirelessRole::kReceiver, static_cast<int>(units),
                                        static_cast<int>(interval));
      const long kind = p.Int("kind", 4, 0, 4);
      // Ten-bit defaults to on only for kind 4 frames.
      const long tenBit = p.Int("tenbit", kind == 4 ? 1 : 0, 0, 1);
      for (ReceiverUnit& u : o.units) {
        u.cradle.kind = static_cast<int>(kind);
        u.cradle.tenBit = tenBit != 0;
        // Without ten-bit, the sensor byte keeps bit 0 and sets bits 1-2, for example 0x0F becomes
        // 0x07 and 0x0E becomes 0x06.
        if (!u.cradle.tenBit) u.cradle.sensorByte = (u.cradle.sensorByte & 0x01) ? 0x07 : 0x06;
      }
      o.state.unitId = static_cast<std::uint8_t>(p.Int("id", 1, 0, 255));
      o.state.versionTimes10 = VersionByte(p.Real("version", 2.3, 0.0, 25.5));
      o.answerUnitRequest = p.Int("reply", 1, 0, 1) != 0;
      o.reportUnits = p.Int("report", 0, 0, 1) != 0;
      o.timing = timing;
      o.seed = seed;
      o.ignoreOpcodes = p.Opcodes("ignore");
      using Form = Params::ItemForm;
      // Script items apply in order; for lowbattery a later item for the same unit overwrites an
      // earlier one.
      for (const auto& i : p.Script("silent", Form::kSpan, units)) {
        o.units[i.unit].script.silent.push_back({i.fromMs, i.toMs});
      }
      for (const auto& i : p.Script("alarm", Form::kSpan, units)) {
        o.units[i.unit].script.alarm.push_back({i.fromMs, i.toMs});
      }
      for (const auto& i : p.Script("lowbattery", Form::kMoment, units)) {
        o.units[i.unit].script.lowBatteryFromMs = i.fromMs;
      }
      for (const auto& i : p.Script("setup", Form::kMomentAndNumber, units)) {
        o.units[i.unit].script.setups.push_back({i.fromMs, static_cast<int>(i.number), -1});
      }
      built.push_back(std::make_unique<WirelessDevice>(std::move(o)));
    } else if (e.kind == "repeater" || e.kind == "transmitter") {
      auto o = WirelessDevice::Defaults(e.kind == "repeater" ? WirelessRole::kRepeater
                                                             : WirelessRole::kTransmitter);
      // Defaults for id and version come from the role's own defaults rather than fixed numbers.
      o.state.unitId = static_cast<std::uint8_t>(p.Int("id", o.state.unitId, 0, 255));
      o.state.versionTimes10 =
          VersionByte(p.Real("version", o.state.versionTimes10 / 10.0, 0.0, 25.5));
      o.timing = timing;
      o.ignoreOpcodes = p.Opcodes("ignore");
      built.push_back(std::make_unique<WirelessDevice>(std::move(o)));
    } else if (e.kind == "cradle") {
      auto o = CradleDevice::Defaults(static_cast<int>(p.Int("kind", 2, 0, 4)));
      // Cradle ids are 1-200, unlike the 0-255 of wireless units.
      o.state.id = static_cast<std::uint8_t>(p.Int("id", 1, 1, 200));
      o.state.interval = static_cast<std::uint16_t>(p.Int("interval", 60, 1, 65535));
      o.state.dataPending = p.Int("pending", 0, 0, 1) != 0;
      o.timing = timing;
      o.ignoreOpcodes = p.Opcodes("ignore");  // the cradle's own commands, not the logger's
      const std::string logger = p.Text("logger", "none");
      std::unique_ptr<LoggerDevice> docked;
      if (logger != "none") {
        double fw = 0;
        // Both "fw7.2" and "7.2" read as firmware 7.2.
        const std::string v = logger.rfind("fw", 0) == 0 ? logger.substr(2) : logger;
        if (!ToDouble(v, 1.0, 25.5, fw)) p.Fail("logger", logger);
        auto lo = LoggerDevice::Defaults(fw);
        // The docked logger shares the cradle's interval and reply delay but not its sleep or
        // ignore settings; the cradle reports the logger's serial.
        lo.state.interval = o.state.interval;
        lo.timing.replyDelayMs = timing.replyDelayMs;
        o.state.loggerSerial = lo.state.serial;
        docked = std::make_unique<LoggerDevice>(std::move(lo));
      }
      built.push_back(std::make_unique<CradleDevice>(std::move(o)));
      // The logger is pushed after its cradle, so the two stay adjacent in the list.
      if (docked) built.push_back(std::move(docked));
    } else if (e.kind == "logger") {
      auto o = LoggerDevice::Defaults(p.Real("fw", 10.0, 1.0, 25.5));
      o.state.serial = static_cast<std::uint32_t>(p.Int("serial", o.state.serial, 0, 0x7FFFFFFF));
      o.state.interval = static_cast<std::uint16_t>(p.Int("interval", 60, 1, 65535));
      o.realTimeMs = static_cast<int>(p.Int("realtime", 0, 0, 3600000));
      o.state.fahrenheit = p.Int("fahrenheit", 0, 0, 1) != 0;
      o.state.humidityFitted = p.Int("humidity", 1, 0, 1) != 0;
      // Clearing bit 2 drops humidity from the sensor byte, so the default 0x06 becomes 0x02.
      if (!o.state.humidityFitted) o.state.sensorByte &= static_cast<std::uint8_t>(~0x04);
      // The 32 limit counts encoded device bytes, not UTF-8 characters; the comment only replaces
      // the default when the key is present.
      const std::string comment = EncodeDeviceText(p.Text("comment", ""));
      if (comment.size() > 32) p.Fail("comment", p.Text("comment", ""));
      if (e.params.count("comment") != 0) o.state.comment = comment;
      o.timing = timing;
      o.ignoreOpcodes = p.Opcodes("ignore");
      built.push_back(std::make_unique<LoggerDevice>(std::move(o)));
    }
    // Checked after each entry, so the first bad entry returns and nothing built so far reaches
    // out.
    if (!p.status().ok()) return p.status();
  }
  for (auto& d : built) out.push_back(std::move(d));
  return {};
}

// Help for the command line, kept in step with the keys table above.
const char* DeviceSpecHelp() {
  return "Devices on the simulated line: DEVICE[+DEVICE...], DEVICE = KIND[:KEY=VALUE,...]\n"
         "  receiver     units=N (0-200, default 3)  interval=S (default 10)  kind=0-4 (frame "
         "kind\n"
         "               of the units' transmissions, default 4)  tenbit=0|1  id=N  version=X.Y\n"
         "               reply=0|1 (answer the receiver request EB 01, default 1)\n"
         "               report=0|1 (follow that answer with a report of each unit, default 0)\n"
         "               Scripts of the units, U the unit's place in the list (1-N), S and E\n"
         "               seconds of line time, several items joined by /:\n"
         "               silent=U@S-E (sends nothing from S until E, then goes on)\n"
         "               alarm=U@S-E (temperatures 20 degrees above the unit's own meanwhile)\n"
         "               lowbattery=U@S (battery byte 110, 2.78 V, from S on)\n"
         "               setup=U@S:N (set up anew at S: sends at once, then every N seconds)\n"
         "  cradle       kind=0-4 (default 2)  id=1-200  interval=S  logger=none|fwX (a logger of\n"
         "               firmware X docked in it, e.g. fw10, fw7.2, fw5; the cradle reports its\n"
         "               serial)  pending=0|1 (data waiting for the daily download, default 0)\n"
         "  logger       fw=X (default 10; below 6, 6 to 9 and 10+ are the three generations)\n"
         "               serial=N  interval=S  realtime=MS (real-time readings while running)\n"
         "               fahrenheit=0|1 (default 0)  humidity=0|1 (humidity sensor fitted,\n"
         "               default 1)  comment=TEXT (up to 32 characters; no , + or ;)\n"
         "  repeater     id=N  version=X.Y (e.g. 2.2, or 2.3 with switchable transmissions)\n"
         "  transmitter  id=N  version=X.Y\n"
         "  any kind     delay=MS (reply delay, default 20)  sleep=MS (starts asleep, wakes on a\n"
         "               zero burst, sleeps again after MS without requests)\n"
         "               ignore=HH[/HH...] (opcodes in hex that the device hears and answers but\n"
         "               does not carry out; on a cradle they are the cradle's own)\n"
         "Examples: receiver:units=5,interval=30   cradle:kind=4,logger=fw10   logger:fw=5\n"
         "          receiver:units=3,interval=60,silent=2@600-1200/3@900-960,setup=1@1800:120\n"
         "          logger:fw=10,ignore=72/AB   repeater:version=2.2,ignore=79\n";
}

}  // namespace orv::sim
