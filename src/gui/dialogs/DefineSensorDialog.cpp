/*
 * Builds the Define New Sensor form and keeps it in step with the model. Typing in the name, unit
 * or value fields and picking a symbol write straight into the model's public fields. Choosing a
 * slot or base, and Add and Remove, call model methods and then Refresh, which redraws every
 * widget from the model. Refresh blocks signals and sets refreshing_ while it writes, so its own
 * changes never come back as edits. OK goes through accept, which closes only when the model
 * accepts and otherwise redraws.
 */
#include "gui/dialogs/DefineSensorDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::gui {

using Model = ui::DefineSensorDialogModel;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Sets the object name that tests look up, and returns the same pointer so creation and naming fit
// in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(Q(name));
  return widget;
}

// Skipping setText when the text already matches keeps the cursor and undo history of the field
// being typed in. The blocker keeps the write from raising edit signals.
void SetText(QLineEdit* edit, const std::string& text, int limit) {
  const QSignalBlocker block(edit);
  edit->setMaxLength(limit);
  if (edit->text() != Q(text)) edit->setText(Q(text));
}

}  // namespace

DefineSensorDialog::DefineSensorDialog(ui::DefineSensorDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("defineSensorDialog"));
  setWindowTitle(Q(Model::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);
  base_ = Named(new QComboBox(this), "base");
  for (const auto& b : model_.bases()) base_->addItem(Q(b.text));
  slots_ = Named(new QListWidget(this), "sensors");
  add_ = Named(new QPushButton(Q(Model::kAdd), this), "add");
  remove_ = Named(new QPushButton(Q(Model::kRemove), this), "remove");
  name_ = Named(new QLineEdit(this), "name");
  unit_ = Named(new QLineEdit(this), "unit");
  unitLabel_ = new QLabel(Q(Model::kSensorUnit), this);
  symbol_ = Named(new QComboBox(this), "symbol");
  for (const auto& s : Model::SymbolNames()) symbol_->addItem(Q(s));
  symbolLabel_ = new QLabel(Q(Model::kSensorIcon), this);

  auto* values = new QGroupBox(Q(Model::kCalibrationValues), this);
  auto* grid = new QGridLayout(values);
  grid->addWidget(new QLabel(Q(Model::kBaseSensor), values), 0, 1);
  grid->addWidget(new QLabel(Q(Model::kNewSensor), values), 0, 2);
  grid->addWidget(new QLabel(Q(Model::kValue1), values), 1, 0);
  grid->addWidget(new QLabel(Q(Model::kValue2), values), 2, 0);
  // The name order matches the model's field order. The grid place follows from the index: i=0
  // (base1) goes to row 1, column 1; i=1 (base2) to row 2, column 1; i=2 (new1) to row 1, column
  // 2; and i=3 (new2) to row 2, column 2.
  const char* names[] = {"base1", "base2", "new1", "new2"};
  for (int i = 0; i < 4; ++i) {
    values_[static_cast<std::size_t>(i)] = Named(new QLineEdit(values), names[i]);
    // Base values in the first column, new values in the second; row by value number.
    grid->addWidget(values_[static_cast<std::size_t>(i)], 1 + i % 2, 1 + i / 2);
    // textEdited fires only for the user's typing, not for setText, so Refresh writing these
    // fields never loops back into the model. The lambda captures i by value, one copy per field.
    connect(values_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
            [this, i](const QString& t) {
              model_.values[static_cast<std::size_t>(i)] = t.toStdString();
            });
  }

  ok_ = Named(new QPushButton(Q(Model::kOk), this), "ok");
  ok_->setDefault(true);
  auto* cancel = Named(new QPushButton(Q(Model::kCancel), this), "cancel");

  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.name = t.toStdString(); });
  connect(unit_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_.unit = t.toStdString(); });
  // activated fires only on a user choice, so Refresh setting the index does not overwrite the
  // model's symbol.
  connect(symbol_, &QComboBox::activated, this,
          [this](int i) { model_.symbol = static_cast<std::uint8_t>(i); });
  // A new base can change the value limits, whether the base values are editable and whether the
  // unit and symbol show, so the whole form is redrawn.
  connect(base_, &QComboBox::activated, this, [this](int i) {
    model_.ChangeBase(i);
    Refresh();
  });
  // The refreshing_ flag drops row changes that Refresh itself causes. When SelectRow refuses the
  // row, Refresh sets the list back to the model's shown row.
  connect(slots_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (refreshing_) return;
    (void)model_.SelectRow(row);  // a refused slot stays shown
    Refresh();
  });
  // Add's result is ignored: Refresh shows whatever slot the model then reports as shown.
  connect(add_, &QPushButton::clicked, this, [this] {
    (void)model_.Add();
    Refresh();
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    model_.Remove();
    Refresh();
  });
  connect(ok_, &QPushButton::clicked, this, &DefineSensorDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* list = new QVBoxLayout;
  list->addWidget(slots_);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(add_);
  listButtons->addWidget(remove_);
  list->addLayout(listButtons);
  auto* form = new QFormLayout;
  form->addRow(Q(Model::kBasedOn), base_);
  form->addRow(Q(Model::kSensorName), name_);
  form->addRow(unitLabel_, unit_);
  form->addRow(values);
  form->addRow(symbolLabel_, symbol_);
  auto* columns = new QHBoxLayout;
  columns->addLayout(list);
  columns->addLayout(form);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);
  // The first Refresh runs after every connection exists, so the list, the fields and their
  // enabled states come from the model from the start.
  Refresh();
}

