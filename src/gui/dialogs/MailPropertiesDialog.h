#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/MailPropertiesModel.h"

namespace orv::gui {

// The modal "Mail properties" dialog. What is typed goes straight into the model (and with it
// into the mail settings); OK closes only when the model accepts, Cancel and Escape let the
// model put the opened values back. The password is shown as hidden characters only.
class MailPropertiesDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit MailPropertiesDialog(ui::MailPropertiesModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QCheckBox* notificationsBox() const { return notifications_; }
  [[nodiscard]] QCheckBox* usePrefixBox() const { return usePrefix_; }
  [[nodiscard]] QCheckBox* authenticationBox() const { return authentication_; }
  [[nodiscard]] QLineEdit* toEdit() const { return to_; }
  [[nodiscard]] QLineEdit* fromEdit() const { return from_; }
  [[nodiscard]] QLineEdit* prefixEdit() const { return prefix_; }
  [[nodiscard]] QLineEdit* serverEdit() const { return server_; }
  [[nodiscard]] QLineEdit* accountEdit() const { return account_; }
  [[nodiscard]] QLineEdit* passwordEdit() const { return password_; }
  [[nodiscard]] QLabel* passwordNote() const { return passwordNote_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }
  [[nodiscard]] QPushButton* testButton() const { return test_; }
  [[nodiscard]] QPushButton* filterButton() const { return filter_; }
  // The labels and examples that are enabled with their boxes.
  [[nodiscard]] QList<QLabel*> addressLabels() const { return addressLabels_; }
  [[nodiscard]] QList<QLabel*> accountLabels() const { return accountLabels_; }

  void accept() override;
  void reject() override;

 private:
  // Puts the model's enabled states and the prefix box on the controls.
  void Show();
  void RunFilter();

  ui::MailPropertiesModel& model_;
  QCheckBox* notifications_ = nullptr;
  QCheckBox* usePrefix_ = nullptr;
  QCheckBox* authentication_ = nullptr;
  QLineEdit* to_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* prefix_ = nullptr;
  QLineEdit* server_ = nullptr;
  QLineEdit* account_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLabel* passwordNote_ = nullptr;
  QList<QLabel*> addressLabels_;
  QList<QLabel*> accountLabels_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* test_ = nullptr;
  QPushButton* filter_ = nullptr;
};

}  // namespace orv::gui
