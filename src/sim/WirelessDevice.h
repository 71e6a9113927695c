#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/Device.h"
#include "sim/DeviceFrames.h"
#include "sim/RequestReader.h"
#include "sim/UnitScript.h"

namespace orv::sim {

enum class WirelessRole { kReceiver, kRepeater, kTransmitter };

// One cradle whose transmissions a receiver relays: its reported setup plus what it measures.
struct ReceiverUnit {
  CradleState cradle;         // kind 4: the receiver's 75-byte frame; kinds 0-3: the short layout
  double temperature = 21.0;  // °C, centre of the simulated readings
  double humidity = 45.0;     // %
  double external = 5.0;      // °C, when the sensor byte has the external channel
  double swing = 1.0;         // amplitude of the slow hourly wave
  std::int64_t firstAtMs = 1000;  // line time of the first transmission
  UnitScript script;              // silences, low battery, alarms, setup changes
};

// One online transmission as a unit put it on the line.
struct Transmission {
  std::size_t unit = 0;  // index in the receiver's list
  std::int64_t atUs = 0;
  OnlineSample sample;
};

// A receiver, repeater or transmitter. All answer the receiver request EB 01 with their unit
// reply and take the wireless setup; a receiver also answers the logger status request with its
// fixed reply and relays its units' online transmissions at each unit's interval.
class WirelessDevice final : public Device {
 public:
  struct Options {
    WirelessRole role = WirelessRole::kReceiver;
    WirelessState state;
    DeviceTiming timing;
    std::vector<ReceiverUnit> units;  // receiver only
    bool answerUnitRequest = true;    // answer EB 01
    bool reportUnits = false;         // after that answer, one sub-type 7 report per unit
    std::uint64_t seed = 1;           // noise of the simulated readings
    // Commands heard and answered as usual but not carried out, so the reply shows no change.
    std::set<std::uint8_t> ignoreOpcodes;
    // Told of every transmission as it goes out (before the line's faults strike it).
    std::function<void(const Transmission&)> onTransmit;
  };

  explicit WirelessDevice(Options options);
  [[nodiscard]] static Options Defaults(WirelessRole role, int units = 0, int intervalSeconds = 10);
  // The default contents of receiver unit number index (0-based).
  [[nodiscard]] static ReceiverUnit DefaultUnit(int index, int intervalSeconds);

  [[nodiscard]] std::string Describe() const override;
  void OnByte(std::uint8_t byte, std::int64_t atUs, Line& line) override;
  void OnTime(std::int64_t nowUs, Line& line) override;
  [[nodiscard]] std::int64_t NextDueUs() const override;

  [[nodiscard]] const WirelessState& state() const { return o_.state; }
  [[nodiscard]] const std::vector<ReceiverUnit>& units() const { return o_.units; }
  std::vector<ReceiverUnit>& units() { return o_.units; }
  // The sample unit index sends at line time us (deterministic for a seed).
  [[nodiscard]] OnlineSample SampleAt(std::size_t index, std::int64_t us) const;
  [[nodiscard]] int transmissions() const { return transmissions_; }
  // What unit index did so far.
  [[nodiscard]] const UnitCounts& counts(std::size_t index) const { return counts_.at(index); }

 private:
  void Handle(const Request& r, Line& line);
  // The unit's next transmission falls due at atUs: sent, or held back by a silence.
  void Due(std::size_t index, std::int64_t atUs, Line& line);
  void Transmit(std::size_t index, std::int64_t atUs, Line& line);
  // The unit's setup as it reports it at atUs (its battery byte may be scripted).
  [[nodiscard]] const CradleState& CradleAt(std::size_t index, std::int64_t atUs,
                                            std::optional<CradleState>& scratch) const;
  [[nodiscard]] std::int64_t NextSetupUs(std::size_t index) const;

  Options o_;
  RequestReader reader_;
  std::vector<std::int64_t> nextUs_;
  std::vector<UnitCounts> counts_;
  std::vector<std::size_t> nextSetup_;  // the unit's first setup change not yet taken
  std::vector<int> silentSpan_;         // the silence holding the unit back, or -1
  int transmissions_ = 0;
};

}  // namespace orv::sim
