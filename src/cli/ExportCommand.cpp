/*
 * Implements the `export` command. It parses the arguments into Options, reads the named file
 * whole, checks its data-file header and loads it into DataFileContents. It then hands every
 * non-group record to doc::BuildExportTable with the chosen separator, temperature scale and date
 * order. The table goes either to stdout through a writing callback or to a file through
 * WriteExportFile. The ExportFault of that result picks the exit status.
 */
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommand.h"
#include "doc/ExportColumns.h"
#include "sensors/SensorCatalogue.h"
#include "storage/ExportFile.h"
#include "storage/FileIo.h"
#include "storage/OrvantisFile.h"

namespace orv::cli {
namespace {

void PrintHelp(std::FILE* out) {
  std::fprintf(out,
               "usage: orvantis-cli export FILE [-o OUT] [--fahrenheit] [--separator SEP]\n"
               "                           [--date-order N]\n"
               "\n"
               "Writes every channel of a data file (.ovd, .opj) or stored day file (.opd) as the\n"
               "program's spreadsheet export: one column per channel, one line per reading, the\n"
               "alarm marks and the alarm-levels section. Numbers always use \".\".\n"
               "\n"
               "  -o OUT           write to OUT (replaced only once complete) instead of stdout\n"
               "  --fahrenheit     temperatures in degrees Fahrenheit (default Celsius)\n"
               "  --separator SEP  field separator (default \",\")\n"
               "  --date-order N   0 dd-mm-yy, 1 mm-dd-yy, 2 dd-mmm-yy (default), 3 mmm-dd-yy\n"
               "\n"
               "Exit status: 0 when written, 1 when the file cannot be read, holds no readings or\n"
               "the output cannot be written, 2 for a usage error.\n");
}

// Usage errors print the message and the full help on stderr and give exit status 2. Fail below
// prints only the message and gives 1.
int Usage(const std::string& message) {
  std::fprintf(stderr, "orvantis-cli export: %s\n", message.c_str());
  PrintHelp(stderr);
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "orvantis-cli export: %s\n", message.c_str());
  return 1;
}

// The defaults are a comma separator, Celsius, and date order 2, which the help calls dd-mmm-yy.
// An empty out means standard output.
struct Options {
  std::string file;
  std::string out;
  bool fahrenheit = false;
  std::string separator = ",";
  int dateOrder = 2;
};

// Fills options; an error text for a usage error, "-" after --help.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
  // An option that takes a value consumes the next argument with ++i whatever it looks like. So
  // "-o --fahrenheit" names an output file "--fahrenheit".
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // Help wins only over arguments not yet checked: an earlier bad argument has already returned
    // its error.
    if (a == "--help" || a == "-h") return "-";
    if (a == "-o" || a == "--output") {
      if (!hasValue || args[i + 1].empty()) return a + " needs a file name";
      options.out = args[++i];
    } else if (a == "--fahrenheit") {
      options.fahrenheit = true;
    } else if (a == "--separator") {
      if (!hasValue || args[i + 1].empty()) return "--separator needs a text";
      options.separator = args[++i];
      if (options.separator.find_first_of("\r\n") != std::string::npos) {
        return "the separator cannot hold a line break";
      }
    } else if (a == "--date-order") {
      // A missing value leaves v empty, which fails the size test. "3" gives 3, while "12" and "x"
      // are rejected.
      const std::string v = hasValue ? args[++i] : std::string();
      if (v.size() != 1 || v[0] < '0' || v[0] > '3') return "--date-order needs 0, 1, 2 or 3";
      options.dateOrder = v[0] - '0';
    } else if (!a.empty() && a[0] == '-') {
      return "unknown option " + a;
    } else if (options.file.empty()) {
      options.file = a;
    } else {
      return "one file at a time";
    }
  }
  if (options.file.empty()) return "no file named";
  return {};
}

int RunExport(const std::vector<std::string>& args) {
  Options options;
  // "-" marks a help request, any other non-empty text is a usage error, and an empty text means
  // the options are complete.
  if (const std::string error = ParseOptions(args, options); !error.empty()) {
    if (error == "-") {
      PrintHelp(stdout);
      return 0;
    }
    return Usage(error);
  }

  const storage::FileReadResult file = storage::ReadWholeFile(options.file);
  if (!file.status.ok()) return Fail(file.status.ToString());
  // The header test comes before Read so that any other file gets the short "not a data file"
  // message.
  if (!storage::COrvantisFile::HasDataFileHeader(file.bytes)) {
    return Fail(options.file + ": not a data file");
  }
  storage::DataFileContents contents;
  const storage::DataFileStatus loaded =
      storage::COrvantisFile::Read(file.bytes, options.file, contents);
  if (!loaded.ok()) {
    // A refusal's message is the program's own; the rest say what failed and where.
    return Fail(loaded.IsRefusal() ? options.file + ": " + loaded.status.message()
                                   : loaded.status.ToString());
  }
  // The pointers point into contents.records, which is not changed again before the table is
  // built.
  std::vector<const storage::DataSetRecord*> channels;
  for (const storage::DataSetRecord& r : contents.records) {
    if (!r.IsGroup()) channels.push_back(&r);
  }

  doc::ExportFormat format;
  format.separator = options.separator;
  format.celsius = !options.fahrenheit;
  format.dateOrder = options.dateOrder;
  format.catalogue = sensors::BuildSensorCatalogue(6);
  const storage::ExportTable table = doc::BuildExportTable(channels, format);

  storage::ExportResult result;
  if (options.out.empty()) {
    // Each piece goes straight to stdout. A short fwrite becomes an error Status that is handed
    // back to WriteExportLines.
    result = storage::WriteExportLines(table, [](std::string_view piece) {
      if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) {
        return platform::Status::Error("cannot write to the standard output");
      }
      return platform::Status();
    });
    // Buffered output can still fail at the flush, so a successful write is confirmed by fflush
    // before exit 0.
    if (result.ok() && std::fflush(stdout) != 0) {
      return Fail("cannot write to the standard output");
    }
  } else {
    result = storage::WriteExportFile(table, options.out);
  }
  switch (result.fault) {
    case storage::ExportFault::kNone:
      return 0;
    case storage::ExportFault::kNoSamples:
      return Fail(options.file + ": no channel holds readings, nothing written");
    case storage::ExportFault::kNotOpened:
    case storage::ExportFault::kWriteFailed:
    case storage::ExportFault::kCancelled:  // never asked for here
      return Fail(result.status.ToString());
  }
  // Reached only for a fault value the switch does not list.
  return 1;
}

const CommandRegistration kExport{
    {"export", "FILE [-o OUT] [--fahrenheit] [--separator SEP] [--date-order N]",
     "write the channels of a data file (.ovd, .opj, .opd) as the spreadsheet export text",
     &RunExport}};

}  // namespace
}  // namespace orv::cli
