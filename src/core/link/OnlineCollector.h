#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "analysis/DateTime.h"
#include "link/OnlineRecords.h"

namespace orv::link {

class CTessadyn;

// What the views are told about one online channel.
struct OnlineChannelInfo {
  const OnlineChannelData* data = nullptr;
  std::uint8_t sensorId = 0;
  std::uint8_t userIndex = 255;
  std::string name;
  std::string unit;
  std::string secondName;
  double rangeLow = 0.0;
  double rangeHigh = 0.0;
  double alarmLow = 0.0;
  double alarmHigh = 0.0;
  bool hasHighAlarm = true;
};

// Collects the online transmissions of the active cradles into one record per cradle ID and
// tells the document: 2000 when a record starts, 1999 when a sample is stored, 233 when a
// cradle's setup changed under a running record.
class OnlineCollector {
 public:
  static constexpr int kRecordCount = 201;
  // The window kept per record: one day and one minute.
  static constexpr std::int64_t kWindowSeconds = 86'460;

  explicit OnlineCollector(CTessadyn& link) : link_(link) {}

  // A cradle-family frame of sub-type 5 or 7, already decoded into the cradle record.
  void OnCradleFrame(int kind, std::span<const std::uint8_t> body, const analysis::DateTime& now);
  // Stores one transmission of the cradle named in the cradle record.
  void OnlineSample(std::span<const std::uint8_t> sampleBytes, bool digitalState,
                    const analysis::DateTime& time);
  void ResetOnlineRecord(int id);

  [[nodiscard]] const OnlineRecord& Record(int id) const;
  [[nodiscard]] analysis::DateTime FirstSampleTime(int id) const;
  [[nodiscard]] int Interval(int id) const;
  [[nodiscard]] int ChannelCount(int id) const;
  [[nodiscard]] OnlineChannelInfo OnlineChannel(int id, int k) const;

 private:
  // Tells the user through the link status window why a sample was not stored.
  void Conflict(const std::string& message);
  void StartRecord(OnlineRecord& r, const analysis::DateTime& time);
  [[nodiscard]] bool SetupChanged(const OnlineRecord& r) const;
  [[nodiscard]] int ExpectedChannelCount() const;
  [[nodiscard]] std::uint8_t UserIndexFor(std::uint8_t sensorId) const;
  [[nodiscard]] double ConvertChannel(std::uint8_t sensorId, std::uint8_t userIndex, int raw,
                                      bool digitalState) const;
  [[nodiscard]] static bool ValidId(int id) { return id >= 1 && id <= 200; }

  CTessadyn& link_;
  std::array<OnlineRecord, kRecordCount> records_{};
};

}  // namespace orv::link
