/*
 * Presents a MailPropertiesModel as a modal form seeded from model.mail() and the model's prefix
 * state. Every checkbox and typed edit goes into the model at once, and the checkboxes then call
 * Show to redraw enabled states and the prefix text. OK closes only when the model's Accept
 * returns true; Cancel, Escape and the frame all pass through reject so the model's Cancel runs
 * first. Test is handed to the model, and Filter settings opens a nested MailFilterDialog on a
 * local filter model.
 */
#include "gui/dialogs/MailPropertiesDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/dialogs/MailFilterDialog.h"

namespace orv::gui {

using ui::MailPropertiesModel;

MailPropertiesDialog::MailPropertiesDialog(ui::MailPropertiesModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("mailPropertiesDialog"));
  setWindowTitle(QString::fromUtf8(MailPropertiesModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  const settings::MailSettings& mail = model_.mail();
  const auto box = [this](const char* text, const char* name, bool checked) {
    auto* b = new QCheckBox(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setChecked(checked);
    return b;
  };
  const auto edit = [this](const std::string& text, const char* name) {
    auto* e = new QLineEdit(QString::fromStdString(text), this);
    e->setObjectName(QString::fromUtf8(name));
    return e;
  };
  const auto label = [this](const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setBuddy(buddy);
    return l;
  };
  // The settings keep these flags as numbers; any non-zero value shows as checked.
  notifications_ =
      box(MailPropertiesModel::kSendNotifications, "notificationsBox", mail.notificationsOn != 0);
  usePrefix_ = box(MailPropertiesModel::kUsePrefix, "usePrefixBox", model_.usePrefix());
  authentication_ = box(MailPropertiesModel::kRequiresAuthentication, "authenticationBox",
                        mail.authentication != 0);
  to_ = edit(mail.toAddress, "toEdit");
  from_ = edit(mail.fromAddress, "fromEdit");
  prefix_ = edit(model_.prefixText(), "prefixEdit");
  server_ = edit(mail.serverName, "serverEdit");
  account_ = edit(mail.accountName, "accountEdit");
  password_ = edit(mail.password, "passwordEdit");
  password_->setEchoMode(QLineEdit::Password);
  passwordNote_ = new QLabel(QString::fromUtf8(model_.passwordNote()), this);
  passwordNote_->setObjectName(QStringLiteral("passwordNote"));
  passwordNote_->setWordWrap(true);
  // The note is hidden when the model gives an empty string, so no blank wrapped row takes space
  // in the grid.
  passwordNote_->setVisible(*model_.passwordNote() != '\0');

  QLabel* toLabel = label(MailPropertiesModel::kToLabel, to_);
  QLabel* fromLabel = label(MailPropertiesModel::kFromLabel, from_);
  QLabel* serverLabel = label(MailPropertiesModel::kServerLabel, server_);
  // The examples have no buddy; they sit in addressLabels_ so Show enables and disables them with
  // the address fields.
  QLabel* toExample = label(MailPropertiesModel::kToExample, nullptr);
  QLabel* fromExample = label(MailPropertiesModel::kFromExample, nullptr);
  addressLabels_ = {toLabel, fromLabel, serverLabel, toExample, fromExample};
  accountLabels_ = {label(MailPropertiesModel::kAccountLabel, account_),
                    label(MailPropertiesModel::kPasswordLabel, password_)};

  // Each toggle updates the model first, then Show redraws the enabled states that follow from it.
  connect(notifications_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetNotifications(on);
    Show();
  });
  connect(usePrefix_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetUsePrefix(on);
    Show();
  });
  connect(authentication_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetAuthentication(on);
    Show();
  });
  // Edits go through textEdited, which Qt emits only for user typing and not for setText, so each
  // keystroke reaches the model as a std::string.
  const auto typed = [](const QString& text) { return text.toStdString(); };
  connect(to_, &QLineEdit::textEdited, this,
          [this, typed](const QString& t) { model_.SetTo(typed(t)); });
  connect(from_, &QLineEdit::textEdited, this,
          [this, typed](const QString& t) { model_.SetFrom(typed(t)); });
  connect(prefix_, &QLineEdit::textEdited, this,
          [this, typed](const QString& t) { model_.SetPrefixText(typed(t)); });
  connect(server_, &QLineEdit::textEdited, this,
          [this, typed](const QString& t) { model_.SetServer(typed(t)); });
  connect(account_, &QLineEdit::textEdited, this,
          [this, typed](const QString& t) { model_.SetAccount(typed(t)); });
  connect(password_, &QLineEdit::textEdited, this,
          [this, typed](const QString& t) { model_.SetPassword(typed(t)); });

