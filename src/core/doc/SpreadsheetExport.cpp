/*
 * Turns a list of data-set ids into a spreadsheet text file and opens it on the desktop.
 * ExportToExcel first filters the ids down to channels and then picks a free tmp~N.csv through
 * FreeExportPath. WriteExportFile builds the table with the current separator, hands it to the
 * storage writer and turns each fault into a message or silence. separator_ is set in the
 * constructor and again by RefreshSeparator, and each export uses whatever it holds at that
 * moment.
 */
#include "doc/SpreadsheetExport.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "doc/ExportColumns.h"
#include "storage/ExportFile.h"

namespace orv::doc {
namespace {

constexpr const char* kDefaultSeparator = ",";

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

// Reading the separator here means an export works even if RefreshSeparator is never called.
SpreadsheetExport::SpreadsheetExport(const Ports& ports) : p_(ports) { RefreshSeparator(); }

void SpreadsheetExport::RefreshSeparator() {
  if (p_.settings.ignoreRegionalSettings != 0) {
    separator_ = kDefaultSeparator;
    return;
  }
  std::string regional = p_.locale.ListSeparator();
  while (!regional.empty() && regional.back() == ' ') regional.pop_back();
  separator_ = regional.empty() ? kDefaultSeparator : regional;
}

std::vector<const storage::DataSetRecord*> SpreadsheetExport::Channels(
    std::span<const std::uint32_t> ids) const {
  std::vector<const storage::DataSetRecord*> channels;
  for (const std::uint32_t id : ids) {
    const storage::DataSetRecord* record = p_.data.FindRecord(id);
    // Unknown ids give null and group records are skipped. A list naming only groups therefore
    // yields no channels.
    if (record != nullptr && !record->IsGroup()) channels.push_back(record);
  }
  return channels;
}

std::string SpreadsheetExport::FreeExportPath() const {
  const std::string& folder = p_.settings.programFolder();
  for (int n = 0; n < kTempFileCount; ++n) {
    const std::string name = "tmp~" + std::to_string(n) + ".csv";
    const std::string path = folder + name;
    // A file held open by an office suite is skipped by its lock file. For example, when
    // ".~lock.tmp~3.csv#" exists, tmp~3.csv is passed over and tmp~4.csv is tried next.
    if (Exists(folder + ".~lock." + name + "#")) continue;
    // A file that does not exist yet counts as free. An existing file counts as free only if it
    // can be written to.
    if (Exists(path) && ::access(path.c_str(), W_OK) != 0) continue;
    return path;
  }
  return {};
}

std::string SpreadsheetExport::ExportToExcel(std::span<const std::uint32_t> columnIds,
                                             const platform::ProgressCallback& progress) {
  // Checking before a path is chosen means no file name is taken and nothing is written when there
  // is nothing to export.
  if (Channels(columnIds).empty()) {
    (void)p_.prompt.ShowMessage(kNoDataMessage, platform::MessageType::kOk);
    return {};
  }
  const std::string path = FreeExportPath();
  if (path.empty()) return {};
  return WriteExportFile(columnIds, path, progress) ? path : std::string();
}

bool SpreadsheetExport::WriteExportFile(std::span<const std::uint32_t> columnIds,
                                        const std::string& path,
                                        const platform::ProgressCallback& progress) {
  const std::vector<const storage::DataSetRecord*> channels = Channels(columnIds);
  storage::ExportTable table =
      BuildExportTable(channels, ExportFormatFrom(p_.settings, &p_.userSensors, separator_));
  // The table points into the document's arrays, which may grow or go while progress runs.
  std::vector<std::vector<float>> copies;
  if (progress) {
    // One vector per column plus one for the positions, reserved up front so that emplace_back
    // never reallocates. A reallocation would move the copies the table has already been pointed
    // at.
    copies.reserve(table.columns.size() + 1);
    table.positions = copies.emplace_back(table.positions.begin(), table.positions.end());
    for (storage::ExportColumn& column : table.columns) {
      column.values = copies.emplace_back(column.values.begin(), column.values.end());
    }
  }
  const storage::ExportResult written = storage::WriteExportFile(table, path, p_.files, progress);
  // Only kNone goes on to open the file. Each other fault returns false, and only kNotOpened and
  // kWriteFailed show a message.
  switch (written.fault) {
    case storage::ExportFault::kNone:
      break;
    case storage::ExportFault::kNoSamples:
    case storage::ExportFault::kCancelled:
      return false;
    case storage::ExportFault::kNotOpened:
      (void)p_.prompt.ShowMessage(written.status.ToString(), platform::MessageType::kOk);
      return false;
    case storage::ExportFault::kWriteFailed:
      (void)p_.prompt.ShowMessage(kWriteFailedMessage, platform::MessageType::kOk);
      return false;
  }
  (void)p_.launcher.OpenWithAssociatedProgram(path);
  return true;
}

}  // namespace orv::doc
