/*
 * Presents a DisplayRateModel as a rate combo box and two method radio buttons. Every user change
 * goes to the model first, and ShowModel then redraws all widgets from it, so the model alone
 * decides the selection, the checks and the enabled state. exec and open refuse to show the dialog
 * when the model has no group. accept always closes after storing the model's choice.
 */
#include "gui/dialogs/AdvancedOpenDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::gui {

using ui::DisplayRateModel;

AdvancedOpenDialog::AdvancedOpenDialog(ui::DisplayRateModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("advancedOpenDialog"));
  setWindowTitle(QString::fromUtf8(DisplayRateModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  auto* rateLabel = new QLabel(QString::fromUtf8(DisplayRateModel::kRateLabel), this);
  rateLabel->setObjectName(QStringLiteral("rateLabel"));
  rates_ = new QComboBox(this);
  rates_->setObjectName(QStringLiteral("rateList"));
  for (const int rate : model_.rates()) {
    // Each entry carries its rate as item data, next to the model's text for that rate.
    rates_->addItem(QString::fromUtf8(DisplayRateModel::RateText(rate)), rate);
  }
  rateLabel->setBuddy(rates_);
  connect(rates_, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.Select(index);
    ShowModel();
  });

  average_ = new QRadioButton(QString::fromUtf8(DisplayRateModel::kAverage), this);
  average_->setObjectName(QStringLiteral("averageButton"));
  closeSample_ = new QRadioButton(QString::fromUtf8(DisplayRateModel::kCloseSample), this);
  closeSample_->setObjectName(QStringLiteral("closeSampleButton"));
  // clicked is used rather than toggled, so the checks set in ShowModel do not call back into the
  // model.
  connect(average_, &QRadioButton::clicked, this, [this] {
    model_.CheckAverage();
    ShowModel();
  });
  connect(closeSample_, &QRadioButton::clicked, this, [this] {
    model_.CheckCloseSample();
    ShowModel();
  });

  ok_ = new QPushButton(QString::fromUtf8(DisplayRateModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(DisplayRateModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &AdvancedOpenDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &AdvancedOpenDialog::reject);

  auto* choices = new QGridLayout;
  choices->addWidget(rateLabel, 0, 0);
  choices->addWidget(rates_, 0, 1);
  choices->addWidget(average_, 1, 1);
  choices->addWidget(closeSample_, 2, 1);
  choices->setRowStretch(3, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(choices, 1);
  layout->addLayout(buttons);
  ShowModel();
  // Fixed to the size the layout needs once the model's state is shown.
  setFixedSize(sizeHint());
}

void AdvancedOpenDialog::ShowModel() {
  {
    // Showing the model's state must not be read back as a choice.
    const QSignalBlocker quiet(rates_);
    rates_->setCurrentIndex(model_.selected());
  }
  // Exclusive buttons cannot both be cleared while exclusive.
  average_->setAutoExclusive(false);
  closeSample_->setAutoExclusive(false);
  average_->setChecked(model_.averageChecked());
  closeSample_->setChecked(model_.closeSampleChecked());
  // Exclusivity is restored so that a user click on one method still unchecks the other.
  average_->setAutoExclusive(true);
  closeSample_->setAutoExclusive(true);
  average_->setEnabled(model_.methodsEnabled());
  closeSample_->setEnabled(model_.methodsEnabled());
}

int AdvancedOpenDialog::exec() {
  // With no group there is nothing to open: the dialog finishes as rejected without being shown.
  if (!model_.hasGroup()) {
    done(Rejected);
    return Rejected;
  }
  return QDialog::exec();
}

void AdvancedOpenDialog::open() {
  if (!model_.hasGroup()) {
    done(Rejected);
    return;
  }
  QDialog::open();
}

void AdvancedOpenDialog::accept() {
  // Whatever the model returns is stored before closing; no path here keeps the dialog open.
  chosen_ = model_.Accept();
  QDialog::accept();
}

}  // namespace orv::gui