  // Auto-default is off on every button, so only OK, made default just below, answers Enter.
  const auto button = [this](const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
  };
  ok_ = button(MailPropertiesModel::kOk, "okButton");
  ok_->setDefault(true);
  cancel_ = button(MailPropertiesModel::kCancel, "cancelButton");
  test_ = button(MailPropertiesModel::kTest, "testButton");
  filter_ = button(MailPropertiesModel::kFilterSettings, "filterButton");
  connect(ok_, &QPushButton::clicked, this, &MailPropertiesDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &MailPropertiesDialog::reject);
  connect(test_, &QPushButton::clicked, this, [this] { model_.Test(); });
  connect(filter_, &QPushButton::clicked, this, &MailPropertiesDialog::RunFilter);

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(notifications_, row++, 0, 1, 2);
  grid->addWidget(toLabel, row, 0);
  grid->addWidget(to_, row++, 1);
  grid->addWidget(toExample, row++, 1);
  grid->addWidget(fromLabel, row, 0);
  grid->addWidget(from_, row++, 1);
  grid->addWidget(fromExample, row++, 1);
  grid->addWidget(usePrefix_, row, 0);
  grid->addWidget(prefix_, row++, 1);
  grid->addWidget(serverLabel, row, 0);
  grid->addWidget(server_, row++, 1);
  grid->addWidget(authentication_, row++, 0, 1, 2);
  grid->addWidget(accountLabels_[0], row, 0);
  grid->addWidget(account_, row++, 1);
  grid->addWidget(accountLabels_[1], row, 0);
  grid->addWidget(password_, row++, 1);
  grid->addWidget(passwordNote_, row++, 0, 1, 2);
  // The empty row after the last widget takes any extra height, keeping the fields packed at the
  // top.
  grid->setRowStretch(row, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {ok_, cancel_, test_, filter_}) buttons->addWidget(b);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);

  Show();
}

void MailPropertiesDialog::Show() {
  // The prefix text is rewritten from the model on every Show with the edit's signals blocked, so
  // the rewrite is not handed back as an edit.
  const QSignalBlocker quiet(prefix_);
  prefix_->setText(QString::fromStdString(model_.prefixText()));
  prefix_->setEnabled(model_.prefixEnabled());
  // To, From and Server, with their labels and examples, all follow the model's addressesEnabled.
  for (QWidget* w :
       {static_cast<QWidget*>(to_), static_cast<QWidget*>(from_), static_cast<QWidget*>(server_)}) {
    w->setEnabled(model_.addressesEnabled());
  }
  for (QLabel* l : addressLabels_) l->setEnabled(model_.addressesEnabled());
  authentication_->setEnabled(model_.authenticationEnabled());
  // Account and password follow accountEnabled, separate from authenticationEnabled, which governs
  // only the box itself.
  account_->setEnabled(model_.accountEnabled());
  password_->setEnabled(model_.accountEnabled());
  for (QLabel* l : accountLabels_) l->setEnabled(model_.accountEnabled());
}

void MailPropertiesDialog::RunFilter() {
  // The nested dialog edits a local model taken from model_.Filter(); only after its OK does
  // SetFilter receive filter.Accept(), so cancelling it never calls SetFilter.
  ui::MailFilterModel filter = model_.Filter();
  MailFilterDialog dialog(filter, this);
  if (dialog.exec() == QDialog::Accepted) model_.SetFilter(filter.Accept());
}

void MailPropertiesDialog::accept() {
  // When Accept returns false the dialog stays open with the typed values still in the model.
  if (model_.Accept()) QDialog::accept();
}

void MailPropertiesDialog::reject() {
  // Qt routes Escape and the frame's close to reject, so they cancel the model exactly as the
  // Cancel button does.
  model_.Cancel();
  QDialog::reject();
}

}  // namespace orv::gui
