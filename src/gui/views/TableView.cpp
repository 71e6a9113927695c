/*
 * A widget showing the table as a QTableView, with a second QTableView laid over its left edge.
 * Both views use one model and one selection model, and their vertical scroll bars drive each
 * other, so the overlay keeps the number and time columns in place while the data columns scroll
 * sideways. Column changes go to rows_ first and then through Reload, which reads the model again,
 * resizes the columns and restores the scroll position. A timer calls Refresh while data grows,
 * and an event filter adds Home and End jumps.
 */
#include "gui/views/TableView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis/DateTime.h"
#include "analysis/DateTimeFormat.h"
#include "gui/views/TableModel.h"

namespace orv::gui {
namespace {

// How often, in milliseconds, the running timer adds rows of growing data.
constexpr int kRefreshMs = 500;
// The number of leading columns (number and time) the overlay shows.
constexpr int kFrozenColumns = 2;

QString GridStyle() {
  return QStringLiteral("QTableView { gridline-color: %1; }")
      .arg(FromWindowsRgb(ui::kTableGridColour).name());
}

void SetUpGrid(QTableView* view) {
  view->setStyleSheet(GridStyle());
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height of the font's line height plus 4 pixels.
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setHighlightSections(false);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view->setWordWrap(false);
}

}  // namespace

// model_ takes rows_ and context_.format, so both must be built before it; the member order in the
// header guarantees that. frozen_ is a child of table_ so that it paints over the grid.
TableView::TableView(Context context, QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      model_(std::make_unique<TableModel>(rows_, context_.format)),
      table_(new QTableView(this)),
      frozen_(new QTableView(table_)) {
  setObjectName("TableView");
  setWindowTitle("Table");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);

  table_->setObjectName("TableGrid");
  table_->setModel(model_.get());
  SetUpGrid(table_);

  frozen_->setObjectName("TableFrozenColumns");
  frozen_->setModel(model_.get());
  // Sharing the selection model makes a selection in either view show in both.
  frozen_->setSelectionModel(table_->selectionModel());
  SetUpGrid(frozen_);
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setFrameShape(QFrame::NoFrame);
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each scroll bar follows the other. setValue with an unchanged value emits nothing, so the pair
  // settles after one round instead of looping.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, table_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(table_->verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  // A column resize changes the header geometry, and the overlay is placed again to match.
  connect(table_->horizontalHeader(), &QHeaderView::geometriesChanged, this,
          &TableView::PlaceFrozen);
  table_->installEventFilter(this);
  SizeColumns();

  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &TableView::Refresh);
}

TableView::~TableView() {
  // The views go before the model they show.
  delete frozen_;
  delete table_;
}

void TableView::ResetTable() {
  rows_.Reset();
  Reload();
}

int TableView::AddColumn(const storage::DataSetRecord& dataSet, std::string groupName) {
  // A rejected column (the header says -1 when 100 are shown) leaves the count unchanged, and then
  // no reload happens.
  const std::size_t before = rows_.columnCount();
  const int index = rows_.AddColumn(dataSet, std::move(groupName));
  if (rows_.columnCount() != before) Reload();
  return index;
}

bool TableView::RemoveColumn(std::uint32_t dataSetId) {
  if (!rows_.RemoveColumn(dataSetId)) return false;
  Reload();
  return true;
}

void TableView::KeepColumns(const std::function<bool(std::uint32_t)>& exists) {
  if (rows_.KeepColumns(exists)) Reload();
}

void TableView::RefreshIfShown(std::uint32_t dataSetId) {
  if (rows_.Shows(dataSetId)) Reload();
}

void TableView::Refresh() { model_->Refresh(); }

void TableView::StartRefresh() { refresh_.start(); }

void TableView::StopRefresh() {
  // Stopping still runs one last Refresh, so rows added after the last tick are picked up.
  refresh_.stop();
  Refresh();
}

void TableView::Reload() {
  // Reloading the model resets the view, so the scroll position is saved here and put back
  // afterwards.
  const int top = table_->verticalScrollBar()->value();
  model_->Reload();
  SizeColumns();
  table_->verticalScrollBar()->setValue(top);
}

void TableView::SizeColumns() {
  // The time column fits its text in the present date order, never narrower than 105.
  const ui::TableFormat format = context_.format();
  // Measuring a fixed sample moment formatted in the current date order gives a width that follows
  // the date order setting. The 12 added pixels are padding.
  const std::string sample = analysis::FormatDateTime(
      analysis::DateTime::FromFields(2000, 12, 28, 23, 58, 58), format.dateOrder, false);
  const int timeWidth =
      std::max(ui::kTimeColumnWidth,
               table_->fontMetrics().horizontalAdvance(QString::fromStdString(sample)) + 12);
  // A data column is wide enough for its header texts.
  const QFontMetrics header = table_->horizontalHeader()->fontMetrics();
  // Both views get the same widths, so the overlay's columns cover the grid's exactly.
  for (QTableView* view : {table_, frozen_}) {
    view->setColumnWidth(static_cast<int>(ui::table_column::kNumber), ui::kNumberColumnWidth);
    view->setColumnWidth(static_cast<int>(ui::table_column::kTime), timeWidth);
    // Data columns start after the two frozen ones. Each is as wide as its widest header line plus
    // 12, but never narrower than kDataColumnWidth.
    for (int c = kFrozenColumns; c < model_->columnCount(); ++c) {
      int width = ui::kDataColumnWidth;
      for (const QString& line :
           model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n')) {
        width = std::max(width, header.horizontalAdvance(line) + 12);
      }
      view->setColumnWidth(c, width);
      // The overlay hides every data column, so it shows only number and time.
      frozen_->setColumnHidden(c, true);
    }
  }
  PlaceFrozen();
}

void TableView::PlaceFrozen() {
  // The overlay is as wide as the first two columns and as tall as the viewport plus the header.
  // It sits inside table_'s frame.
  const int width = table_->columnWidth(0) + table_->columnWidth(1);
  const int frame = table_->frameWidth();
  frozen_->setGeometry(frame, frame, width,
                       table_->viewport()->height() + table_->horizontalHeader()->height());
  frozen_->horizontalHeader()->setFixedHeight(table_->horizontalHeader()->height());
  // Without any columns the overlay is hidden.
  frozen_->setVisible(model_->columnCount() > 0);
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
  // Only plain key presses on the grid are handled here; with a modifier, or for any other key,
  // the view's own handling runs.
  if (watched != table_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() != Qt::NoModifier) return false;
  if (key->key() != Qt::Key_Home && key->key() != Qt::Key_End) return false;
  const int rows = model_->rowCount();
  // An empty table swallows the key and moves nothing.
  if (rows == 0) return true;
  // The current column is kept; with no current index (column -1) the jump lands in column 0.
  const int column = std::max(0, table_->currentIndex().column());
  table_->setCurrentIndex(model_->index(key->key() == Qt::Key_Home ? 0 : rows - 1, column));
  return true;
}

void TableView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceFrozen();
}

std::vector<int> TableView::ColumnWidths() const {
  std::vector<int> widths;
  // One width per model column, taken from the main grid, since the overlay hides its data
  // columns.
  for (int c = 0; c < model_->columnCount(); ++c) widths.push_back(table_->columnWidth(c));
  return widths;
}

}  // namespace orv::gui
