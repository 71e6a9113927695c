/*
 * Keeps all data sets in one vector: each group is followed by its channels up to the next group.
 * Records are found by ids that come from a counter and are not reused. Insertions and removals
 * are reported to the views when views are set. The range source gives a new channel its first
 * minimum and maximum. MakeDewPoint builds a derived channel from a temperature and a humidity
 * channel and links the two by partner ids.
 */
#include "doc/DataSetList.h"

#include "sensors/DerivedValues.h"

namespace orv::doc {
namespace {
// A minimum this high and its negative as the maximum let the first real value replace both.
constexpr float kUnsetMinimum = 9999999.0F;
constexpr std::uint16_t kDewPointType = 200;
constexpr std::uint16_t kFunctionType = 255;
}  // namespace

// Default calibration ranges apply until SetRangeSource replaces them.
DataSetList::DataSetList()
    : ranges_([](std::uint8_t type) { return sensors::CSensorCalibration::DefaultRange(type); }) {}

// A linear search; -1 when the id is absent.
std::ptrdiff_t DataSetList::IndexOf(std::uint32_t id) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i]->id == id) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

DataSetRecord* DataSetList::Insert(std::size_t at, std::unique_ptr<DataSetRecord> record) {
  // The id is always assigned here, so any id the record carried is overwritten; callers that copy
  // a record over it must restore the id. Views hear of the record after it is in place, so
  // GroupOf can walk back to its group.
  record->id = nextId_++;
  DataSetRecord* r = record.get();
  records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(at), std::move(record));
  if (views_ != nullptr) views_->OnRecordAdded(*r, r->IsGroup() ? 0 : GroupOf(r->id));
  return r;
}

DataSetRecord* DataSetList::AddGroup(const std::string& name) {
  auto group = std::make_unique<DataSetRecord>();
  group->name = name;
  return Insert(records_.size(), std::move(group));
}

DataSetRecord* DataSetList::AddChannel(std::uint32_t groupId, std::vector<float> positions,
                                       std::vector<float> values, const std::string& name,
                                       std::uint16_t interval, const std::string& unit,
                                       const analysis::DateTime& start, std::int16_t extraWord1,
                                       std::uint8_t userSlot, std::uint16_t sensorType) {
  const std::ptrdiff_t group = IndexOf(groupId);
  if (group < 0 || !records_[static_cast<std::size_t>(group)]->IsGroup()) return nullptr;
  // Starts after the group and stops at the next group or the end, so the channel becomes the
  // group's last.
  std::size_t at = static_cast<std::size_t>(group) + 1;
  while (at < records_.size() && !records_[at]->IsGroup()) ++at;
  auto c = std::make_unique<DataSetRecord>();
  c->positions = std::move(positions);
  c->values = std::move(values);
  c->name = name;
  c->interval = interval;
  c->unit = unit;
  c->startTime = start;
  c->extraWord1 = extraWord1;
  c->userSlot = userSlot;
  c->sensorType = sensorType;
  c->listColour = storage::kListColours[colourCounter_];
  // The colour counter wraps at the table's size, so colours repeat in turn.
  colourCounter_ = (colourCounter_ + 1) % storage::kListColours.size();
  c->partnerId = 0;
  // Catalogue types take their calibration range. The two special types start unset. Any other
  // type keeps the record's own defaults.
  if (sensorType < sensors::kCatalogueSize) {
    const auto range = ranges_(static_cast<std::uint8_t>(sensorType));
    c->minimum = range.low;
    c->maximum = range.high;
  } else if (sensorType == kDewPointType || sensorType == kFunctionType) {
    c->minimum = kUnsetMinimum;
    c->maximum = -kUnsetMinimum;
  }
  return Insert(at, std::move(c));
}

DataSetRecord* DataSetList::FindRecord(std::uint32_t id) {
  const std::ptrdiff_t i = IndexOf(id);
  return i < 0 ? nullptr : records_[static_cast<std::size_t>(i)].get();
}

const DataSetRecord* DataSetList::FindRecord(std::uint32_t id) const {
  const std::ptrdiff_t i = IndexOf(id);
  return i < 0 ? nullptr : records_[static_cast<std::size_t>(i)].get();
}

// Walks back to the nearest group before the channel. Example: for [G1, c2, c3, G4], c3 gives G1's
// id; a group or an unknown id gives 0.
std::uint32_t DataSetList::GroupOf(std::uint32_t channelId) const {
  std::ptrdiff_t i = IndexOf(channelId);
  if (i < 0 || records_[static_cast<std::size_t>(i)]->IsGroup()) return 0;
  while (--i >= 0) {
    if (records_[static_cast<std::size_t>(i)]->IsGroup()) {
      return records_[static_cast<std::size_t>(i)]->id;
    }
  }
  return 0;
}

