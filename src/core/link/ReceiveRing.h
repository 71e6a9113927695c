#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orv::link {

// The link's receive buffer: bytes moved in by the 20 ms poll and taken out by
// the frame parser. It keeps a count beside the two indexes so that a full ring
// (20000 unread bytes) is told apart from an empty one.
class ReceiveRing {
 public:
  static constexpr int kCapacity = 20000;

  // Appends count bytes. When they do not fit, the oldest unread bytes make room
  // (the newest bytes matter most to a live link); returns how many were dropped.
  int Append(const std::uint8_t* bytes, int count);

  [[nodiscard]] int Size() const { return size_; }
  [[nodiscard]] int FreeSpace() const { return kCapacity - size_; }
  // The unread byte at offset (0 = next to be read); offset must be below Size().
  [[nodiscard]] std::uint8_t Peek(int offset) const {
    const int i = readIndex_ + offset;
    return data_[static_cast<std::size_t>(i >= kCapacity ? i - kCapacity : i)];
  }
  // Takes the next byte; the ring must not be empty.
  std::uint8_t Pop() {
    const std::uint8_t b = data_[static_cast<std::size_t>(readIndex_)];
    if (++readIndex_ == kCapacity) readIndex_ = 0;
    --size_;
    return b;
  }
  // Both indexes back to 0, nothing unread.
  void Reset();

  [[nodiscard]] int ReadIndex() const { return readIndex_; }
  [[nodiscard]] int WriteIndex() const { return writeIndex_; }

 private:
  std::array<std::uint8_t, kCapacity> data_{};
  int readIndex_ = 0;
  int writeIndex_ = 0;
  int size_ = 0;
};

}  // namespace orv::link
