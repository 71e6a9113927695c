/*
 * Writes and reopens the per-unit, per-day stored files of online monitoring. A store runs Stage
 * for each group: it makes the folders, copies the group and its channels cut down to readings
 * after the unit's lastStored_ mark, and stages data and text bytes into one AtomicBatch. The
 * batch commits once per call. Finish then maps each file's status back through Staged.index into
 * dataFailing_, textFailing_ and lastStored_, and Show turns the Report into messages. OpenStored
 * loads the first readable day file as a new group and appends later days through JoinLater. Every
 * group it makes goes into opened_, which Stage refuses to store.
 */
#include "doc/StoredData.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>

#include "analysis/DateTimeSpan.h"
#include "storage/AtomicBatch.h"
#include "storage/FileIo.h"
#include "storage/OrvantisFile.h"

namespace orv::doc {
namespace {

using storage::COrvantisFile;
using storage::DataFileContents;
using storage::DataSetRecord;

// Folders in the settings end with '/', but a settings file from elsewhere may say otherwise.
std::string AsFolder(const std::string& folder) {
  // "data" becomes "data/". An empty folder stays empty, so the paths built from it are relative.
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

// The group's channel with only the readings after `after`, positions and values in pairs.
DataSetRecord CopyAfter(const DataSetRecord& channel, double after) {
  DataSetRecord copy = channel;
  copy.positions.emplace();
  copy.values.emplace();
  // Missing arrays come back as present but empty arrays, so callers can dereference positions and
  // values of every copy.
  if (!channel.positions || !channel.values) return copy;
  const std::vector<float>& positions = *channel.positions;
  const std::vector<float>& values = *channel.values;
  // When the two arrays differ in length, only the first n pairs are considered, which keeps them
  // aligned.
  const std::size_t n = std::min(positions.size(), values.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The comparison is strict. With after = 1, positions 0, 1, 2 keep only 2; with after = -1
    // (nothing stored), all three are kept.
    if (static_cast<double>(positions[i]) > after) {
      copy.positions->push_back(positions[i]);
      copy.values->push_back(values[i]);
    }
  }
  return copy;
}

// A record read from a file, taken into the list's record: everything but the list's id.
void TakeStoredFields(DataSetRecord& into, DataSetRecord&& stored) {
  // The list's id is kept so that lookups of this record by id still find it after the stored
  // record replaces everything else.
  const std::uint32_t id = into.id;
  into = std::move(stored);
  into.id = id;
}

std::string UnitNumbers(const std::vector<int>& units) {
  std::string text;
  for (const int unit : units) {
    if (!text.empty()) text += ", ";
    text += std::to_string(unit);
  }
  return text;
}

}  // namespace

StoredData::StoredData(DataSetList& data, settings::CSettings& settings, platform::Clock& clock,
                       platform::Prompt& prompt, storage::FileSystem& files, FolderAccess& folders)
    : data_(data),
      settings_(settings),
      clock_(clock),
      prompt_(prompt),
      files_(files),
      folders_(folders) {
  // Each unit starts at kNothingStored (-1), so its first store writes every reading with a
  // position above -1.
  lastStored_.fill(kNothingStored);
}

std::size_t StoredData::Slot(int unit) {
  // An out-of-range unit, such as 250, falls to slot 0 and shares unit 0's flags and mark.
  // SetLastStored instead ignores such units.
  return unit >= 0 && unit < kUnitCount ? static_cast<std::size_t>(unit) : 0;
}

std::string StoredData::UnitDataFolder(int unit, bool backup) const {
  const std::string folder = AsFolder(settings_.dataFolder);
  return UnitFolder(backup ? folder + kBackupFolderName : folder, unit);
}

std::string StoredData::UnitTextFolder(int unit) const {
  return UnitFolder(AsFolder(settings_.textFileFolder), unit);
}

std::string StoredData::TodayFileName(std::string_view extension) const {
  return DayFileName(analysis::DateTime::FromTicks(clock_.NowLocalTicks()), extension);
}

void StoredData::SetLastStored(int unit, std::int32_t position) {
  if (unit >= 0 && unit < kUnitCount) lastStored_[static_cast<std::size_t>(unit)] = position;
}

bool StoredData::MakeFolders(const std::vector<std::string>& folders) {
  return std::all_of(folders.begin(), folders.end(),
                     [this](const std::string& f) { return folders_.MakeFolder(f).ok(); });
}

bool StoredData::StoreGroup(std::uint32_t groupId, bool midnight, bool toBackup) {
  DataSetRecord* group = data_.FindRecord(groupId);
  if (group == nullptr || !group->IsGroup()) return false;
  Report report;
  storage::AtomicBatch batch(files_);
  std::vector<Staged> staged;
  bool stored = Stage(*group, midnight, toBackup, report, batch, staged);
  // The batch is committed even when Stage returned false, so that whatever was staged, such as a
  // text file, is still written. A data-file failure in Finish also turns the result false.
  if (!Finish(batch.Commit(), staged, report)) stored = false;
  Show(report);
  return stored;
}

void StoredData::StoreAll(bool midnight) {
  std::vector<std::uint32_t> groups;
  // The ids are collected first and each is looked up again before staging.
  for (const auto& record : data_.records()) {
    if (record->IsGroup()) groups.push_back(record->id);
  }
  Report report;
  storage::AtomicBatch batch(files_);
  std::vector<Staged> staged;
  for (const std::uint32_t id : groups) {
    if (DataSetRecord* group = data_.FindRecord(id)) {
      (void)Stage(*group, midnight, false, report, batch, staged);
    }
  }
  (void)Finish(batch.Commit(), staged, report);
  Show(report);
}

void StoredData::StoreToBackup(std::uint32_t groupId) { (void)StoreGroup(groupId, false, true); }

bool StoredData::Stage(DataSetRecord& group, bool midnight, bool toBackup, Report& report,
                       storage::AtomicBatch& batch, std::vector<Staged>& staged) {
  const int unit = group.unitIdentifier;
  const std::size_t slot = Slot(unit);
  const std::string dataFolder = AsFolder(settings_.dataFolder);
  std::vector<std::string> folders{dataFolder};
  // The folders are listed parent before child. MakeFolders stops at the first failure, so a
  // missing data folder is never followed by attempts on its subfolders.
  if (toBackup) folders.push_back(dataFolder + kBackupFolderName);
  const std::string unitFolder = UnitDataFolder(unit, toBackup);
  folders.push_back(unitFolder);
  if (!MakeFolders(folders)) {
    report.folderFailed = true;
    return false;
  }
  // This check comes after the folders are made, so a group from an opened file still creates its
  // unit folder but is never written.
  if (IsOpenedGroup(group.id)) return false;

  const std::string path = unitFolder + TodayFileName(kDataFileExtension);
  // The live group's source path is set before any write, even if the write later fails.
  group.sourcePath = path;

  const double after = lastStored_[slot];
  std::vector<DataSetRecord> copies;
  // copies[0] is the group and the channels follow in ChannelsOf order. Pointers into copies are
  // taken only after the last push_back, so no reallocation can move them.
  copies.push_back(group);
  for (const DataSetRecord* channel : data_.ChannelsOf(group.id)) {
    copies.push_back(CopyAfter(*channel, after));
  }
  std::vector<const DataSetRecord*> channels;
  for (std::size_t i = 1; i < copies.size(); ++i) channels.push_back(&copies[i]);

  // The text file is staged whether or not data files are saved.
  if (settings_.saveTextFiles != 0) StageTextFile(unit, channels, report, batch, staged);
  if (settings_.saveDataFiles == 0) return true;

  Staged data{unit, false, 0, std::nullopt, platform::Status{}};
  // Moved only once the day's file holds the readings: after a failed midnight write they go
  // into the next day's file instead of being lost.
  if (midnight && !channels.empty() && !channels.front()->positions->empty()) {
    const double last = std::trunc(static_cast<double>(channels.front()->positions->back()));
    if (last >= std::numeric_limits<std::int32_t>::min() &&
        last <= std::numeric_limits<std::int32_t>::max()) {
      data.midnightMark = static_cast<std::int32_t>(last);
    }
  }
  std::vector<std::uint8_t> bytes;
  // A failure to encode the bytes is recorded in Staged.failure instead of being staged, and
  // Finish treats it like a failed write.
  if (auto st = COrvantisFile::Write(copies, bytes); !st.ok()) {
    data.failure = platform::Status::Error(st.message(), path);
  } else {
    data.index = batch.Stage(path, bytes);
  }
  staged.push_back(std::move(data));
  return true;
}

void StoredData::StageTextFile(int unit, std::span<const DataSetRecord* const> channels,
                               Report& report, storage::AtomicBatch& batch,
                               std::vector<Staged>& staged) {
  const std::string folder = UnitTextFolder(unit);
  if (!MakeFolders({AsFolder(settings_.textFileFolder), folder})) {
    // The message is reported only when the unit moves from working to failing, not on every
    // failing store.
    if (!textFailing_[Slot(unit)]) report.textFailed = true;
    textFailing_[Slot(unit)] = true;
    return;
  }
  const std::string text = DayTextFile(channels, textFormat_);
  // The string's bytes are viewed in place as uint8 instead of being copied.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t index =
      batch.Stage(folder + TodayFileName(kTextFileExtension), {bytes, text.size()});
  staged.push_back(Staged{unit, true, index, std::nullopt, platform::Status{}});
}

bool StoredData::Finish(const std::vector<platform::Status>& written,
                        const std::vector<Staged>& staged, Report& report) {
  bool allData = true;
  for (const Staged& s : staged) {
    const std::size_t slot = Slot(s.unit);
    platform::Status st = s.failure;
    // A staged file takes the batch's status for its index. An encoding failure keeps its own
    // status, since its index was never staged.
    if (st.ok() && s.index < written.size()) st = written[s.index];
    if (s.text) {
      if (!st.ok() && !textFailing_[slot]) report.textFailed = true;
      // A success clears the flag, so the next failure is reported again.
      textFailing_[slot] = !st.ok();
      continue;
    }
    if (!st.ok()) {
      allData = false;
      st = platform::Status::Error(COrvantisFile::kSaveErrorPrefix + st.message(), st.context());
      lastFailure_ = st;
      // Only units newly failing are listed. firstFailure is the status of the first unit listed,
      // and lastFailure_ is the status of the last one that failed.
      if (!dataFailing_[slot]) {
        if (report.failedUnits.empty()) report.firstFailure = st;
        report.failedUnits.push_back(s.unit);
      }
      dataFailing_[slot] = true;
      continue;
    }
    dataFailing_[slot] = false;
    // The mark moves only after the file is written, so the readings after the old mark are
    // written again on the next store.
    if (s.midnightMark) lastStored_[slot] = *s.midnightMark;
  }
  return allData;
}

void StoredData::Show(const Report& report) {
  if (report.folderFailed) (void)prompt_.ShowMessage(kFolderMessage, platform::MessageType::kOk);
  if (report.textFailed) (void)prompt_.ShowMessage(kTextFileMessage, platform::MessageType::kOk);
  if (!report.failedUnits.empty()) {
    // For units {3, 7} this gives "The stored data of units 3, 7 could not be saved; the previous
    // files were kept." followed by the first failure's text.
    const bool one = report.failedUnits.size() == 1;
    const std::string text =
        std::string("The stored data of ") + (one ? "unit " : "units ") +
        UnitNumbers(report.failedUnits) + " could not be saved; " +
        (one ? "the previous file was kept.\n" : "the previous files were kept.\n") +
        report.firstFailure.ToString();
    (void)prompt_.ShowMessage(text, platform::MessageType::kOk);
  }
}

bool StoredData::ContinueToday(DataSetRecord& group, const std::vector<DataSetRecord*>& channels) {
  const int unit = group.unitIdentifier;
  const std::string unitFolder = UnitDataFolder(unit, false);
  if (!MakeFolders({AsFolder(settings_.dataFolder), unitFolder})) {
    (void)prompt_.ShowMessage(kFolderMessage, platform::MessageType::kOk);
    SetLastStored(unit, kNothingStored);
    return false;
  }
  const std::string path = unitFolder + TodayFileName(kDataFileExtension);
  group.sourcePath = path;

  DataFileContents stored;
  if (!COrvantisFile::LoadInto(path, stored).ok()) {
    SetLastStored(unit, kNothingStored);
    return false;
  }
  // A file that is empty or does not start with a group changes nothing and still counts as
  // continued.
  if (stored.records.empty() || !stored.records.front().IsGroup()) return true;
  const DataSetRecord& storedGroup = stored.records.front();
  // A unit set up with another interval starts a new record: readings of the old one would
  // land on the wrong times, and they stay in the file's earlier store.
  if (storedGroup.interval != group.interval) {
    SetLastStored(unit, kNothingStored);
    return false;
  }
  // The group takes the stored start time only when the stored one is valid and earlier than its
  // own.
  if (!storedGroup.startTime.IsValid() || !group.startTime.IsValid() ||
      storedGroup.startTime.ticks >= group.startTime.ticks) {
    return true;
  }
  group.startTime = storedGroup.startTime;
  std::size_t next = 1;
  // Channels are paired in order with the stored records after the group. Pairing stops at a group
  // record or at the end of the file; the remaining channels get only the start time.
  for (DataSetRecord* channel : channels) {
    channel->startTime = storedGroup.startTime;
    if (next < stored.records.size() && !stored.records[next].IsGroup()) {
      // stored is local, so the optional arrays are copied into the live channels.
      channel->positions = stored.records[next].positions;
      channel->values = stored.records[next].values;
      ++next;
    }
  }
  return true;
}

std::uint32_t StoredData::OpenStored(int unit, const analysis::DateTime& from,
                                     const analysis::DateTime& to, bool fromBackup,
                                     const platform::ProgressCallback& progress) {
  const auto first = from.Parts();
  const auto last = to.Parts();
  if (!first || !last) return 0;
  const analysis::DateTime lastDay =
      analysis::DateTime::FromFields(last->year, last->month, last->day);
  const std::string folder = UnitDataFolder(unit, fromBackup);
  const analysis::DateTime firstDay =
      analysis::DateTime::FromFields(first->year, first->month, first->day);
  // Whole days, inclusive: from the 3rd to the 5th gives 3. A `to` before `from` gives a count of
  // 0 or less, which is clamped to 0, and the loop breaks on its first check.
  const std::int64_t days = (lastDay.ticks - firstDay.ticks) / analysis::kTicksPerDay + 1;
  const auto total = static_cast<std::uint64_t>(std::max<std::int64_t>(days, 0));
  std::uint32_t groupId = 0;
  std::vector<std::uint32_t> madeGroups;
  for (std::int64_t n = 0;; ++n) {
    const analysis::DateTime day =
        analysis::DateTime::FromFields(first->year, first->month, first->day + n);
    if (!day.IsValid() || !lastDay.IsValid() || day.ticks > lastDay.ticks) break;
    // progress is told n days done out of total. A false answer removes every group this call
    // made, both from the list and from the opened slots.
    if (progress && !progress(static_cast<std::uint64_t>(n), total)) {
      // Cancelled: nothing of the range stays open.
      for (const std::uint32_t made : madeGroups) {
        ForgetOpenedGroup(made);
        data_.RemoveGroup(made);
      }
      return 0;
    }
    const std::string path = folder + DayFileName(day, kDataFileExtension);
    if (groupId == 0) {
      DataFileContents file;
      // An unreadable day is skipped, and the next day is tried as the source of the group.
      if (!COrvantisFile::Load(path, file).ok()) continue;
      DataSetRecord* group = nullptr;
      for (DataSetRecord& record : file.records) {
        if (record.IsGroup()) {
          // Each group record in the file makes its own group, but later days join only the first
          // one (groupId). Channel records that follow a group that could not be made are dropped,
          // because group is null.
          group = data_.AddGroup(record.name);
          if (group == nullptr) continue;
          TakeStoredFields(*group, std::move(record));
          // A group from a day file must never be written over today's file of its unit.
          if (!AddOpenedGroup(group->id)) {
            data_.RemoveGroup(group->id);
            group = nullptr;
            continue;
          }
          madeGroups.push_back(group->id);
          if (groupId == 0) groupId = group->id;
        } else if (group != nullptr) {
          // The arrays move in with the other stored fields.
          DataSetRecord* channel = data_.AddChannel(
              group->id, {}, {}, record.name, record.interval, record.unit, record.startTime,
              record.extraWord1, record.userSlot, record.sensorType);
          if (channel != nullptr) {
            TakeStoredFields(*channel, std::move(record));
            if (!channel->positions) channel->positions.emplace();
            if (!channel->values) channel->values.emplace();
            // Room for the days still to come, as many readings as this one holds: the
            // arrays then grow once instead of doubling their way up through a year.
            const std::size_t expected =
                channel->values->size() *
                static_cast<std::size_t>(std::max<std::int64_t>(days - n, 1));
            channel->positions->reserve(expected);
            channel->values->reserve(expected);
          }
        }
      }
    } else if (DataSetRecord* group = data_.FindRecord(groupId)) {
      (void)JoinLater(*group, path);
    }
  }
  // A final report with n = total tells the callback the range is done. Its answer is ignored.
  if (progress) (void)progress(total, total);
  // Whatever ran while progress was shown may have taken the group out again.
  return groupId != 0 && data_.FindRecord(groupId) != nullptr ? groupId : 0;
}

bool StoredData::JoinLater(DataSetRecord& group, const std::string& path) {
  DataFileContents later;
  if (!COrvantisFile::LoadInto(path, later).ok()) return false;
  if (later.records.empty() || !later.records.front().IsGroup()) return false;
  const DataSetRecord& laterGroup = later.records.front();
  // An interval of 0 is refused, because it is the divisor below.
  if (laterGroup.interval == 0) return false;
  const analysis::DateTimeSpan distance = laterGroup.startTime - group.startTime;
  if (!distance.IsValid()) return false;
  // k is the distance in whole intervals, rounded up from one half. Days 86400 s apart with a 60 s
  // interval give k = 1440, and each later position is shifted by 1440.
  const double k =
      std::trunc(static_cast<double>(distance.TotalSeconds()) / laterGroup.interval + 0.5);

  const std::vector<DataSetRecord*> channels = data_.ChannelsOf(group.id);
  // The later file's channel j is appended to the group's channel j. Extra channels on either side
  // are left out, and the loop stops at a group record.
  for (std::size_t j = 0; j < channels.size() && j + 1 < later.records.size(); ++j) {
    const DataSetRecord& from = later.records[j + 1];
    if (from.IsGroup()) break;
    DataSetRecord& into = *channels[j];
    if (!into.positions) into.positions.emplace();
    if (!into.values) into.values.emplace();
    if (from.positions && from.values) {
      const std::size_t n = std::min(from.positions->size(), from.values->size());
      const auto shift = static_cast<float>(k);
      std::transform(from.positions->begin(),
                     from.positions->begin() + static_cast<std::ptrdiff_t>(n),
                     std::back_inserter(*into.positions), [shift](float p) { return p + shift; });
      into.values->insert(into.values->end(), from.values->begin(),
                          from.values->begin() + static_cast<std::ptrdiff_t>(n));
    }
    into.minimum = std::min(into.minimum, from.minimum);
    into.maximum = std::max(into.maximum, from.maximum);
  }
  // The group's source path follows the latest file joined.
  group.sourcePath = path;
  return true;
}

std::vector<int> StoredData::ListUnits(bool fromBackup) const {
  std::string folder = AsFolder(settings_.dataFolder);
  if (fromBackup) folder += kBackupFolderName;
  std::vector<int> units;
  for (const std::string& name : folders_.SubfolderNames(folder)) {
    // Folder names that UnitOfFolderName does not accept are dropped. Sorting and removing
    // duplicates leave each unit listed once.
    if (const auto unit = UnitOfFolderName(name)) units.push_back(*unit);
  }
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return units;
}

bool StoredData::AddOpenedGroup(std::uint32_t groupId) {
  // The opened ids are packed at the front and ended by the first 0. An id already present returns
  // true without being added a second time.
  for (std::uint32_t& slot : opened_) {
    if (slot == groupId) return true;
    if (slot == 0) {
      slot = groupId;
      return true;
    }
  }
  return false;
}

void StoredData::ForgetOpenedGroup(std::uint32_t groupId) {
  const auto it = std::find(opened_.begin(), opened_.end(), groupId);
  if (groupId == 0 || it == opened_.end()) return;
  // The later slots move up one place and the last slot is set to 0, which keeps the list packed.
  std::move(it + 1, opened_.end(), it);
  opened_.back() = 0;
}

bool StoredData::IsOpenedGroup(std::uint32_t groupId) const {
  return groupId != 0 && std::find(opened_.begin(), opened_.end(), groupId) != opened_.end();
}

void StoredData::ClearOpenedGroups() {
  for (std::uint32_t& slot : opened_) {
    // Stopping at the first empty slot relies on the packing kept by AddOpenedGroup and
    // ForgetOpenedGroup.
    if (slot == 0) break;
    data_.RemoveGroup(slot);
    slot = 0;
  }
}

}  // namespace orv::doc