std::pair<std::size_t, std::size_t> DataSetList::ChannelRange(std::uint32_t groupId) const {
  const std::ptrdiff_t group = IndexOf(groupId);
  // An unknown id gives the empty range {0, 0}.
  if (group < 0) return {0, 0};
  const auto begin = static_cast<std::size_t>(group) + 1;
  std::size_t end = begin;
  while (end < records_.size() && !records_[end]->IsGroup()) ++end;
  return {begin, end};
}

std::vector<DataSetRecord*> DataSetList::ChannelsOf(std::uint32_t groupId) {
  std::vector<DataSetRecord*> out;
  const auto [begin, end] = ChannelRange(groupId);
  for (std::size_t i = begin; i < end; ++i) out.push_back(records_[i].get());
  return out;
}

std::vector<const DataSetRecord*> DataSetList::ChannelsOf(std::uint32_t groupId) const {
  std::vector<const DataSetRecord*> out;
  const auto [begin, end] = ChannelRange(groupId);
  for (std::size_t i = begin; i < end; ++i) out.push_back(records_[i].get());
  return out;
}

void DataSetList::RemoveGroup(std::uint32_t groupId) {
  const std::ptrdiff_t group = IndexOf(groupId);
  if (group < 0 || !records_[static_cast<std::size_t>(group)]->IsGroup()) return;
  auto end = static_cast<std::size_t>(group) + 1;
  while (end < records_.size() && !records_[end]->IsGroup()) ++end;
  // Ids are collected before the erase so that the views are told only once the records are gone.
  std::vector<std::uint32_t> gone;
  for (auto i = static_cast<std::size_t>(group); i < end; ++i) gone.push_back(records_[i]->id);
  records_.erase(records_.begin() + group, records_.begin() + static_cast<std::ptrdiff_t>(end));
  if (views_ != nullptr) {
    for (std::uint32_t id : gone) views_->OnRecordRemoved(id);
  }
}

void DataSetList::RemoveChannel(std::uint32_t channelId) {
  const std::ptrdiff_t i = IndexOf(channelId);
  if (i < 0 || records_[static_cast<std::size_t>(i)]->IsGroup()) return;
  records_.erase(records_.begin() + i);
  if (views_ != nullptr) views_->OnRecordRemoved(channelId);
}

void DataSetList::RemoveAll() {
  std::vector<std::uint32_t> gone;
  // Views hear of every record, groups and channels, in list order.
  for (const auto& r : records_) gone.push_back(r->id);
  records_.clear();
  if (views_ != nullptr) {
    for (std::uint32_t id : gone) views_->OnRecordRemoved(id);
  }
}

bool DataSetList::MakeDewPoint(std::uint32_t temperatureId, std::uint32_t humidityId) {
  DataSetRecord* t = FindRecord(temperatureId);
  const DataSetRecord* h = FindRecord(humidityId);
  // Both channels need values of equal length, since the dew point pairs them index by index.
  if (t == nullptr || h == nullptr || !t->values || !h->values ||
      t->values->size() != h->values->size()) {
    return false;
  }
  std::vector<float> dew(t->values->size());
  for (std::size_t k = 0; k < dew.size(); ++k) {
    dew[k] = static_cast<float>(sensors::DewPoint((*t->values)[k], (*h->values)[k]));
  }
  DataSetRecord* d = nullptr;
  // An existing dew-point channel is one marked paired, of the dew-point type, and partnered with
  // this temperature; if several match, the last one is refilled.
  for (const auto& r : records_) {
    if (r->pairedByte == 1 && r->sensorType == kDewPointType && r->partnerId == t->id) {
      d = r.get();
    }
  }
  if (d != nullptr) {
    d->values = std::move(dew);
  } else {
    // A new channel joins the temperature's group with its positions, interval, unit and start,
    // and copies its battery, unit, status, comment and serial fields.
    d = AddChannel(GroupOf(t->id), *t->positions, std::move(dew), "Dew Point", t->interval, t->unit,
                   t->startTime, 0, 255, kDewPointType);
    if (d == nullptr) return false;
    t = FindRecord(temperatureId);  // the insertion may have moved the list, not the records
    d->pairedByte = 1;
    d->batteryVoltage = t->batteryVoltage;
    d->unitIdentifier = t->unitIdentifier;
    d->statusBytes = t->statusBytes;
    d->comment = t->comment;
    d->newByte = t->newByte;
    d->serialNumber = t->serialNumber;
  }
  // Partner ids are set both ways on every call, so a refill also relinks the pair.
  t->partnerId = d->id;
  d->partnerId = t->id;
  d->lineColour = kDewPointColour;
  return true;
}

}  // namespace orv::doc
