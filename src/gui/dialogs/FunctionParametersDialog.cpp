/*
 * Builds a modal form of text fields, one for each FunctionParametersModel::Field, split between
 * an MKT group box and an F0 group box. Every edit sends its text to the model as it is typed. OK
 * asks the model's Accept to validate the fields. On failure the dialog stays open and focuses the
 * field the model names.
 */
#include "gui/dialogs/FunctionParametersDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::gui {

using ui::FunctionParametersModel;
using Field = FunctionParametersModel::Field;

namespace {

// Indexed by the loop counter that is also cast to Field, so the order here must follow the enum's
// order and have exactly kFieldCount names.
constexpr std::array<const char*, FunctionParametersModel::kFieldCount> kObjectNames = {
    "activationEnergy", "lowLimit", "highLimit", "referenceTemperature", "deathTemperature"};

}  // namespace

FunctionParametersDialog::FunctionParametersDialog(FunctionParametersModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("functionParametersDialog"));
  setWindowTitle(QString::fromUtf8(FunctionParametersModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  auto* mkt = new QGroupBox(QString::fromUtf8(FunctionParametersModel::kMktGroup), this);
  auto* f0 = new QGroupBox(QString::fromUtf8(FunctionParametersModel::kF0Group), this);
  auto* mktForm = new QFormLayout(mkt);
  auto* f0Form = new QFormLayout(f0);
  for (std::size_t i = 0; i < FunctionParametersModel::kFieldCount; ++i) {
    const auto which = static_cast<Field>(i);
    // Each field starts with the model's current text for that slot.
    auto* edit = new QLineEdit(QString::fromStdString(model_.text(which)), this);
    edit->setObjectName(QString::fromUtf8(kObjectNames[i]));
    connect(edit, &QLineEdit::textChanged, this,
            [this, which](const QString& text) { model_.SetText(which, text.toStdString()); });
    fields_[i] = edit;
    // Fields whose enum value is below kReferenceTemperature go to the MKT group, and the rest go
    // to the F0 group.
    QFormLayout* form = which < Field::kReferenceTemperature ? mktForm : f0Form;
    form->addRow(QString::fromUtf8(FunctionParametersModel::Label(which)), edit);
  }

  ok_ = new QPushButton(QString::fromUtf8(FunctionParametersModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(FunctionParametersModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &FunctionParametersDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &FunctionParametersDialog::reject);

  auto* groups = new QVBoxLayout;
  groups->addWidget(mkt);
  groups->addWidget(f0);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(groups, 1);
  layout->addLayout(buttons);
  // Fixed to the size the layout wants once every row has been added.
  setFixedSize(sizeHint());
}

void FunctionParametersDialog::accept() {
  // A failed Accept returns without calling QDialog::accept, so the dialog stays open. If
  // badField() is empty, nothing gets focus, but the dialog still stays open.
  if (!model_.Accept()) {
    if (const auto bad = model_.badField()) {
      field(*bad)->setFocus();
      field(*bad)->selectAll();
    }
    return;
  }
  QDialog::accept();
}

}  // namespace orv::gui
