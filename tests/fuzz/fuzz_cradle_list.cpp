// Arbitrary text through the cradle list parser. A refused text must leave the flags alone; an
// accepted one must give 0/1 flags with flag 0 clear, and the list written from them must read
// back to the same flags.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/CradleList.h"

namespace {

using orv::ui::CradleFlags;

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CradleFlags before;
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::int32_t>(i % 5) - 2;
  CradleFlags flags = before;
  if (!orv::ui::ParseCradleList(text, flags)) {
    Require(flags == before);
    return 0;
  }
  Require(flags[0] == 0);
  Require(std::all_of(flags.begin(), flags.end(), [](std::int32_t f) { return f == 0 || f == 1; }));
  Require(std::find(flags.begin(), flags.end(), 1) != flags.end());

  const std::string written = orv::ui::FormatCradleList(flags);
  CradleFlags back = before;
  Require(orv::ui::ParseCradleList(written, back));
  Require(back == flags);
  Require(orv::ui::FormatCradleList(back) == written);
  return 0;
}
