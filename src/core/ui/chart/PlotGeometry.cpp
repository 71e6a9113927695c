#include "ui/chart/PlotGeometry.h"

#include <algorithm>
#include <array>

namespace orv::ui {

namespace {

// Runs with more samples than this are drawn as first, lowest, highest, last.
constexpr std::size_t kRunDrawnWhole = 4;

// Builds a polyline, or with `strokes` pieces of polyline and spans for the dense columns.
class PolylineBuilder {
 public:
  PolylineBuilder(const PlotSeries& series, const ColumnGrid& grid, const AxisMap& xMap,
                  const AxisMap& yMap, std::vector<ChartPoint>& points, PlotStrokes* strokes)
      : xs_(series.xs()),
        ys_(series.ys()),
        grid_(grid),
        xMap_(xMap),
        yMap_(yMap),
        points_(points),
        strokes_(strokes) {}

  void Sample(std::size_t i) { points_.push_back({xMap_.ToPixel(xs_[i]), yMap_.ToPixel(ys_[i])}); }

  void Run(const SampleRun& run) {
    if (run.last - run.first < kRunDrawnWhole) {
      for (std::size_t i = run.first; i <= run.last; ++i) Sample(i);
      return;
    }
    const double middle = (xMap_.ToPixel(xs_[run.first]) + xMap_.ToPixel(xs_[run.last])) / 2.0;
    const ChartPoint low{middle, yMap_.ToPixel(run.min)};
    const ChartPoint high{middle, yMap_.ToPixel(run.max)};
    if (strokes_ != nullptr) {
      const ColumnSpan span{middle, std::min(low.y, high.y), std::max(low.y, high.y)};
      const double firstY = yMap_.ToPixel(ys_[run.first]);
      // The join from the previous dense column's last sample steps half its height in each
      // column; when both halves lie within the two spans it adds no pixel and is left out.
      const bool joinCovered = lastSpanColumn_ + 1 == run.column &&
                               points_.size() - pieceStart_ == 1 &&
                               Within((points_.back().y + firstY) / 2.0, strokes_->spans.back()) &&
                               Within((points_.back().y + firstY) / 2.0, span);
      if (joinCovered) {
        points_.pop_back();
        pieceStart_ = points_.size();
      } else {
        Sample(run.first);
        EndPiece();
      }
      strokes_->spans.push_back(span);
      lastSpanColumn_ = run.column;
    } else {
      Sample(run.first);
      // Visit the extremes in the direction the run goes, so a rising run does not zig-zag.
      const bool rising = ys_[run.last] >= ys_[run.first];
      points_.push_back(rising ? low : high);
      points_.push_back(rising ? high : low);
    }
    Sample(run.last);
  }

  static bool Within(double y, const ColumnSpan& span) { return y >= span.top && y <= span.bottom; }

  // Closes the piece of polyline built so far; a lone point draws nothing and is dropped.
  void EndPiece() {
    if (strokes_ == nullptr) return;
    const std::size_t length = points_.size() - pieceStart_;
    if (length == 1) points_.pop_back();
    if (length > 1) strokes_->lengths.push_back(static_cast<int>(length));
    pieceStart_ = points_.size();
  }

  // Samples [from, to) that all lie outside the range, in any order. A segment between two
  // samples on the same side never shows, so each stretch on one side keeps only its ends.
  void OutsideStretch(std::size_t from, std::size_t to) {
    if (from >= to) return;
    std::size_t start = from;
    bool left = grid_.ColumnOf(xs_[from]) < 0;
    auto close = [&](std::size_t end) {  // [start, end)
      Sample(start);
      if (end - 1 != start) Sample(end - 1);
    };
    for (std::size_t i = from + 1; i < to; ++i) {
      const bool side = grid_.ColumnOf(xs_[i]) < 0;
      if (side != left) {
        close(i);
        start = i;
        left = side;
      }
    }
    close(to);
  }

