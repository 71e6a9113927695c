/*
 * Keeps the map's markers as fractional x and y coordinates in two vectors owned by the caller and
 * edited in place, and converts them to pixel squares for a given picture size. The constructor
 * trims both vectors to one length of at most 200, so index i always addresses both. Add, Remove
 * and Drop change the vectors only while unlocked. Hit testing, tip and pop-up placement and the
 * state-to-colour mapping depend only on their arguments and the stored fractions.
 */
#include "ui/CradleMapModel.h"

#include <algorithm>
#include <cmath>

namespace orv::ui {

CradleMapModel::CradleMapModel(std::vector<float>& xs, std::vector<float>& ys) : xs_(xs), ys_(ys) {
  // Arrays from a damaged settings file may differ in length or exceed the limit.
  const std::size_t n = std::min({xs_.size(), ys_.size(), static_cast<std::size_t>(kMaxMarkers)});
  // Both vectors get the same length because count() reads only xs_; for example, 210 and 205
  // entries both become 200.
  xs_.resize(n);
  ys_.resize(n);
}

MapRect CradleMapModel::MarkerRect(int i, int width, int height) const {
  const auto at = static_cast<std::size_t>(i);
  // Truncation toward zero gives the centre: a width of 640 and a fraction of 0.5 give cx 320, so
  // the square spans 306 to 334 with the right edge exclusive.
  const int cx = static_cast<int>(std::trunc(static_cast<double>(width) * xs_.at(at)));
  const int cy = static_cast<int>(std::trunc(static_cast<double>(height) * ys_.at(at)));
  const int half = kMarkerSize / 2;
  return {cx - half, cy - half, cx + half, cy + half};
}

std::optional<int> CradleMapModel::MarkerAt(int x, int y, int width, int height) const {
  // Walking from the highest index down makes the first hit the marker drawn last.
  for (int i = count() - 1; i >= 0; --i) {
    if (MarkerRect(i, width, height).Contains(x, y)) return i;
  }
  return std::nullopt;
}

int CradleMapModel::Add(int n, int width, int height) {
  // A zero or negative size would divide by zero when the default place is stored as a fraction.
  if (locked_ || width <= 0 || height <= 0) return 0;
  int added = 0;
  for (; added < n && count() < kMaxMarkers; ++added) {
    const int i = count();
    const double w = width;
    const double h = height;
    // Column i % 14 steps by width / 19 plus 15 pixels, and row i / 14 steps by height / 15 plus
    // 30 pixels, both stored as fractions; for example, i = 15 at 950 × 600 gives x 65 / 950 and y
    // 70 / 600.
    xs_.push_back(static_cast<float>(((i % kPerRow) * (w * 0.05263158) + 15.0) / w));
    ys_.push_back(static_cast<float>((h * 0.06666667 * (i / kPerRow) + 30.0) / h));
  }
  return added;
}

int CradleMapModel::Remove(int n) {
  if (locked_) return 0;
  int removed = 0;
  // Markers are popped from the end, so the remaining markers keep their numbers and cradles.
  for (; removed < n && count() > 0; ++removed) {
    xs_.pop_back();
    ys_.pop_back();
  }
  return removed;
}

bool CradleMapModel::Drop(int i, int x, int y, int width, int height) {
  if (locked_ || i < 0 || i >= count()) return false;
  // With a width of 640, x must lie between 15 and 625; the edges themselves are refused.
  if (x <= kDropMargin || y <= kDropMargin || x >= width - kDropMargin ||
      y >= height - kDropMargin) {
    return false;
  }
  xs_[static_cast<std::size_t>(i)] = static_cast<float>(static_cast<double>(x) / width);
  ys_[static_cast<std::size_t>(i)] = static_cast<float>(static_cast<double>(y) / height);
  return true;
}

CradleMapModel::State CradleMapModel::StateOf(int evaluation) {
  switch (evaluation) {
    // Any other value, -1 included, falls to the default and means not monitored.
    case 0:
      return State::kNoAlarm;
    case 1:
    case 2:
      return State::kAlarm;
    default:
      return State::kNotMonitored;
  }
}

std::uint32_t CradleMapModel::Colour(State state) {
  switch (state) {
    case State::kNoAlarm:
      return kGreen;
    case State::kAlarm:
      return kRed;
    case State::kNotMonitored:
      break;
  }
  return kGrey;
}

MapRect CradleMapModel::TipRect(const MapRect& marker, int viewWidth, int viewHeight) {
  MapRect tip;
  // If a tip placed below the marker would reach within 25 pixels of the view's bottom, it goes
  // above: its top is 21 over the marker's top, so it ends 5 pixels above the marker.
  if (marker.bottom + 25 >= viewHeight) {
    tip.top = marker.top - 21;
  } else {
    tip.top = marker.bottom + 5;
  }
  tip.bottom = tip.top + kTipHeight;
  if (marker.left + kTipWidth < viewWidth) {
    tip.left = marker.right;
  } else {
    tip.left = marker.left - kTipWidth;
  }
  tip.right = tip.left + kTipWidth;
  return tip;
}

MapRect CradleMapModel::PopupRect(const MapRect& marker, int viewWidth, int viewHeight) {
  MapRect popup;
  // The right edge lies 273 to the right of the marker's left edge, so the pop-up starts 30 pixels
  // inside it; for example, left 100 gives 130 to 373. Past the view's right edge, it ends 30
  // pixels left of the marker's right edge instead.
  popup.right = marker.left + 273;
  if (popup.right > viewWidth) popup.right = marker.right - 30;
  popup.bottom = marker.top + kPopupHeight;
  // If the pop-up would pass the view's bottom, it is aligned to the marker's bottom and grows
  // upward.
  if (popup.bottom > viewHeight) popup.bottom = marker.bottom;
  popup.left = popup.right - kPopupWidth;
  popup.top = popup.bottom - kPopupHeight;
  return popup;
}

}  // namespace orv::ui
