#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "doc/DataSetList.h"
#include "doc/DayFiles.h"
#include "doc/FolderAccess.h"
#include "doc/MonitorPorts.h"
#include "platform/Clock.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "platform/Status.h"
#include "settings/Settings.h"
#include "storage/AtomicBatch.h"
#include "storage/FileSystem.h"

namespace orv::doc {

// The stored data of online monitoring: one data file (".opd") per unit and day in the unit's
// folder of the data folder, and optionally a text file (".csv") per unit and day in the
// text-file folder. During a day every store rewrites the day's file with all readings since
// the last midnight store; the midnight store is the day's last write, and the next day's file
// starts after it. Day files are reopened for one unit over a range of days with OpenStored.
//
// Every file is replaced atomically, so a failed write leaves the previous file as it was. A
// failed data-file write is shown once when a unit's writes start failing (not again at every
// store while they go on failing) and remembered in lastWriteFailure(); the text file does the
// same with its own message.
class StoredData final : public DayStore {
 public:
  static constexpr int kUnitCount = 201;  // identifiers 0 .. 200
  static constexpr std::size_t kOpenedSlots = 10;
  static constexpr std::int32_t kNothingStored = -1;

  static constexpr const char* kFolderMessage = "Cannot access or create the Save directory.";
  static constexpr const char* kTextFileMessage = "Unable to save grid list";
  // For the caller of OpenStored when it gives no group.
  static constexpr const char* kNoDataMessage = "There was no data to load.";

  StoredData(DataSetList& data, settings::CSettings& settings, platform::Clock& clock,
             platform::Prompt& prompt, storage::FileSystem& files = storage::FileSystem::Posix(),
             FolderAccess& folders = FolderAccess::Real());

  // Writes today's files of the group: the data file in the unit folder (or the unit's backup
  // folder), the text file when text files are saved. Only readings after the unit's last
  // midnight store are written; a midnight store moves that mark to the first channel's last
  // reading once its file is written. False when a folder cannot be made, the group came from
  // the Open command or is not a group, or the data file cannot be written; true when data files
  // are not saved (the text file's outcome is told by its message).
  bool StoreGroup(std::uint32_t groupId, bool midnight, bool toBackup) override;

  // DayStore: every group in the list; failures are shown once per call.
  void StoreAll(bool midnight) override;
  void StoreToBackup(std::uint32_t groupId) override;
  // Sets the group's source path to today's day file and reads that file; when it holds a group
  // that starts before this one, the group and its channels take its start time and each channel
  // (in order) the stored channel's readings. False when the unit folder cannot be made or the
  // file cannot be read; the unit's last-stored position then goes back to -1.
  bool ContinueToday(storage::DataSetRecord& group,
                     const std::vector<storage::DataSetRecord*>& channels) override;

  // Opens the unit's day files from `from` to `to` (their dates; the same date opens one day)
  // into the list: the first readable file makes the group, each later one appends its readings,
  // shifted by its start's distance from the group's start in whole intervals. Clears nothing;
  // the caller clears the document first. Returns the group's id, 0 when no file gave a group.
  // The group is kept in the opened-file slots, so it is never stored.
  //
  // A later file joins only when it holds a group whose interval is not 0; its channel j goes
  // to the group's channel j, and channels beyond the group's are left out. The channels'
  // minimum and maximum widen to the later file's.
  //
  // progress is told before each day; when it answers false the group opened so far is taken
  // out of the list again and 0 is returned.
  std::uint32_t OpenStored(int unit, const analysis::DateTime& from, const analysis::DateTime& to,
                           bool fromBackup, const platform::ProgressCallback& progress = {});

  // The units 1 .. 200 that have a folder in the data folder (or its backup folder), ascending.
  [[nodiscard]] std::vector<int> ListUnits(bool fromBackup) const;

  // Groups from an opened file (also those the document loads itself): never stored. False when
  // every slot is taken.
  bool AddOpenedGroup(std::uint32_t groupId);
  [[nodiscard]] bool IsOpenedGroup(std::uint32_t groupId) const;
  // Empties the group's slot (its group left the list); later slots move up.
  void ForgetOpenedGroup(std::uint32_t groupId);
  [[nodiscard]] const std::array<std::uint32_t, kOpenedSlots>& openedSlots() const {
    return opened_;
  }
  // The list's part of clearing the document: each slot's group is removed from the list and
  // the slot emptied, up to the first empty slot.
  void ClearOpenedGroups();

  // Per unit identifier, the position of the last reading a midnight store wrote; -1 none.
  [[nodiscard]] const std::array<std::int32_t, kUnitCount>& lastStored() const {
    return lastStored_;
  }
  void SetLastStored(int unit, std::int32_t position);

  void SetTextFileFormat(TextFileFormat format) { textFormat_ = std::move(format); }
  [[nodiscard]] const TextFileFormat& textFileFormat() const { return textFormat_; }

  // The reason of the last failed data-file write; ok when none failed yet.
  [[nodiscard]] const platform::Status& lastWriteFailure() const { return lastFailure_; }

  // Where things go, from the settings' folders.
  [[nodiscard]] std::string UnitDataFolder(int unit, bool backup) const;
  [[nodiscard]] std::string UnitTextFolder(int unit) const;
  // "23-Apr-07" + extension for the clock's today.
  [[nodiscard]] std::string TodayFileName(std::string_view extension) const;

 private:
  // What one call should show once it is done.
  struct Report {
    bool folderFailed = false;
    bool textFailed = false;
    std::vector<int> failedUnits;  // data-file writes that started failing
    platform::Status firstFailure;
  };

  // A file staged for the store's batch and what its outcome changes.
  struct Staged {
    int unit = 0;
    bool text = false;                         // the unit's text file rather than its data file
    std::size_t index = 0;                     // in the batch
    std::optional<std::int32_t> midnightMark;  // the last-stored position once written
    platform::Status failure;                  // the bytes could not even be made
  };

  // Stages the group's files; false when nothing could be staged (no folder, an opened group).
  bool Stage(storage::DataSetRecord& group, bool midnight, bool toBackup, Report& report,
             storage::AtomicBatch& batch, std::vector<Staged>& staged);
  void StageTextFile(int unit, std::span<const storage::DataSetRecord* const> channels,
                     Report& report, storage::AtomicBatch& batch, std::vector<Staged>& staged);
  // Takes the batch's outcome into the failure flags and last-stored marks; false when a data
  // file was not written.
  bool Finish(const std::vector<platform::Status>& written, const std::vector<Staged>& staged,
              Report& report);
  bool MakeFolders(const std::vector<std::string>& folders);
  void Show(const Report& report);
  bool JoinLater(storage::DataSetRecord& group, const std::string& path);
  [[nodiscard]] static std::size_t Slot(int unit);

  DataSetList& data_;
  settings::CSettings& settings_;
  platform::Clock& clock_;
  platform::Prompt& prompt_;
  storage::FileSystem& files_;
  FolderAccess& folders_;
  TextFileFormat textFormat_;
  std::array<std::int32_t, kUnitCount> lastStored_{};
  std::array<std::uint32_t, kOpenedSlots> opened_{};
  std::array<bool, kUnitCount> dataFailing_{};
  std::array<bool, kUnitCount> textFailing_{};
  platform::Status lastFailure_;
};

}  // namespace orv::doc
