/*
 * Lets the user pick a unit and a day range from an OpenFileModel. The constructor calls
 * model.Start() once and keeps whether anything is available; exec and open close at once as
 * Rejected when it is not. The list, date edits and backup box write each change into the model,
 * and OK stores model.Accept() in chosen_, closing only when it holds a value.
 */
#include "gui/dialogs/OpenFileDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::gui {

using ui::OpenFileModel;

namespace {

QDate ToQDate(const analysis::DateTime& value) {
  const auto parts = value.Parts();
  // A DateTime without parts becomes an invalid QDate.
  return parts ? QDate(parts->year, parts->month, parts->day) : QDate();
}

analysis::DateTime FromQDate(const QDate& date) {
  // Only the day is passed on; the date edits carry no time of day.
  return analysis::DateTime::FromFields(date.year(), date.month(), date.day());
}

QDateEdit* DateEdit(const analysis::DateTime& day, const char* name, QWidget* parent) {
  auto* edit = new QDateEdit(ToQDate(day), parent);
  edit->setObjectName(QString::fromUtf8(name));
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
  return edit;
}

}  // namespace

OpenFileDialog::OpenFileDialog(ui::OpenFileModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("openFileDialog"));
  setWindowTitle(QString::fromUtf8(OpenFileModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);
  // Start runs before any control is built, since the unit list and dates are read from the model
  // right after it.
  available_ = model_.Start();

  units_ = new QComboBox(this);
  units_->setObjectName(QStringLiteral("unitList"));
  FillUnits();
  from_ = DateEdit(model_.from(), "fromDate", this);
  to_ = DateEdit(model_.to(), "toDate", this);
  backup_ = new QCheckBox(QString::fromUtf8(OpenFileModel::kBackupLabel), this);
  backup_->setObjectName(QStringLiteral("backupBox"));

  // FillUnits blocks this list while rebuilding it, so only user changes reach Select.
  connect(units_, &QComboBox::currentIndexChanged, this,
          [this](int index) { model_.Select(index); });
  connect(from_, &QDateEdit::dateChanged, this,
          [this](const QDate& date) { model_.SetFrom(FromQDate(date)); });
  connect(to_, &QDateEdit::dateChanged, this,
          [this](const QDate& date) { model_.SetTo(FromQDate(date)); });
  // The model has the last word: the box is set back to fromBackup() without re-firing, then the
  // unit list is rebuilt from the model's units.
  connect(backup_, &QCheckBox::toggled, this, [this](bool checked) {
    model_.SetFromBackup(checked);
    const QSignalBlocker block(backup_);
    backup_->setChecked(model_.fromBackup());
    FillUnits();
  });

  ok_ = new QPushButton(QString::fromUtf8(OpenFileModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(OpenFileModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &OpenFileDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &OpenFileDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(OpenFileModel::kUnitLabel), units_);
  form->addRow(QString::fromUtf8(OpenFileModel::kFromLabel), from_);
  form->addRow(QString::fromUtf8(OpenFileModel::kToLabel), to_);
  form->addRow(backup_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(form, 1);
  layout->addLayout(buttons);
  setFixedSize(sizeHint());
}

void OpenFileDialog::FillUnits() {
  const QSignalBlocker block(units_);
  units_->clear();
  // The current index comes from the model, not from the list just cleared.
  for (const int unit : model_.units()) units_->addItem(QString::number(unit));
  units_->setCurrentIndex(model_.selected());
}

int OpenFileDialog::exec() {
  if (!available_) {
    // The dialog is never shown; done records Rejected as its result.
    done(Rejected);
    return Rejected;
  }
  return QDialog::exec();
}

void OpenFileDialog::open() {
  if (!available_) {
    done(Rejected);
    return;
  }
  QDialog::open();
}

void OpenFileDialog::accept() {
  // chosen_ is overwritten on every OK; an empty result leaves the dialog open.
  chosen_ = model_.Accept();
  if (!chosen_) return;
  QDialog::accept();
}

}  // namespace orv::gui
