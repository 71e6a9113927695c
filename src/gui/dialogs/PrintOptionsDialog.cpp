/*
 * Edits a PrintOptionsModel in a modal dialog: graph or table, all data or a date-time range, then
 * Print or Preview. Each control change goes into the model and Show redraws enabled states, the
 * date bounds and the pickers' values from it. Print and Preview both go through Finish, which
 * stores model.Accept() and the button used before accepting; Cancel only rejects.
 */
#include "gui/dialogs/PrintOptionsDialog.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::gui {
namespace {

using analysis::DateTime;
using ui::PrintOptionsModel;

QDateTime ToQDateTime(const DateTime& value) {
  const auto p = value.Parts();
  if (!p) return {};
  // A DateTime without parts gives a null QDateTime, whose date and time are invalid.
  return QDateTime(QDate(p->year, p->month, p->day), QTime(p->hour, p->minute, p->second));
}

DateTime FromPickers(const QDate& date, const QTime& time) {
  return DateTime::FromFields(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                              time.second());
}

QString Text(const char* text) { return QString::fromUtf8(text); }

}  // namespace

PrintOptionsDialog::PrintOptionsDialog(PrintOptionsModel& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      graph_(new QRadioButton(Text(PrintOptionsModel::kGraph), this)),
      table_(new QRadioButton(Text(PrintOptionsModel::kTable), this)),
      allData_(new QCheckBox(Text(PrintOptionsModel::kAllData), this)),
      fromDate_(new QDateEdit(this)),
      fromTime_(new QTimeEdit(this)),
      toDate_(new QDateEdit(this)),
      toTime_(new QTimeEdit(this)),
      print_(new QPushButton(Text(PrintOptionsModel::kPrint), this)),
      previewButton_(new QPushButton(Text(PrintOptionsModel::kPreview), this)),
      cancel_(new QPushButton(Text(PrintOptionsModel::kCancel), this)) {
  setObjectName("printOptionsDialog");
  setWindowTitle(Text(PrintOptionsModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  // The group makes graph and table exclusive, so graph's toggled alone is enough: unchecking
  // graph means table.
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(graph_);
  kinds->addButton(table_);
  for (QDateEdit* date : {fromDate_, toDate_}) {
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
  }
  for (QTimeEdit* time : {fromTime_, toTime_}) time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  print_->setDefault(true);

  connect(graph_, &QRadioButton::toggled, this, [this](bool on) {
    model_.SetTable(!on);
    Show();
  });
  connect(allData_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetAllData(on);
    Show();
  });
  // One end's date and time pickers share a handler, so a change to either rebuilds the whole
  // moment from both, e.g. 05-Mar-2020 with 14:30:00 gives that day at 14:30:00.
  const auto from = [this] {
    model_.SetFrom(FromPickers(fromDate_->date(), fromTime_->time()));
    Show();
  };
  const auto to = [this] {
    model_.SetTo(FromPickers(toDate_->date(), toTime_->time()));
    Show();
  };
  connect(fromDate_, &QDateEdit::dateChanged, this, from);
  connect(fromTime_, &QTimeEdit::timeChanged, this, from);
  connect(toDate_, &QDateEdit::dateChanged, this, to);
  connect(toTime_, &QTimeEdit::timeChanged, this, to);
  connect(print_, &QPushButton::clicked, this, [this] { Finish(false); });
  connect(previewButton_, &QPushButton::clicked, this, [this] { Finish(true); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* range = new QGroupBox(Text(PrintOptionsModel::kGroup), this);
  auto* form = new QFormLayout(range);
  form->addRow(allData_);
  auto* fromRow = new QHBoxLayout;
  fromRow->addWidget(fromDate_);
  fromRow->addWidget(fromTime_);
  auto* toRow = new QHBoxLayout;
  toRow->addWidget(toDate_);
  toRow->addWidget(toTime_);
  form->addRow(Text(PrintOptionsModel::kFrom), fromRow);
  form->addRow(Text(PrintOptionsModel::kTo), toRow);

  auto* left = new QVBoxLayout;
  left->addWidget(graph_);
  left->addWidget(table_);
  left->addWidget(range);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(print_);
  buttons->addWidget(previewButton_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  {
    // Initial checks are set with signals blocked so they are not written back into the model
    // before Show runs.
    const QSignalBlocker blockGraph(graph_);
    const QSignalBlocker blockTable(table_);
    const QSignalBlocker blockAll(allData_);
    (model_.table() ? table_ : graph_)->setChecked(true);
    allData_->setChecked(model_.allData());
  }
  Show();
  setFixedSize(sizeHint());
}

void PrintOptionsDialog::Show() {
  allData_->setEnabled(model_.allDataEnabled());
  const QDateTime from = ToQDateTime(model_.from());
  const QDateTime to = ToQDateTime(model_.to());
  const QDateTime lower = ToQDateTime(model_.lowerBound());
  const QDateTime upper = ToQDateTime(model_.upperBound());
  // All four pickers share the model's rangeEnabled.
  for (QWidget* picker : {static_cast<QWidget*>(fromDate_), static_cast<QWidget*>(fromTime_),
                          static_cast<QWidget*>(toDate_), static_cast<QWidget*>(toTime_)}) {
    const QSignalBlocker block(picker);
    picker->setEnabled(model_.rangeEnabled());
  }
  // Without these blockers, setting fromDate would call SetFrom with the old fromTime, writing a
  // half-updated moment back into the model.
  const QSignalBlocker b1(fromDate_);
  const QSignalBlocker b2(fromTime_);
  const QSignalBlocker b3(toDate_);
  const QSignalBlocker b4(toTime_);
  // Both date pickers take the model's lower and upper bounds; the time pickers get no range.
  for (QDateEdit* date : {fromDate_, toDate_}) date->setDateRange(lower.date(), upper.date());
  fromDate_->setDate(from.date());
  fromTime_->setTime(from.time());
  toDate_->setDate(to.date());
  toTime_->setTime(to.time());
}

void PrintOptionsDialog::Finish(bool preview) {
  // Closing does not depend on the answer: whatever Accept returns is stored and the dialog is
  // accepted.
  selection_ = model_.Accept();
  preview_ = preview;
  // The owner reads the stored selection and preview flag after exec returns Accepted.
  accept();
}

}  // namespace orv::gui
