#include "ui/chart/MinMaxPyramid.h"

#include <algorithm>
#include <limits>

namespace orv::ui {

namespace {

template <typename T, typename Read>
MinMaxPyramid::Node Summarise(std::span<const T> items, Read read) {
  MinMaxPyramid::Node node{read(items[0]).first, read(items[0]).second};
  for (const T& item : items.subspan(1)) {
    const auto [low, high] = read(item);
    node.min = std::min(node.min, low);
    node.max = std::max(node.max, high);
  }
  return node;
}

std::pair<float, float> OfSample(float value) { return {value, value}; }
std::pair<float, float> OfNode(const MinMaxPyramid::Node& node) { return {node.min, node.max}; }

}  // namespace

void MinMaxPyramid::Clear() { levels_.clear(); }

std::size_t MinMaxPyramid::covered() const {
  return levels_.empty() ? 0 : levels_[0].size() * kFanOut;
}

void MinMaxPyramid::Extend(std::span<const float> values) {
  for (std::size_t start = covered(); start + kFanOut <= values.size(); start += kFanOut) {
    if (levels_.empty()) levels_.emplace_back();
    levels_[0].push_back(Summarise(values.subspan(start, kFanOut), OfSample));
    // A completed block may complete its parent, and so on upwards.
    for (std::size_t level = 0; levels_[level].size() % kFanOut == 0; ++level) {
      if (level + 1 == levels_.size()) levels_.emplace_back();
      const std::span<const Node> children(levels_[level].data() + levels_[level].size() - kFanOut,
                                           kFanOut);
      levels_[level + 1].push_back(Summarise(children, OfNode));
    }
  }
}

std::pair<float, float> MinMaxPyramid::MinMax(std::span<const float> values, std::size_t first,
                                              std::size_t last) const {
  float low = std::numeric_limits<float>::infinity();
  float high = -low;
  last = std::min(last, values.size());
  if (first >= last) return {low, high};
  auto take = [&](std::pair<float, float> range) {
    low = std::min(low, range.first);
    high = std::max(high, range.second);
  };
  // Ragged ends at each level are read one by one and the aligned middle moves up a level;
  // samples past the complete blocks are read one by one too. The top level holds fewer than
  // kFanOut nodes, so its ragged ends take whatever is left.
  const std::size_t coveredEnd = covered();
  while (first < last && (first % kFanOut != 0 || first >= coveredEnd))
    take(OfSample(values[first++]));
  while (first < last && (last % kFanOut != 0 || last > coveredEnd)) take(OfSample(values[--last]));
  first /= kFanOut;
  last /= kFanOut;
  for (const std::vector<Node>& nodes : levels_) {
    if (first >= last) break;
    while (first < last && first % kFanOut != 0) take(OfNode(nodes[first++]));
    while (first < last && last % kFanOut != 0) take(OfNode(nodes[--last]));
    first /= kFanOut;
    last /= kFanOut;
  }
  return {low, high};
}

}  // namespace orv::ui
