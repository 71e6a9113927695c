/*
 * Holds the program settings. The constructor fills in defaults relative to the program folder,
 * and the settings file lives in that same folder. Load reads the file, where a missing file keeps
 * the defaults, and then takes the mail password from the keyring unless a password is still
 * waiting to be moved there. Save stores the password in the keyring first when it changed or is
 * pending, and then writes the file atomically. FromBytes checks the header and version before
 * ReadFields. It also keeps factory humidity entries keyed by serial number, together with the
 * index of the last one looked up.
 */
#include "settings/Settings.h"

#include <charconv>

#include "storage/ArchiveReader.h"
#include "storage/ArchiveWriter.h"
#include "storage/Cp1252.h"
#include "storage/FileIo.h"

namespace orv::settings {
using namespace orv::storage;
namespace {

std::string WithTrailingSlash(const std::string& folder) {
  // An empty folder stays empty, so the settings path is the bare file name.
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

// The number at the start of text ("2.4"); 0 when there is none.
double LeadingNumber(const std::string& text) {
  // Skips leading spaces. "2.4abc" gives 2.4, and text without a leading number gives 0.
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0.0;
  double value = 0.0;
  const char* first = text.data() + start;
  const auto result = std::from_chars(first, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

// A header for a message: a short, printable part of what the file began with.
std::string Quoted(const std::string& header) {
  // Control characters become '?', so a binary header cannot break the message.
  std::string shown = Cp1252ToUtf8(header.substr(0, 32));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return "\"" + shown + "\"";
}

}  // namespace

CSettings::CSettings(const std::string& programFolder, const sensors::SensorCatalogue& catalogue,
                     const analysis::DateTime& now)
    : catalogue(catalogue),
      programFolder_(WithTrailingSlash(programFolder)),
      path_(programFolder_ + kFileName) {
  for (std::size_t k = 0; k < lineFormats.size(); ++k) {
    lineFormats[k].lineColour = kDefaultPlotColours[k];
  }
  extraLineFormat = LineFormat{0, 0, 0, 0, 0, 0, 0};
  timeOfDayFrom = analysis::DateTime::FromFields(1980, 1, 1, 12, 0, 0);
  timeOfDayTo = analysis::DateTime::FromFields(1980, 1, 1, 14, 0, 1);
  dailyDownloadFolder = programFolder_ + "Daily Download/";
  mapPicture = programFolder_ + "Image.jpg";
  dataFolder = programFolder_ + "Orvantis Data/";
  textFileFolder = programFolder_ + "Orvantis Data/";
  // Every cradle starts active.
  activeCradles.fill(1);
  savedSetup.timerStart = now;
}

platform::Status CSettings::Load() {
  FileReadResult file = ReadWholeFile(path_);
  platform::Status status;
  // A missing file is not an error, and the defaults stay.
  if (!file.missing) {
    if (!file.status.ok()) {
      status = file.status;
    } else if (auto st = FromBytes(file.bytes); !st.ok()) {
      status = platform::Status::Error(st.message(), path_);
    }
  }
  // A file without a password (the usual case once it has been moved) takes it from the keyring.
  if (!passwordPendingMove_ && secrets_ != nullptr && secrets_->Available()) {
    std::string password;
    // storedPassword_ records what the keyring holds, so Save can tell whether the password
    // changed.
    if (auto st = secrets_->Get(kMailPasswordKey, password); st.ok()) {
      mail.password = password;
      storedPassword_ = password;
      storedPasswordKnown_ = true;
    } else if (status.ok()) {
      status = platform::Status::Error(
          "the mail password cannot be read from the keyring: " + st.message(), st.context());
    }
  }
  return status;
}

platform::Status CSettings::FromBytes(std::span<const std::uint8_t> bytes) {
  ArchiveReader r(bytes);
  const std::string header = r.ReadTextBytes();
  if (r.failed()) return platform::Status::Error(kCrashPrefix + r.error());
  // "Settings v.2.4": the version is what follows the first 11 characters.
  if (header.size() < 12 || header.compare(0, 8, "Settings") != 0) {
    return platform::Status::Error("not a settings file: it begins with " + Quoted(header));
  }
  // For example, "Settings v.2.4" gives substr(11) = "2.4", so the version is 2.4.
  const double version = LeadingNumber(header.substr(11));
  // This rejects NaN as well as zero and negative versions.
  if (!(version > 0.0)) {
    return platform::Status::Error("unknown settings file version in " + Quoted(header));
  }
  // fileVersion_ is set before the fields are read, even if reading them then fails.
  fileVersion_ = version;
  ReadFields(r, version);
  if (r.failed()) return platform::Status::Error(kCrashPrefix + r.error());
  return {};
}

std::vector<std::uint8_t> CSettings::ToBytes() const {
  ArchiveWriter w;
  WriteFields(w);
  return w.TakeBytes();
}

platform::Status CSettings::Save(FileSystem& fs) {
  // The keyring first: once the file is written without the password, the keyring is where
  // it must be.
  platform::Status secretStatus;
  const bool changed =
      storedPasswordKnown_ ? storedPassword_ != mail.password : !mail.password.empty();
  if (secrets_ != nullptr && secrets_->Available() && (passwordPendingMove_ || changed)) {
    if (auto st = secrets_->Set(kMailPasswordKey, mail.password); st.ok()) {
      storedPassword_ = mail.password;
      storedPasswordKnown_ = true;
      passwordPendingMove_ = false;
    } else {
      secretStatus = platform::Status::Error(
          "the mail password cannot be stored in the keyring: " + st.message(), st.context());
    }
  }

  ArchiveWriter w;
  WriteFields(w);
  // A writer failure returns before the file is touched.
  if (!w.ok()) return platform::Status::Error(kCrashPrefix + w.status().message(), path_);
  if (auto st = WriteFileAtomically(path_, w.bytes(), fs); !st.ok()) {
    return platform::Status::Error("the settings cannot be saved: " + st.message(), path_);
  }
  // The file was saved, but a keyring failure is still passed back.
  return secretStatus;
}

void CSettings::ApplyStartupLayout() {
  viewLayoutState1 = 0;
  viewLayoutState2 = 3;
  viewLayoutState3 = 2;
  metersLayoutState = 3;
  multiGraphLayoutState = 0;
  cradleMapLayoutState = 0;
}

const FactoryHumidityEntry* CSettings::LookUpFactoryHumidity(std::uint32_t serialNumber) {
  for (std::size_t i = 0; i < factoryHumidity.size(); ++i) {
    if (factoryHumidity[i].serialNumber == serialNumber) {
      // The index is remembered for CurrentFactoryHumidity. A miss keeps the previous index.
      currentFactoryHumidity_ = static_cast<std::ptrdiff_t>(i);
      return &factoryHumidity[i];
    }
  }
  return nullptr;
}

const FactoryHumidityEntry* CSettings::CurrentFactoryHumidity() const {
  // An index that is negative or beyond the list's end gives null instead.
  if (currentFactoryHumidity_ < 0 ||
      static_cast<std::size_t>(currentFactoryHumidity_) >= factoryHumidity.size()) {
    return nullptr;
  }
  return &factoryHumidity[static_cast<std::size_t>(currentFactoryHumidity_)];
}

bool CSettings::AddFactoryHumidity(const FactoryHumidityEntry& entry) {
  for (const FactoryHumidityEntry& e : factoryHumidity) {
    // Serial numbers stay unique: a duplicate is rejected and nothing is added.
    if (e.serialNumber == entry.serialNumber) return false;
  }
  factoryHumidity.push_back(entry);
  return true;
}

}  // namespace orv::settings
