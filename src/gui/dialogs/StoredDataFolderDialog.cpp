/*
 * Shows and edits a ui::StoredDataFolderModel in a modal dialog made of two check boxes, two
 * read-only folder fields with Browse buttons, and OK and Cancel. Every user action goes to the
 * model first, and then Sync copies the model's whole state back into the widgets. As a result,
 * the model alone decides which boxes are ticked, which Browse buttons are enabled and what the
 * folders read. OK calls the model's Accept before closing, while Cancel closes without telling
 * the model.
 */
#include "gui/dialogs/StoredDataFolderDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::gui {

using ui::StoredDataFolderModel;

StoredDataFolderDialog::StoredDataFolderDialog(ui::StoredDataFolderModel& model, QWidget* parent)
    : QDialog(parent), model_(model), picker_([](QWidget* owner, const QString& current) {
        return QFileDialog::getExistingDirectory(
            owner, QString::fromUtf8(StoredDataFolderModel::kCaption), current);
      }) {
  setObjectName(QStringLiteral("storedDataFolderDialog"));
  setWindowTitle(QString::fromUtf8(StoredDataFolderModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  auto field = [this](const char* name) {
    // Folders change only through "Browse...", so each keeps its closing '/'.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setReadOnly(true);
    // The width fits about 48 'x' characters in the field's font, so a typical path is visible
    // without the dialog growing.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    return edit;
  };
  auto button = [this](const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(StoredDataFolderModel::kBrowse), this);
    b->setObjectName(QString::fromUtf8(name));
    // Browse buttons are not auto-default, so Return triggers OK, the default button, rather than
    // the Browse button that has focus.
    b->setAutoDefault(false);
    return b;
  };
  saveData_ = new QCheckBox(QString::fromUtf8(StoredDataFolderModel::kSaveDataLabel), this);
  saveData_->setObjectName(QStringLiteral("saveDataBox"));
  dataFolder_ = field("dataFolder");
  dataBrowse_ = button("dataBrowse");
  saveText_ = new QCheckBox(QString::fromUtf8(StoredDataFolderModel::kSaveTextLabel), this);
  saveText_->setObjectName(QStringLiteral("saveTextBox"));
  textFolder_ = field("textFolder");
  textBrowse_ = button("textBrowse");

  connect(saveData_, &QCheckBox::toggled, this, [this](bool on) {
    // Sync runs after each model call, because the model also decides the matching Browse button's
    // enabled state and the folder texts.
    model_.SetSaveData(on);
    Sync();
  });
  connect(saveText_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetSaveText(on);
    Sync();
  });
  connect(dataBrowse_, &QPushButton::clicked, this, [this] {
    // The picker starts at the field's current text. A cancelled browse passes an empty string on
    // to ChooseDataFolder, and Sync then shows whatever the model kept.
    model_.ChooseDataFolder(picker_(this, dataFolder_->text()).toStdString());
    Sync();
  });
  connect(textBrowse_, &QPushButton::clicked, this, [this] {
    model_.ChooseTextFolder(picker_(this, textFolder_->text()).toStdString());
    Sync();
  });

  ok_ = new QPushButton(QString::fromUtf8(StoredDataFolderModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(StoredDataFolderModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &StoredDataFolderDialog::accept);
  // Cancel uses QDialog::reject unchanged. The model is not told, and changes made through the
  // boxes and Browse buttons are already in it.
  connect(cancel_, &QPushButton::clicked, this, &StoredDataFolderDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(saveData_, 0, 0, 1, 2);
  grid->addWidget(dataFolder_, 1, 0);
  grid->addWidget(dataBrowse_, 1, 1);
  grid->addWidget(saveText_, 2, 0, 1, 2);
  grid->addWidget(textFolder_, 3, 0);
  grid->addWidget(textBrowse_, 3, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);
  // The widgets are filled before the size is fixed from sizeHint; after that the dialog cannot be
  // resized.
  Sync();
  setFixedSize(sizeHint());
}

void StoredDataFolderDialog::Sync() {
  // The boxes' signals are blocked while they are set. Otherwise setChecked would emit toggled,
  // call the model's setter again and re-enter Sync.
  const QSignalBlocker blockData(saveData_);
  const QSignalBlocker blockText(saveText_);
  saveData_->setChecked(model_.saveData());
  saveText_->setChecked(model_.saveText());
  dataBrowse_->setEnabled(model_.dataBrowseEnabled());
  textBrowse_->setEnabled(model_.textBrowseEnabled());
  dataFolder_->setText(QString::fromStdString(model_.dataFolder()));
  textFolder_->setText(QString::fromStdString(model_.textFolder()));
}

void StoredDataFolderDialog::accept() {
  // The model takes the choice before the dialog closes, so exec() returns Accepted only after
  // Accept has run.
  model_.Accept();
  QDialog::accept();
}

}  // namespace orv::gui
