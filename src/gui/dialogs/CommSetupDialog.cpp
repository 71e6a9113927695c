/*
 * Builds the Communication Setup window from the model's port lines. Each line becomes a checkable
 * list item holding its port number, and checking or unchecking an item writes back to the model
 * by row. Each of the three buttons records a Choice before closing: Cancel rejects and the other
 * two accept. The caller reads choice() after the dialog returns and carries it out.
 */
#include "gui/dialogs/CommSetupDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv::gui {

CommSetupDialog::CommSetupDialog(ui::CommSetupModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("commSetupDialog"));
  setWindowTitle(QStringLiteral("Communication Setup"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  auto* label = new QLabel(QStringLiteral("Select Port :"), this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("portList"));
  label->setBuddy(list_);
  for (const ui::CommPortLine& line : model_.lines()) {
    auto* item = new QListWidgetItem(QString::fromStdString(line.text), list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    // The port number is stored on the item, but write-back uses the row. The list must therefore
    // keep the model's order, so it must not be sorted.
    item->setData(Qt::UserRole, line.number);
  }
  // The connection is made after the items are filled in, so setting their initial check states
  // does not echo back into the model.
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // For example, ticking the third item calls SetChecked(2, true).
    model_.SetChecked(static_cast<std::size_t>(list_->row(item)),
                      item->checkState() == Qt::Checked);
  });

  tryToConnect_ = new QPushButton(QStringLiteral("Try to connect"), this);
  workOffline_ = new QPushButton(QStringLiteral("Work offline"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  tryToConnect_->setDefault(true);
  connect(tryToConnect_, &QPushButton::clicked, this, [this] { Finish(Choice::kTryToConnect); });
  connect(workOffline_, &QPushButton::clicked, this, [this] { Finish(Choice::kWorkOffline); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Finish(Choice::kCancel); });

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(tryToConnect_);
  buttons->addWidget(workOffline_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* left = new QVBoxLayout;
  left->addWidget(label);
  left->addWidget(list_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  resize(460, 260);
}

// choice_ is set before the dialog closes so it is ready when exec returns. Escape and the frame's
// close button reject without passing here, so choice_ keeps its default of kCancel.
void CommSetupDialog::Finish(Choice choice) {
  choice_ = choice;
  if (choice == Choice::kCancel) {
    reject();
  } else {
    accept();
  }
}

}  // namespace orv::gui
