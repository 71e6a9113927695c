// The chart control's repaint of 8 plots of a million samples each into a 1920 x 1080 image
// (offscreen), beside its floor and a peer:
//  - BM_ChartRepaint: a full repaint, axes and labels included, of the whole X range.
//  - BM_ChartZoomStep: a repaint after the X range changed, cycling through zoom and pan
//    steps from the whole range down to a few hundred samples.
//  - BM_QtChartsRepaint: the same data drawn by Qt Charts, one QLineSeries per plot, rendered
//    into the same image size (skipped when Qt Charts is not installed).
//  - BM_PolylineFloor: the floor: clearing the image and drawing, with the chart's pens, the
//    polylines that the chart's decimation gives for the whole range, already made.
// The samples are what a logger records: positions 0, 1, 2, ... with a jump (the logger was
// restarted), values a slow drift with noise, each plot at its own level.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <random>
#include <vector>

#include "gui/controls/Chart.h"
#include "ui/chart/PlotGeometry.h"

#ifdef ORV_HAVE_QT_CHARTS
#include <QGraphicsScene>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#endif

namespace {

using orv::gui::Chart;
using orv::ui::ChartModel;

constexpr int kPlots = 8;
constexpr std::size_t kSamples = 1'000'000;
const QSize kImageSize(1920, 1080);
// The graph view's slot colours.
constexpr orv::ui::Rgb kColors[kPlots] = {0xFF0000, 0x509339, 0xFF00FF, 0x800080,
                                          0x0000FF, 0x00B700, 0xFF9E3E, 0x808000};

struct Samples {
  std::vector<float> xs;
  std::vector<std::vector<float>> ys;
};

const Samples& Data() {
  static const Samples samples = [] {
    Samples s;
    s.xs.resize(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
      s.xs[i] = static_cast<float>(i < kSamples * 3 / 5 ? i : i + 5'000);
    }
    std::mt19937 random(20260301);
    std::normal_distribution<double> noise(0.0, 0.15);
    for (int p = 0; p < kPlots; ++p) {
      std::vector<float> ys(kSamples);
      for (std::size_t i = 0; i < kSamples; ++i) {
        const double drift = 5.0 * p + 2.5 * std::sin(double(i) * 2.0e-4 + p);
        ys[i] = static_cast<float>(drift + noise(random));
      }
      s.ys.push_back(std::move(ys));
    }
    return s;
  }();
  return samples;
}

// The chart as the graph view sets it up: plot 0 on the left axis, plot 1 on a visible right
// axis, the others on hidden axes of their own.
Chart& SharedChart() {
  static Chart* chart = [] {
    auto* c = new Chart;
    c->resize(kImageSize);
    ChartModel& model = c->model();
    model.SetAxisCaption(ChartModel::kXAxis, "Time");
    model.SetAxisLabelFormat(ChartModel::kXAxis,
                             "dd\"-\"mmm\"-\"yy hh:nn:ss*0.000694444444+39195.000000000000");
    for (int p = 0; p < kPlots; ++p) {
      const int axis = p == 0 ? ChartModel::kFirstYAxis : model.AddYAxis();
      if (p > 1) model.SetAxisVisible(axis, false);
      model.SetAxisCaption(axis, "Plot " + std::to_string(p + 1) + " (°C)");
      model.SetAxisLabelFormat(axis, ".##");
      const int plot = model.AddPlot(axis);
      model.SetPlotData(plot, Data().xs, Data().ys[static_cast<std::size_t>(p)]);
      model.SetPlotAppearance(
          plot, {kColors[p], orv::ui::LineStyle::kSolid, 1, 0, orv::ui::MarkerStyle::kNone});
    }
    return c;
  }();
  return *chart;
}

void Count(benchmark::State& state, std::size_t plots) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * plots * kSamples));
}

void BM_ChartRepaint(benchmark::State& state) {
  Chart& chart = SharedChart();
  chart.model().SetAxisAutoscale(ChartModel::kXAxis, true);
  QImage image(kImageSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    chart.Render(painter, QSizeF(kImageSize));
  }
  Count(state, kPlots);
}
BENCHMARK(BM_ChartRepaint)->Unit(benchmark::kMillisecond);

