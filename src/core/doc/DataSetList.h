#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/DateTime.h"
#include "sensors/SensorCalibration.h"
#include "storage/DataSetRecord.h"

namespace orv::doc {

using storage::DataSetRecord;

// What the data tree and the other views hear about the list.
class DataSetViews {
 public:
  // groupId: the channel's group; 0 for a group.
  virtual void OnRecordAdded(const DataSetRecord& record, std::uint32_t groupId) = 0;
  virtual void OnRecordRemoved(std::uint32_t id) = 0;

 protected:
  ~DataSetViews() = default;
};

// The document's data sets: groups, each followed by its channels, found by stable ids. New
// channels take the colours of the list's table in turn.
class DataSetList {
 public:
  // Ranges of the sensor types, for the first minimum and maximum of a channel.
  using RangeSource = std::function<sensors::CSensorCalibration::TypeRange(std::uint8_t)>;

  DataSetList();

  void SetViews(DataSetViews* views) { views_ = views; }
  void SetRangeSource(RangeSource ranges) { ranges_ = std::move(ranges); }

  DataSetRecord* AddGroup(const std::string& name);
  // The channel goes after the group's last channel; nullptr when the group does not exist.
  DataSetRecord* AddChannel(std::uint32_t groupId, std::vector<float> positions,
                            std::vector<float> values, const std::string& name,
                            std::uint16_t interval, const std::string& unit,
                            const analysis::DateTime& start, std::int16_t extraWord1,
                            std::uint8_t userSlot, std::uint16_t sensorType);
  [[nodiscard]] DataSetRecord* FindRecord(std::uint32_t id);
  [[nodiscard]] const DataSetRecord* FindRecord(std::uint32_t id) const;
  // 0 when the id is not a channel.
  [[nodiscard]] std::uint32_t GroupOf(std::uint32_t channelId) const;
  [[nodiscard]] std::vector<DataSetRecord*> ChannelsOf(std::uint32_t groupId);
  [[nodiscard]] std::vector<const DataSetRecord*> ChannelsOf(std::uint32_t groupId) const;
  void RemoveGroup(std::uint32_t groupId);
  void RemoveChannel(std::uint32_t channelId);
  void RemoveAll();
  // Makes (or refills) the dew-point channel of a temperature and a humidity channel of the
  // same length; false when either is missing or they differ in length.
  bool MakeDewPoint(std::uint32_t temperatureId, std::uint32_t humidityId);

  [[nodiscard]] const std::vector<std::unique_ptr<DataSetRecord>>& records() const {
    return records_;
  }
  [[nodiscard]] std::size_t size() const { return records_.size(); }

  static constexpr std::uint32_t kDewPointColour = 0x3E9EFF;

 private:
  [[nodiscard]] std::ptrdiff_t IndexOf(std::uint32_t id) const;
  // The indexes [first, last) of the group's channels.
  [[nodiscard]] std::pair<std::size_t, std::size_t> ChannelRange(std::uint32_t groupId) const;
  DataSetRecord* Insert(std::size_t at, std::unique_ptr<DataSetRecord> record);

  std::vector<std::unique_ptr<DataSetRecord>> records_;
  std::uint32_t nextId_ = 1;
  std::size_t colourCounter_ = 0;
  DataSetViews* views_ = nullptr;
  RangeSource ranges_;
};

}  // namespace orv::doc