 private:
  std::span<const float> xs_;
  std::span<const float> ys_;
  const ColumnGrid& grid_;
  const AxisMap& xMap_;
  const AxisMap& yMap_;
  std::vector<ChartPoint>& points_;
  PlotStrokes* strokes_;
  std::size_t pieceStart_ = 0;
  int lastSpanColumn_ = -2;  // the column of the last span
};

// Liang-Barsky: cuts segment a-b to the rectangle; false when nothing of it is inside. t0 and t1
// tell where the kept part starts and ends along the segment (0 and 1 when uncut).
bool ClipSegment(ChartPoint a, ChartPoint b, const PixelRect& r, ChartPoint& from, ChartPoint& to,
                 double& t0, double& t1) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const std::array<double, 4> p = {-dx, dx, -dy, dy};
  const std::array<double, 4> q = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
  t0 = 0.0;
  t1 = 1.0;
  for (std::size_t k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  from = t0 == 0.0 ? a : ChartPoint{a.x + t0 * dx, a.y + t0 * dy};
  to = t1 == 1.0 ? b : ChartPoint{a.x + t1 * dx, a.y + t1 * dy};
  return true;
}

void Build(const PlotSeries& series, const ColumnGrid& grid, const AxisMap& xMap,
           const AxisMap& yMap, std::vector<SampleRun>& runs, std::vector<ChartPoint>& points,
           PlotStrokes* strokes) {
  points.clear();
  series.Decimate(grid, runs);
  PolylineBuilder builder(series, grid, xMap, yMap, points, strokes);
  const std::size_t n = series.size();
  if (series.ascending()) {
    // Sorted X: the samples outside are those before and after the runs; only the nearest one
    // on each side can show.
    const std::size_t first = runs.empty() ? series.LowerBound(grid.xMin) : runs.front().first;
    const std::size_t end = runs.empty() ? first : runs.back().last + 1;
    if (first > 0) builder.Sample(first - 1);
    for (const SampleRun& run : runs) builder.Run(run);
    if (end < n) builder.Sample(end);
  } else {
    std::size_t next = 0;
    for (const SampleRun& run : runs) {
      builder.OutsideStretch(next, run.first);
      builder.Run(run);
      next = run.last + 1;
    }
    builder.OutsideStretch(next, n);
  }
  builder.EndPiece();
}

}  // namespace

void BuildPolyline(const PlotSeries& series, const ColumnGrid& grid, const AxisMap& xMap,
                   const AxisMap& yMap, std::vector<SampleRun>& runs,
                   std::vector<ChartPoint>& points) {
  Build(series, grid, xMap, yMap, runs, points, nullptr);
}

void BuildStrokes(const PlotSeries& series, const ColumnGrid& grid, const AxisMap& xMap,
                  const AxisMap& yMap, std::vector<SampleRun>& runs, PlotStrokes& strokes) {
  strokes.lengths.clear();
  strokes.spans.clear();
  Build(series, grid, xMap, yMap, runs, strokes.points, &strokes);
}

void ClipPolyline(std::span<const ChartPoint> points, const PixelRect& rect,
                  std::vector<ChartPoint>& pieces, std::vector<int>& lengths) {
  bool open = false;  // the last piece ends where the next segment starts
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    ChartPoint from;
    ChartPoint to;
    double t0 = 0.0;
    double t1 = 0.0;
    if (!ClipSegment(points[i], points[i + 1], rect, from, to, t0, t1)) {
      open = false;
      continue;
    }
    if (open && t0 == 0.0) {
      pieces.push_back(to);
      ++lengths.back();
    } else {
      pieces.push_back(from);
      pieces.push_back(to);
      lengths.push_back(2);
    }
    open = t1 == 1.0;
  }
}

void ClipStrokes(const PlotStrokes& strokes, const PixelRect& rect, PlotStrokes& clipped) {
  clipped.points.clear();
  clipped.lengths.clear();
  clipped.spans.clear();
  std::size_t start = 0;
  for (const int length : strokes.lengths) {
    ClipPolyline(std::span<const ChartPoint>(strokes.points)
                     .subspan(start, static_cast<std::size_t>(length)),
                 rect, clipped.points, clipped.lengths);
    start += static_cast<std::size_t>(length);
  }
  for (const ColumnSpan& span : strokes.spans) {
    if (span.x < rect.left || span.x > rect.right || span.bottom < rect.top ||
        span.top > rect.bottom) {
      continue;
    }
    clipped.spans.push_back(
        {span.x, std::max(span.top, rect.top), std::min(span.bottom, rect.bottom)});
  }
}

void BuildBars(const PlotSeries& series, const AxisMap& xMap, const AxisMap& yMap,
               const PixelRect& clip, std::vector<PixelRect>& bars) {
  bars.clear();
  const std::size_t n = series.size();
  if (n < 2) return;
  const std::span<const float> xs = series.xs();
  const std::span<const float> ys = series.ys();
  std::size_t first = 1;
  std::size_t end = n;
  if (series.ascending()) {
    // Bar k is in view when x[k] reaches the range's start and x[k - 1] has not passed its end.
    first = std::max<std::size_t>(1, series.LowerBound(xMap.min()));
    const auto pastEnd = static_cast<std::size_t>(
        std::partition_point(xs.begin(), xs.end(), [&](float x) { return x <= xMap.max(); }) -
        xs.begin());
    end = std::min(n, pastEnd + 1);
  }
  const double base = yMap.ToPixel(std::clamp(0.0, yMap.min(), yMap.max()));
  for (std::size_t k = first; k < end; ++k) {
    const double a = xMap.ToPixel(xs[k - 1]);
    const double b = xMap.ToPixel(xs[k]);
    const double top = yMap.ToPixel(ys[k]);
    PixelRect bar{std::max(std::min(a, b), clip.left), std::max(std::min(top, base), clip.top),
                  std::min(std::max(a, b), clip.right), std::min(std::max(top, base), clip.bottom)};
    if (bar.right > bar.left && bar.bottom >= bar.top) bars.push_back(bar);
  }
}

}  // namespace orv::ui