void BM_ChartZoomStep(benchmark::State& state) {
  Chart& chart = SharedChart();
  ChartModel& model = chart.model();
  model.SetAxisAutoscale(ChartModel::kXAxis, true);
  const double first = model.AxisMinimum(ChartModel::kXAxis);
  const double last = model.AxisMaximum(ChartModel::kXAxis);
  // Zoom in by halves towards the jump down to about 500 samples, then pan back out.
  std::vector<std::pair<double, double>> steps;
  const double centre = kSamples * 3.0 / 5.0;
  for (double width = last - first; width > 500.0; width /= 2.0) {
    steps.push_back({centre - width / 2.0, centre + width / 2.0});
  }
  const double width = steps.back().second - steps.back().first;
  for (int pan = 1; pan <= 8; ++pan) {
    steps.push_back({centre + pan * width / 4.0, centre + pan * width / 4.0 + width});
  }
  QImage image(kImageSize, QImage::Format_ARGB32_Premultiplied);
  std::size_t step = 0;
  for (auto _ : state) {
    const auto [min, max] = steps[step++ % steps.size()];
    model.SetAxisRange(ChartModel::kXAxis, min, max);
    QPainter painter(&image);
    chart.Render(painter, QSizeF(kImageSize));
  }
  model.SetAxisAutoscale(ChartModel::kXAxis, true);
  state.counters["steps"] = static_cast<double>(steps.size());
}
BENCHMARK(BM_ChartZoomStep)->Unit(benchmark::kMillisecond);

void BM_PolylineFloor(benchmark::State& state) {
  Chart& chart = SharedChart();
  ChartModel& model = chart.model();
  model.SetAxisAutoscale(ChartModel::kXAxis, true);
  const QRectF area = chart.PlotArea();
  const orv::ui::ChartAxis& x = *model.Axis(ChartModel::kXAxis);
  const orv::ui::AxisMap xMap(x.min, x.max, area.left(), area.right());
  const orv::ui::ColumnGrid grid(x.min, x.max, static_cast<int>(std::ceil(area.width())));
  std::vector<QPolygonF> polylines;
  std::vector<orv::ui::SampleRun> runs;
  std::vector<orv::ui::ChartPoint> points;
  std::size_t total = 0;
  for (const orv::ui::ChartPlot& plot : model.plots()) {
    const orv::ui::ChartAxis& y = *model.Axis(plot.yAxis);
    orv::ui::BuildPolyline(plot.series, grid, xMap,
                           orv::ui::AxisMap(y.min, y.max, area.bottom(), area.top()), runs, points);
    QPolygonF polyline;
    for (const orv::ui::ChartPoint& p : points) polyline << QPointF(p.x, p.y);
    total += static_cast<std::size_t>(polyline.size());
    polylines.push_back(std::move(polyline));
  }
  QImage image(kImageSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    for (std::size_t p = 0; p < polylines.size(); ++p) {
      QPen pen(QColor::fromRgb(0xFF000000U | kColors[p]), 1);
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawPolyline(polylines[p]);
    }
  }
  Count(state, kPlots);
  state.counters["points"] = static_cast<double>(total);
}
BENCHMARK(BM_PolylineFloor)->Unit(benchmark::kMillisecond);

void BM_QtChartsRepaint(benchmark::State& state) {
#ifdef ORV_HAVE_QT_CHARTS
  constexpr int kQtChartsPlots = 8;
  QChart chart;
  chart.legend()->hide();
  for (int p = 0; p < kQtChartsPlots; ++p) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(kSamples));
    for (std::size_t i = 0; i < kSamples; ++i) {
      points.append(QPointF(Data().xs[i], Data().ys[static_cast<std::size_t>(p)][i]));
    }
    auto* series = new QLineSeries;
    series->replace(points);
    series->setColor(QColor::fromRgb(0xFF000000U | kColors[p]));
    chart.addSeries(series);
  }
  chart.createDefaultAxes();
  QGraphicsScene scene;
  scene.addItem(&chart);
  chart.setGeometry(QRectF(QPointF(0, 0), QSizeF(kImageSize)));
  QImage image(kImageSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), QRectF(QPointF(0, 0), QSizeF(kImageSize)));
  }
  scene.removeItem(&chart);
  Count(state, kQtChartsPlots);
  state.counters["plots"] = kQtChartsPlots;
#else
  state.SkipWithError("skipped: Qt Charts is not installed");
  for (auto _ : state) {
  }
#endif
}
BENCHMARK(BM_QtChartsRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
