/*
 * Keeps the newest bytes when a batch does not fit. Append first cuts an oversized batch down to
 * its last kCapacity bytes. It then moves the read index past as many of the oldest unread bytes
 * as needed to make room. Finally it copies the batch in, in at most two pieces around the end of
 * the array.
 */
#include "link/ReceiveRing.h"

#include <algorithm>
#include <cstring>

namespace orv::link {

int ReceiveRing::Append(const std::uint8_t* bytes, int count) {
  if (count <= 0) return 0;
  int dropped = 0;
  if (count > kCapacity) {
    // Only the newest kCapacity bytes can be kept at all.
    dropped += count - kCapacity;
    bytes += count - kCapacity;
    count = kCapacity;
  }
  const int overflow = count - FreeSpace();
  if (overflow > 0) {
    // Example: Size 19990 and count 30 give overflow 20. The reader skips its 20 oldest bytes, so
    // Peek(0) and Pop continue at the oldest byte that is left.
    readIndex_ = (readIndex_ + overflow) % kCapacity;
    size_ -= overflow;
    dropped += overflow;
  }
  int left = count;
  while (left > 0) {
    // A chunk stops at the array's end, so a batch that wraps is copied in two passes.
    const int chunk = std::min(left, kCapacity - writeIndex_);
    std::memcpy(data_.data() + writeIndex_, bytes, static_cast<std::size_t>(chunk));
    bytes += chunk;
    left -= chunk;
    writeIndex_ = (writeIndex_ + chunk) % kCapacity;
  }
  size_ += count;
  return dropped;
}

void ReceiveRing::Reset() {
  readIndex_ = 0;
  writeIndex_ = 0;
  size_ = 0;
}

}  // namespace orv::link
