/*
 * Implements the "dump" subcommand. It reads one whole file and asks RecogniseDumpKind which
 * format the bytes hold. It then parses them with that format's loader and prints the result as
 * JSON on standard output. A bad argument list exits with code 2, and any read, parse or write
 * failure exits with code 1. The static kDump adds the command to Commands() when the program
 * starts, with no call from elsewhere.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "cli/CliCommand.h"
#include "cli/DumpJson.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "settings/SettingsJson.h"
#include "storage/FileIo.h"

namespace orv::cli {
namespace {

// Every runtime failure shares this prefix and exit code 1, which keeps it apart from the usage
// error's code 2.
int Fail(const std::string& message) {
  std::fprintf(stderr, "orvantis-cli dump: %s\n", message.c_str());
  return 1;
}

// Keeps the trailing slash, so "a/b/c.set" gives "a/b/" and a bare "c.set" gives an empty string;
// the settings object is built with this folder.
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int RunDump(const std::vector<std::string>& args) {
  // Exactly one argument is taken, and an empty one or one starting with '-' gets the usage line
  // instead of being read as a path.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    std::fprintf(stderr, "usage: orvantis-cli dump FILE\n");
    return 2;
  }
  const std::string& path = args[0];
  const storage::FileReadResult file = storage::ReadWholeFile(path);
  if (!file.status.ok()) return Fail(file.status.ToString());

  storage::JsonWriter json;
  switch (RecogniseDumpKind(file.bytes)) {
    case DumpKind::kSettings: {
      settings::CSettings settings(FolderOf(path), sensors::BuildSensorCatalogue(6),
                                   analysis::DateTime{});
      if (auto st = settings.FromBytes(file.bytes); !st.ok())
        return Fail(path + ": " + st.message());
      settings::WriteSettingsJson(settings, json);
      break;
    }
    case DumpKind::kCalibration: {
      sensors::CSensorCalibration store;
      store.SetPath(path);
      if (auto st = store.FromBytes(file.bytes); !st.ok()) return Fail(st.ToString());
      WriteCalibrationJson(store, json);
      break;
    }
    case DumpKind::kSensorDefinitions: {
      sensors::CSensorsDefinition definitions;
      definitions.SetPath(path);
      if (auto st = definitions.FromBytes(file.bytes); !st.ok()) return Fail(st.ToString());
      WriteSensorsDefinitionJson(definitions, json);
      break;
    }
    case DumpKind::kDataFile: {
      storage::DataFileContents contents;
      // A refused file's status holds the message the program shows for it.
      if (auto st = storage::COrvantisFile::Read(file.bytes, path, contents); !st.ok())
        return Fail(st.status.ToString());
      WriteDataFileJson(contents, json);
      break;
    }
    case DumpKind::kUnknown:
      return Fail(path +
                  ": not a settings file, calibration store, user-sensor definitions file or "
                  "data file");
  }
  std::fputs(json.text().c_str(), stdout);
  // The explicit flush turns a failed write of the buffered JSON into exit code 1 rather than a
  // reported success.
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the output");
}

const CommandRegistration kDump{
    {"dump", "FILE",
     "print a settings file, calibration store, user-sensor definitions file or data file "
     "(.ovd, .opj, .opd) as JSON",
     &RunDump}};

}  // namespace
}  // namespace orv::cli
