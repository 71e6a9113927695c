// Arbitrary bytes through the archive reader: each step reads an 8-bit selector from the input
// and then the field it names from the bytes that follow. The reader must never crash, never
// return more than the input holds, and stop reading for good after its first failure. The
// Windows-1252 codec gets the same bytes as UTF-8 and as code-page text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "storage/ArchiveReader.h"
#include "storage/ArchiveWriter.h"
#include "storage/Cp1252.h"

namespace {

using orv::storage::ArchiveReader;
using orv::storage::ArchiveWriter;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckCodec(std::string_view bytes) {
  namespace s = orv::storage;
  // Any byte string is code-page text that comes back unchanged.
  Check(s::Utf8ToCp1252(s::Cp1252ToUtf8(bytes)) == bytes);
  // Any byte string taken as UTF-8 encodes to one byte per character or malformed sequence.
  const std::string encoded = s::Utf8ToCp1252(bytes);
  Check(encoded.size() == s::Cp1252Length(bytes));
  Check(encoded.size() <= bytes.size());
  const std::size_t limit = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]) % 40;
  const std::string cut = s::CutToCp1252Length(bytes, limit);
  Check(s::Cp1252Length(cut) <= limit);
  Check(s::Utf8ToCp1252(cut) == encoded.substr(0, s::Cp1252Length(cut)));
  Check(s::Utf8ToCp1252Fixed(bytes, limit).size() == limit);
}

// Writes back a text and an array that were read and checks they read the same again.
void CheckRewrite(const std::string& textBytes, const std::vector<float>& values) {
  ArchiveWriter w;
  w.WriteTextBytes(textBytes);
  w.WriteFloatArray(values);
  ArchiveReader r(w.bytes());
  Check(r.ReadTextBytes() == textBytes);
  const std::vector<float> again = r.ReadFloatArray();
  Check(again.size() == values.size());
  Check(values.empty() || std::memcmp(again.data(), values.data(), values.size() * 4) == 0);
  Check(r.ok() && r.AtEnd());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  CheckCodec(std::string_view(reinterpret_cast<const char*>(data), size));

  ArchiveReader r(input);
  std::string lastText;
  std::vector<float> lastArray;
  while (r.ok() && !r.AtEnd()) {
    const std::size_t before = r.offset();
    switch (r.ReadU8() % 12) {
      case 0:
        (void)r.ReadU16();
        break;
      case 1:
        (void)r.ReadI32();
        break;
      case 2:
        (void)r.ReadU64();
        break;
      case 3:
        (void)r.ReadDouble();
        break;
      case 4:
        (void)r.ReadBool32();
        break;
      case 5: {
        const std::string text = r.ReadText();
        Check(text.size() <= 3 * size);  // each code-page byte is at most three UTF-8 bytes
        break;
      }
      case 6:
        lastText = r.ReadTextBytes();
        Check(lastText.size() <= size);
        break;
      case 7:
        (void)r.ReadCount();
        break;
      case 8:
        (void)r.ReadDateTime();
        break;
      case 9:
        lastArray = r.ReadFloatArray();
        Check(lastArray.size() * 4 <= size);
        break;
      case 10:
        Check(r.ReadDoubleArrayAsFloats().size() * 8 <= size);
        break;
      default: {
        std::uint16_t field = 0xBEEF;
        if (!r.Read(field)) Check(field == 0xBEEF);
        break;
      }
    }
    Check(r.offset() <= size);
    Check(r.offset() >= before);
    Check(r.offset() + r.Remaining() == size);
  }
  if (r.failed()) {
    // Sticky: nothing more is read and the first message stays.
    const std::string error = r.error();
    const std::size_t at = r.offset();
    Check(!error.empty());
    Check(r.ReadText().empty() && r.ReadFloatArray().empty() && r.ReadU32() == 0);
    Check(r.error() == error && r.offset() == at);
  }
  CheckRewrite(lastText, lastArray);
  return 0;
}
