/*
 * Picks the per-user program folder from the --home option and the environment in a fixed order,
 * makes relative choices absolute against the current folder, and creates it on demand; Resolve's
 * result always passes through WithTrailingSlash.
 */
#include "platform/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace orv::platform {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable becomes empty, which Resolve treats as not set.
  return value != nullptr ? value : "";
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string MakeAbsolute(const std::string& path, const std::string& current) {
  // With no current folder known, a relative path is kept as given.
  if (IsAbsolute(path) || current.empty()) return path;
  return ProgramFolder::WithTrailingSlash(current) + path;
}

}  // namespace

ProgramFolderSources ProgramFolder::FromEnvironment(const std::string& homeOption) {
  ProgramFolderSources s;
  s.homeOption = homeOption;
  s.orvantisHome = Env("ORVANTIS_HOME");
  s.xdgDataHome = Env("XDG_DATA_HOME");
  s.userHome = Env("HOME");
  std::error_code ec;
  const auto cwd = std::filesystem::current_path(ec);
  if (!ec) s.currentFolder = cwd.string();
  return s;
}

Status ProgramFolder::Resolve(const ProgramFolderSources& sources, std::string& folder) {
  std::string chosen;
  if (!sources.homeOption.empty()) {
    chosen = MakeAbsolute(sources.homeOption, sources.currentFolder);
  } else if (!sources.orvantisHome.empty()) {
    chosen = MakeAbsolute(sources.orvantisHome, sources.currentFolder);
  } else if (IsAbsolute(sources.xdgDataHome)) {
    chosen = WithTrailingSlash(sources.xdgDataHome) + "orvantis-plus";
  } else if (IsAbsolute(sources.userHome)) {
    chosen = WithTrailingSlash(sources.userHome) + ".local/share/orvantis-plus";
  } else {
    return Status::Error("no program folder: give --home DIR or set ORVANTIS_HOME or HOME",
                         "program folder");
  }
  folder = WithTrailingSlash(chosen);
  return {};
}

Status ProgramFolder::Ensure(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Status::Error(ec.message(), "Cannot create the program folder " + folder);
  // Confirms that what exists at the path is a folder; an error from the check also counts as not
  // a folder.
  if (!std::filesystem::is_directory(folder, ec)) {
    return Status::Error("not a folder", "program folder " + folder);
  }
  return {};
}

std::string ProgramFolder::WithTrailingSlash(const std::string& folder) {
  std::string out = folder;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  if (out != "/") out += '/';
  return out;
}

}  // namespace orv::platform