// Rebuilds the slot list, then writes each field, its length limit and its enabled state from the
// model.
void DefineSensorDialog::Refresh() {
  refreshing_ = true;
  {
    const QSignalBlocker block(slots_);
    slots_->clear();
    for (const auto& n : model_.SlotNames()) slots_->addItem(Q(n));
    // This runs inside the blocker, so selecting the shown row emits no currentRowChanged.
    slots_->setCurrentRow(model_.shownRow());
  }
  const bool on = model_.FieldsEnabled();
  {
    const QSignalBlocker block(base_);
    base_->setCurrentIndex(model_.baseIndex);
  }
  SetText(name_, model_.name, static_cast<int>(Model::NameLimit()));
  SetText(unit_, model_.unit, static_cast<int>(Model::UnitLimit()));
  for (int i = 0; i < 4; ++i) {
    const auto field = static_cast<Model::Field>(i);
    QLineEdit* f = values_[static_cast<std::size_t>(i)];
    SetText(f, model_.values[static_cast<std::size_t>(i)],
            static_cast<int>(model_.ValueLimit(field)));
    // Base value fields need both FieldsEnabled and BaseValuesEditable, while new value fields
    // follow FieldsEnabled alone.
    const bool base = field == Model::kBase1 || field == Model::kBase2;
    f->setEnabled(on && (!base || model_.BaseValuesEditable()));
  }
  {
    const QSignalBlocker block(symbol_);
    symbol_->setCurrentIndex(model_.symbol);
  }
  unit_->setVisible(model_.UnitVisible());
  unitLabel_->setVisible(model_.UnitVisible());
  symbol_->setVisible(model_.SymbolVisible());
  symbolLabel_->setVisible(model_.SymbolVisible());
  // Add and OK are not in this list, so they stay enabled even when the fields are off.
  for (QWidget* w : std::initializer_list<QWidget*>{base_, name_, unit_, symbol_, remove_}) {
    w->setEnabled(on);
  }
  refreshing_ = false;
}

void DefineSensorDialog::accept() {
  // When the model refuses, Refresh shows whatever the model changed, and the dialog stays open.
  if (!model_.Accept()) {
    Refresh();
    return;
  }
  QDialog::accept();
}

}  // namespace orv::gui
