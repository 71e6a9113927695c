#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orv::ui {

// A rectangle in pixels, right and bottom exclusive.
struct MapRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  [[nodiscard]] int width() const { return right - left; }
  [[nodiscard]] int height() const { return bottom - top; }
  [[nodiscard]] bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  friend bool operator==(const MapRect&, const MapRect&) = default;
};

// The cradle map without its widgets: up to 200 numbered markers over the site picture, marker i
// belonging to cradle i + 1, each kept as fractions of the picture's width and height (so the map
// survives a resize) in the settings' two arrays, which this model edits in place. While the map
// is unlocked markers are added (on a default grid of 14 a row), removed from the end, and
// dragged; while locked a marker shows its tip and opens its pop-up.
class CradleMapModel {
 public:
  static constexpr int kMaxMarkers = 200;
  static constexpr int kMarkerSize = 28;
  static constexpr int kPerRow = 14;
  // How far inside the picture a dropped marker's centre must lie.
  static constexpr int kDropMargin = 14;
  static constexpr int kTipWidth = 150;
  static constexpr int kTipHeight = 16;
  static constexpr int kPopupWidth = 243;
  static constexpr int kPopupHeight = 296;

  // The markers' colours (0xRRGGBB) by the cradle's evaluation: no alarm, alarm, not monitored.
  static constexpr std::uint32_t kGreen = 0x00D900;
  static constexpr std::uint32_t kRed = 0xFF5959;
  static constexpr std::uint32_t kGrey = 0xD6D3CE;

  enum class State { kNotMonitored, kNoAlarm, kAlarm };

  CradleMapModel(std::vector<float>& xs, std::vector<float>& ys);

  [[nodiscard]] int count() const { return static_cast<int>(xs_.size()); }
  [[nodiscard]] bool locked() const { return locked_; }
  void SetLocked(bool on) { locked_ = on; }

  // The 28 × 28 square of marker i centred on its place in a width × height picture.
  [[nodiscard]] MapRect MarkerRect(int i, int width, int height) const;
  // The marker under (x, y): the one drawn last (the highest number) wins.
  [[nodiscard]] std::optional<int> MarkerAt(int x, int y, int width, int height) const;

  // Adding n markers is possible while unlocked and the count stays within 200; removing n while
  // unlocked and there are n.
  [[nodiscard]] bool CanAdd(int n) const { return !locked_ && count() + n <= kMaxMarkers; }
  [[nodiscard]] bool CanRemove(int n) const { return !locked_ && count() >= n; }
  // Adds up to n markers at their default places (stopping at 200); the number added.
  int Add(int n, int width, int height);
  // Removes up to n markers from the end; the number removed.
  int Remove(int n);
  // Drops marker i with its centre at (x, y): taken only while unlocked and when the point lies
  // more than 14 pixels inside the picture on every side.
  bool Drop(int i, int x, int y, int width, int height);

  // The evaluation's result (-1 not monitored, 0 no alarm, 1 or 2 alarm) as a marker state.
  [[nodiscard]] static State StateOf(int evaluation);
  [[nodiscard]] static std::uint32_t Colour(State state);
  // Green and red markers show a tip and open a pop-up; grey ones do neither.
  [[nodiscard]] static bool Responds(State state) { return state != State::kNotMonitored; }

  // Where the hover tip of a marker goes in a view of the given size: a band 16 high, 5 to 21
  // pixels below the marker (above it near the bottom), starting at the marker's right edge, or
  // ending at its left edge when 150 pixels would not fit.
  [[nodiscard]] static MapRect TipRect(const MapRect& marker, int viewWidth, int viewHeight);
  // Where a marker's pop-up opens: 243 × 296, beside the marker, kept inside the view's right and
  // bottom edges.
  [[nodiscard]] static MapRect PopupRect(const MapRect& marker, int viewWidth, int viewHeight);

 private:
  std::vector<float>& xs_;
  std::vector<float>& ys_;
  bool locked_ = true;
};

}  // namespace orv::ui
