// Arbitrary bytes as a data file, read for the document and for the read list. A read either
// fails and hands out no record, or its records write as version 1.3 and read back the same:
// every stored field bit for bit, and (files of the oldest layout aside, whose channels keep
// their own start times) every record as a whole.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/OrvantisFile.h"

namespace {

using orv::storage::COrvantisFile;
using orv::storage::DataFileContents;
using orv::storage::DataSetRecord;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameArray(const orv::storage::FloatArray& a, const orv::storage::FloatArray& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->size() == b->size() &&
         (a->empty() || std::memcmp(a->data(), b->data(), a->size() * sizeof(float)) == 0);
}

// Equal records, floats compared by their bits so that a NaN equals itself.
bool SameRecord(DataSetRecord a, DataSetRecord b) {
  for (float DataSetRecord::*field :
       {&DataSetRecord::minimum, &DataSetRecord::maximum, &DataSetRecord::lowAlarm,
        &DataSetRecord::highAlarm, &DataSetRecord::batteryVoltage, &DataSetRecord::secondVoltage}) {
    if (std::bit_cast<std::uint32_t>(a.*field) != std::bit_cast<std::uint32_t>(b.*field)) {
      return false;
    }
    a.*field = b.*field = 0.0F;
  }
  if (!SameArray(a.positions, b.positions) || !SameArray(a.values, b.values)) return false;
  a.positions = b.positions = std::nullopt;
  a.values = b.values = std::nullopt;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const std::string path = "/fuzz/input.ovd";
  for (const auto target : {COrvantisFile::Target::kDocument, COrvantisFile::Target::kReadList}) {
    DataFileContents read;
    read.records.resize(1);  // a failed read must not leave this behind either
    const auto st = COrvantisFile::Read(input, path, read, target);
    if (!st.ok()) {
      Check(!st.status.ok() && read.records.empty());
      continue;
    }
    Check(st.status.ok());
    if (target == COrvantisFile::Target::kReadList) {
      Check(read.records.size() <= COrvantisFile::kMaxRecords);
    }

    std::vector<std::uint8_t> written;
    if (!COrvantisFile::Write(read.records, written).ok()) {
      Check(read.records.size() > COrvantisFile::kMaxRecords && written.empty());
      continue;
    }
    DataFileContents back;
    Check(COrvantisFile::Read(written, path, back, target).ok());
    Check(back.version == COrvantisFile::kVersion && back.kind == 0);
    Check(back.records.size() == read.records.size());
    std::vector<std::uint8_t> again;
    Check(COrvantisFile::Write(back.records, again).ok());
    Check(again == written);
    const bool oldestLayout = read.header == COrvantisFile::kLegacyHeader;
    for (std::size_t i = 0; i < read.records.size(); ++i) {
      Check(back.records[i].IsGroup() == read.records[i].IsGroup());
      Check(oldestLayout || SameRecord(back.records[i], read.records[i]));
    }
  }
  return 0;
}
