/*
 * Asks how many units an auto setup covers, from 1 to AutoSetup::kMaxUnits, in a combo box. Start
 * accepts the dialog, Cancel rejects it, and units() reads the choice.
 */
#include "gui/dialogs/AutoSetupDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "doc/AutoSetup.h"

namespace orv::gui {

using doc::AutoSetup;

AutoSetupDialog::AutoSetupDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("autoSetupDialog"));
  setWindowTitle(QString::fromUtf8(AutoSetup::kChooseCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);
  units_ = new QComboBox(this);
  units_->setObjectName(QStringLiteral("units"));
  // Item n-1 shows the number n, which units() relies on.
  for (int n = 1; n <= AutoSetup::kMaxUnits; ++n) units_->addItem(QString::number(n));
  units_->setCurrentIndex(0);
  start_ = new QPushButton(QString::fromUtf8(AutoSetup::kStart), this);
  start_->setObjectName(QStringLiteral("start"));
  start_->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8(AutoSetup::kCancel), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  connect(start_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(AutoSetup::kUnitsLabel), units_);
  auto* buttons = new QHBoxLayout;
  // The stretch pushes Start and Cancel to the right.
  buttons->addStretch(1);
  buttons->addWidget(start_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  setFixedSize(sizeHint());
}

// The index plus one gives the count: the first entry, index 0, means 1 unit.
int AutoSetupDialog::units() const { return units_->currentIndex() + 1; }

}  // namespace orv::gui
