/*
 * Shows a modal print-options box: two exclusive radio buttons for the format and a line-count
 * field, all backed by an IrPrintModel held by reference. Switching the format tells the model,
 * and ShowFormat then enables or disables the count field and its label as the model says. An
 * event filter lets the model rewrite the count text whenever the field gains or loses focus. OK
 * always closes, storing the model's Ok result in request_.
 */
#include "gui/dialogs/IrPrintDialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::gui {

using ui::IrPrintModel;

IrPrintDialog::IrPrintDialog(ui::IrPrintModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("irPrintDialog"));
  setWindowTitle(QString::fromUtf8(IrPrintModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  format1_ = new QRadioButton(QString::fromUtf8(IrPrintModel::kFormat1), this);
  format1_->setObjectName(QStringLiteral("printFormat1"));
  format2_ = new QRadioButton(QString::fromUtf8(IrPrintModel::kFormat2), this);
  format2_->setObjectName(QStringLiteral("printFormat2"));
  auto* formats = new QButtonGroup(this);
  formats->addButton(format1_);
  formats->addButton(format2_);
  (model_.format1() ? format1_ : format2_)->setChecked(true);
  // Only format1_ is connected: in the exclusive group, checking format2_ unchecks format1_, which
  // emits toggled(false), so this one slot sees both choices.
  connect(format1_, &QRadioButton::toggled, this, [this](bool checked) {
    model_.SelectFormat1(checked);
    ShowFormat();
  });

  lines_ = new QLineEdit(QString::fromStdString(model_.linesText()), this);
  lines_->setObjectName(QStringLiteral("lineCount"));
  lines_->setMaximumWidth(60);
  // Routes the edit's focus events through eventFilter below.
  lines_->installEventFilter(this);
  linesLabel_ = new QLabel(QString::fromUtf8(IrPrintModel::kLinesLabel), this);
  linesLabel_->setObjectName(QStringLiteral("lineCountLabel"));
  linesLabel_->setBuddy(lines_);

  ok_ = new QPushButton(QString::fromUtf8(IrPrintModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(IrPrintModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &IrPrintDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &IrPrintDialog::reject);

  auto* count = new QHBoxLayout;
  count->addSpacing(20);
  count->addWidget(lines_);
  count->addWidget(linesLabel_);
  count->addStretch(1);
  auto* choices = new QVBoxLayout;
  choices->addWidget(format1_);
  choices->addWidget(format2_);
  choices->addLayout(count);
  choices->addStretch(1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(choices, 1);
  layout->addLayout(buttons);

  // Needed here because the starting setChecked ran before the toggled connection and did not call
  // ShowFormat.
  ShowFormat();
  setFixedSize(sizeHint());
}

void IrPrintDialog::ShowFormat() {
  lines_->setEnabled(model_.linesEnabled());
  linesLabel_->setEnabled(model_.linesEnabled());
}

bool IrPrintDialog::eventFilter(QObject* watched, QEvent* event) {
  // Only focus entering or leaving the count field matters. Other widgets and other events pass
  // straight through.
  if (watched == lines_ &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // The field is rewritten only when the model reports a change, and then takes the model's text
    // for the count.
    if (model_.FieldFocusChanged(lines_->text().toStdString()))
      lines_->setText(QString::fromStdString(model_.linesText()));
  }
  // The event is always passed on, never consumed, so the edit still handles its own focus.
  return QDialog::eventFilter(watched, event);
}

void IrPrintDialog::accept() {
  // Unlike the other dialogs, OK never stays open: whatever was typed goes to the model's Ok, and
  // its result is kept in request_.
  request_ = model_.Ok(lines_->text().toStdString());
  const QString shown = QString::fromStdString(model_.linesText());
  // Shows the model's text for the count when it differs from what was typed, so the field matches
  // what was accepted.
  if (lines_->text() != shown) lines_->setText(shown);
  QDialog::accept();
}

}  // namespace orv::gui
