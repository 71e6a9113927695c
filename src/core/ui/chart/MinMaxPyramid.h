#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace orv::ui {

// The smallest and largest value of every block of 8 samples, of every block of 8 such blocks,
// and so on upwards, so that the extremes of any index range cost a few dozen reads however
// long the range is. Only complete blocks are kept: appending samples adds the blocks they
// complete and never touches the others, so a growing plot is extended, not rebuilt.
//
// The pyramid does not own the samples; every call gets the whole sequence it summarises.
class MinMaxPyramid {
 public:
  static constexpr std::size_t kFanOut = 8;

  struct Node {
    float min = 0.0F;
    float max = 0.0F;
    friend bool operator==(const Node&, const Node&) = default;
  };

  // Forgets every block.
  void Clear();
  // Adds the blocks that `values` completes beyond those already summarised. `values` must begin
  // with the samples of earlier calls.
  void Extend(std::span<const float> values);
  // The number of leading samples the complete blocks cover.
  [[nodiscard]] std::size_t covered() const;

  // The smallest and largest of values[first, last); `values` must be the sequence last given to
  // Extend. An empty range gives (+inf, -inf).
  [[nodiscard]] std::pair<float, float> MinMax(std::span<const float> values, std::size_t first,
                                               std::size_t last) const;

  friend bool operator==(const MinMaxPyramid&, const MinMaxPyramid&) = default;

 private:
  // levels_[0] summarises blocks of kFanOut samples, levels_[k] blocks of kFanOut nodes of
  // levels_[k - 1].
  std::vector<std::vector<Node>> levels_;
};

}  // namespace orv::ui
