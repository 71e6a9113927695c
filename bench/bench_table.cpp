// The table view over 2.1 million samples in 4 columns (a temperature, a humidity, an external
// temperature and a contact), drawn offscreen at 480 x 640, beside a peer:
//  - BM_TableOpen: a new table view takes its four columns and paints its first page.
//  - BM_TableScrollRepaint: the scroll bar jumps through 64 places from the top to the very
//    end, one repaint each; "max_ms" is the slowest repaint.
//  - BM_TableLineRepaint: one line down at a time near the end, one repaint each.
//  - BM_StandardModelOpen / BM_StandardModelScrollRepaint: a plain QTableView over a
//    QStandardItemModel of 100,000 rows with the same texts, filled when it opens.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/DateTime.h"
#include "gui/views/TableView.h"
#include "sensors/SensorCatalogue.h"
#include "storage/DataSetRecord.h"
#include "ui/TableCells.h"

namespace {

using orv::gui::TableView;
using orv::storage::DataSetRecord;

constexpr std::size_t kSamples = 2'100'000;
constexpr int kPeerRows = 100'000;
constexpr int kScrollPlaces = 64;
const QSize kSize(480, 640);

const orv::sensors::SensorCatalogue& Catalogue() {
  static const orv::sensors::SensorCatalogue catalogue = orv::sensors::BuildSensorCatalogue(6);
  return catalogue;
}

// Four channels of one logger: minute readings with a restart gap, a slow drift with noise.
const std::vector<DataSetRecord>& Channels() {
  static const std::vector<DataSetRecord> channels = [] {
    std::vector<float> positions(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
      positions[i] = static_cast<float>(i < kSamples * 3 / 5 ? i : i + 5'000);
    }
    std::mt19937 random(20260301);
    std::normal_distribution<double> noise(0.0, 0.15);
    std::vector<DataSetRecord> out;
    const int kinds[] = {1, 2, 4, 3};
    const char* names[] = {"Temperature", "Humidity", "Probe", "Door"};
    for (int c = 0; c < 4; ++c) {
      DataSetRecord d;
      d.id = static_cast<std::uint32_t>(c + 1);
      d.name = names[c];
      d.unit = c == 1 ? "%RH" : "°C";
      d.sensorType = static_cast<std::uint16_t>(kinds[c]);
      d.interval = 60;
      d.startTime = orv::analysis::DateTime::FromFields(2007, 4, 23, 8, 0, 0);
      d.lowAlarm = 15.0F;
      d.highAlarm = 25.0F;
      d.positions = positions;
      d.values.emplace(kSamples);
      for (std::size_t i = 0; i < kSamples; ++i) {
        const double drift = 20.0 + 10.0 * c + 6.0 * std::sin(double(i) * 2.0e-4 + c);
        (*d.values)[i] =
            c == 3 ? static_cast<float>((i / 37) % 2) : static_cast<float>(drift + noise(random));
      }
      out.push_back(std::move(d));
    }
    return out;
  }();
  return channels;
}

TableView::Context Context() {
  return {[] {
    orv::ui::TableFormat f;
    f.catalogue = &Catalogue();
    return f;
  }};
}

void Fill(TableView& view) {
  for (const DataSetRecord& d : Channels()) (void)view.AddColumn(d, "Logger(5)");
}

// One repaint of the table as the screen would get it.
double Repaint(QWidget& widget, QImage& image) {
  const auto start = std::chrono::steady_clock::now();
  widget.render(&image);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_TableOpen(benchmark::State& state) {
  (void)Channels();
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    TableView view(Context());
    view.resize(kSize);
    Fill(view);
    view.render(&image);
  }
  state.counters["rows"] = static_cast<double>(kSamples);
}
BENCHMARK(BM_TableOpen)->Unit(benchmark::kMillisecond);

// Jumps through `places` scroll positions from the top to the end, one repaint per iteration.
void ScrollRepaint(benchmark::State& state, QTableView& table, QWidget& widget) {
  QScrollBar* bar = table.verticalScrollBar();
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  double slowest = 0.0;
  int place = 0;
  for (auto _ : state) {
    bar->setValue(
        static_cast<int>(static_cast<long long>(bar->maximum()) * place / (kScrollPlaces - 1)));
    place = (place + 1) % kScrollPlaces;
    slowest = std::max(slowest, Repaint(widget, image));
  }
  state.counters["max_ms"] = slowest;
  state.counters["rows"] = static_cast<double>(table.model()->rowCount());
}

void BM_TableScrollRepaint(benchmark::State& state) {
  TableView view(Context());
  view.resize(kSize);
  Fill(view);
  ScrollRepaint(state, *view.table(), view);
  // The last place is the end: its last row is the last sample.
  QTableView& table = *view.table();
  table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
  state.counters["last_row"] = table.rowAt(table.viewport()->height() - 2);
}
BENCHMARK(BM_TableScrollRepaint)->Unit(benchmark::kMillisecond);

void BM_TableLineRepaint(benchmark::State& state) {
  TableView view(Context());
  view.resize(kSize);
  Fill(view);
  QScrollBar* bar = view.table()->verticalScrollBar();
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  double slowest = 0.0;
  int step = 0;
  for (auto _ : state) {
    bar->setValue(bar->maximum() - 1000 + step);
    step = (step + 1) % 1000;
    slowest = std::max(slowest, Repaint(view, image));
  }
  state.counters["max_ms"] = slowest;
}
BENCHMARK(BM_TableLineRepaint)->Unit(benchmark::kMillisecond);

// The peer holds every text in items, as a table view over a standard model must.
std::unique_ptr<QStandardItemModel> PeerModel() {
  orv::ui::TableRows rows;
  for (const DataSetRecord& d : Channels()) (void)rows.AddColumn(d, "Logger(5)");
  orv::ui::TableFormat format;
  format.catalogue = &Catalogue();
  const orv::ui::TableCells cells(rows, format);
  const int columns = static_cast<int>(cells.columnCount());
  auto model = std::make_unique<QStandardItemModel>(kPeerRows, columns);
  for (int c = 0; c < columns; ++c) {
    model->setHorizontalHeaderItem(c, new QStandardItem(QString::fromStdString(
                                          cells.Header(0, static_cast<std::size_t>(c)) + "\n" +
                                          cells.Header(1, static_cast<std::size_t>(c)))));
  }
  for (int r = 0; r < kPeerRows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const orv::ui::TableCell cell =
          cells.Cell(static_cast<std::size_t>(r), static_cast<std::size_t>(c));
      auto* item = new QStandardItem(QString::fromStdString(cell.text));
      item->setTextAlignment(Qt::AlignCenter);
      model->setItem(r, c, item);
    }
  }
  return model;
}

void BM_StandardModelOpen(benchmark::State& state) {
  (void)Channels();
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const std::unique_ptr<QStandardItemModel> model = PeerModel();
    QTableView table;
    table.resize(kSize);
    table.setModel(model.get());
    table.render(&image);
  }
  state.counters["rows"] = kPeerRows;
}
BENCHMARK(BM_StandardModelOpen)->Unit(benchmark::kMillisecond);

void BM_StandardModelScrollRepaint(benchmark::State& state) {
  const std::unique_ptr<QStandardItemModel> model = PeerModel();
  QTableView table;
  table.resize(kSize);
  table.setModel(model.get());
  ScrollRepaint(state, table, table);
}
BENCHMARK(BM_StandardModelScrollRepaint)->Unit(benchmark::kMillisecond);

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
