/*
 * Edits a CalibrationDialogModel through a sensor combo box, four text fields for two pairs of
 * reference and logger values, and Default, Calibrate, Factory Default and Close buttons. Field
 * texts reach the model when a field gains or loses focus, and before each button action. After
 * either, ShowFields redisplays the model's four values. Each action's outcome is passed to the
 * optional handler given at construction.
 */
#include "gui/dialogs/CalibrationDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialogs/DialogWidgets.h"

namespace orv::gui {

using Model = ui::CalibrationDialogModel;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

CalibrationDialog::CalibrationDialog(ui::CalibrationDialogModel& model, OutcomeHandler outcome,
                                     QWidget* parent)
    : QDialog(parent), model_(model), outcome_(std::move(outcome)) {
  setObjectName(QStringLiteral("calibrationDialog"));
  setWindowTitle(Q(Model::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);
  sensors_ = new QComboBox(this);
  sensors_->setObjectName(QStringLiteral("sensor"));
  for (const auto& s : model_.sensors()) sensors_->addItem(QString::fromStdString(s.text));
  sensors_->setCurrentIndex(model_.selected());
  // activated fires on a user choice only, so setting the index above does not call Select.
  connect(sensors_, &QComboBox::activated, this, [this](int index) {
    model_.Select(index);
    ShowFields();
  });

  auto* values = new QGroupBox(Q(Model::kValuesGroup), this);
  auto* grid = new QGridLayout(values);
  grid->addWidget(new QLabel(Q(Model::kReferenceHead), values), 0, 1);
  grid->addWidget(new QLabel(Q(Model::kLoggerHead), values), 0, 2);
  grid->addWidget(new QLabel(Q(Model::kFirstRow), values), 1, 0);
  grid->addWidget(new QLabel(Q(Model::kSecondRow), values), 2, 0);
  const char* names[] = {"reference1", "logger1", "reference2", "logger2"};
  // i/2 picks the row and i%2 the column: index 0 is reference1 at row 1, column 1, and index 3 is
  // logger2 at row 2, column 2. The same index is cast to Model::Field in TakeFields and
  // eventFilter.
  for (int i = 0; i < 4; ++i) {
    fields_[static_cast<std::size_t>(i)] = new QLineEdit(values);
    QLineEdit* f = fields_[static_cast<std::size_t>(i)];
    f->setObjectName(Q(names[i]));
    // Focus events of each field are delivered to eventFilter below.
    f->installEventFilter(this);
    grid->addWidget(f, 1 + i / 2, 1 + i % 2);
  }

  default_ = NamedButton(Model::kDefault, "default", this);
  calibrate_ = NamedButton(Model::kCalibrate, "calibrate", this);
  factory_ = NamedButton(Model::kFactoryDefault, "factoryDefault", this);
  close_ = NamedButton(Model::kClose, "close", this);
  connect(default_, &QPushButton::clicked, this, [this] { Run(&Model::Default); });
  connect(calibrate_, &QPushButton::clicked, this, [this] { Run(&Model::Calibrate); });
  connect(factory_, &QPushButton::clicked, this, [this] { Run(&Model::FactoryDefault); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* sensorRow = new QHBoxLayout;
  sensorRow->addWidget(new QLabel(Q(Model::kChooseSensor), this));
  sensorRow->addWidget(sensors_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(default_);
  buttons->addWidget(calibrate_);
  buttons->addWidget(factory_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sensorRow);
  layout->addWidget(values);
  layout->addLayout(buttons);
  ShowFields();
  setFixedSize(sizeHint());
}

void CalibrationDialog::TakeFields() {
  for (int i = 0; i < 4; ++i) {
    model_.SetField(static_cast<Model::Field>(i),
                    fields_[static_cast<std::size_t>(i)]->text().toStdString());
  }
}

void CalibrationDialog::ShowFields() {
  for (int i = 0; i < 4; ++i) {
    QLineEdit* f = fields_[static_cast<std::size_t>(i)];
    // Blocked so that showing the model's values emits no signals from the fields.
    const QSignalBlocker block(f);
    f->setText(QString::fromStdString(model_.fields()[static_cast<std::size_t>(i)]));
  }
}

// Pushes all four texts first so the action sees what is typed, then shows whatever the action
// left in the fields before reporting the outcome.
void CalibrationDialog::Run(Model::Outcome (Model::*button)()) {
  TakeFields();
  const Model::Outcome outcome = (model_.*button)();
  ShowFields();
  // The handler is optional; when it is empty, reporting is skipped.
  if (outcome_) outcome_(outcome);
}

bool CalibrationDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    for (int i = 0; i < 4; ++i) {
      if (watched != fields_[static_cast<std::size_t>(i)]) continue;
      const auto field = static_cast<Model::Field>(i);
      model_.SetField(field, fields_[static_cast<std::size_t>(i)]->text().toStdString());
      model_.OnFieldFocus(field);
      ShowFields();
    }
  }
  // The filter only observes; the event is handed on to the base filter as usual.
  return QDialog::eventFilter(watched, event);
}

}  // namespace orv::gui
