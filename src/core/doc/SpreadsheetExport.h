#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "doc/DataSetList.h"
#include "platform/FileLauncher.h"
#include "platform/Locale.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"
#include "storage/FileSystem.h"

namespace orv::doc {

// "Export to Excel": the plotted data sets go into a text file for spreadsheets in the program
// folder, which the desktop then opens with its spreadsheet program. The list separator follows
// the user's locale unless the settings ask to ignore regional settings.
class SpreadsheetExport {
 public:
  struct Ports {
    const DataSetList& data;
    const settings::CSettings& settings;
    const sensors::CSensorsDefinition& userSensors;
    platform::Prompt& prompt;
    const platform::Locale& locale;
    platform::FileLauncher& launcher;
    storage::FileSystem& files;
  };

  static constexpr const char* kNoDataMessage = "No data available";
  static constexpr const char* kWriteFailedMessage = "Unable to save grid list";
  static constexpr int kTempFileCount = 100;

  // Reads the separator.
  explicit SpreadsheetExport(const Ports& ports);

  // At start and after "Export file settings": "," when regional settings are ignored, else
  // the locale's list separator without trailing blanks ("," when the locale gives none).
  void RefreshSeparator();
  [[nodiscard]] const std::string& separator() const { return separator_; }

  // Writes the channels (data-set ids, in plot order; unknown ids and groups are skipped) to
  // the first free "tmp~N.csv" of the program folder and opens it. Returns the path written,
  // empty when nothing was: no channel ("No data available"), no free file (silently), or a
  // failed write (shown), or a cancel through progress (silently).
  std::string ExportToExcel(std::span<const std::uint32_t> columnIds,
                            const platform::ProgressCallback& progress = {});

  // The export file of the channels at path, then opened with the desktop's program. False when
  // no channel has samples (nothing is written) or the file could not be written: a file that
  // cannot be created shows why, a failed write "Unable to save grid list", and any earlier
  // file at path stays as it was. A cancel through progress writes nothing and shows nothing;
  // with a progress callback the export works on copies of the readings, since the callback may
  // let online readings arrive or units go while it runs.
  bool WriteExportFile(std::span<const std::uint32_t> columnIds, const std::string& path,
                       const platform::ProgressCallback& progress = {});

  // The first of tmp~0.csv .. tmp~99.csv in the program folder that is not in use: a file an
  // office suite holds open has its lock file ".~lock.<name>#" beside it, and a file that cannot
  // be written to counts as in use too. Empty when all are.
  [[nodiscard]] std::string FreeExportPath() const;

 private:
  [[nodiscard]] std::vector<const storage::DataSetRecord*> Channels(
      std::span<const std::uint32_t> ids) const;

  Ports p_;
  std::string separator_ = ",";
};

}  // namespace orv::doc
