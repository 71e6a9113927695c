/*
 * Checks the Mail Properties dialog over MailPropertiesModel. Checkboxes enable the address and
 * login fields, edits go straight into the MailSettings the model holds, Cancel restores the
 * stored settings, and OK validates the To address before taking the subject prefix. Test Mail
 * queues a subject stamped from a fake clock into a recording AlertQueue, and the filter dialog
 * shows the alert delay as cycles. Opened owns every piece, declared so each exists before the one
 * built on it.
 */
#include "gui/dialogs/MailPropertiesDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "gui/dialogs/MailFilterDialog.h"
#include "platform/FakeClock.h"
#include "platform/ScriptedPrompt.h"

namespace orv::gui {
namespace {

// Clicks a check box on its indicator: a box stretched by its layout does not take clicks in
// the empty space right of its text.
void ClickBox(QAbstractButton* box) {
  // x = 6 lands on the indicator near the left edge; y is the vertical middle.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Records queued subjects instead of sending; the pump does nothing.
struct Alerts final : notify::AlertQueue {
  std::vector<std::string> queued;
  void QueueMail(const std::string& subject) override { queued.push_back(subject); }
  void StartMailPump() override {}
};

struct Opened {
  platform::ScriptedPrompt prompt;
  Alerts alerts;
  // A fixed time makes the Test Mail subject known in advance.
  platform::FakeClock clock{analysis::DateTime::FromFields(2024, 1, 2, 9, 5, 7).ticks};
  settings::MailSettings mail;
  ui::MailPropertiesModel model;
  MailPropertiesDialog dialog;
  explicit Opened(const settings::MailSettings& stored, bool keyring = true)
      : mail(stored), model(prompt, mail, alerts, clock, keyring), dialog(model) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
};

// Filled-in settings with notificationsOn left untouched, which the first test shows the dialog
// treats as mail off.
settings::MailSettings Off() {
  settings::MailSettings m;
  m.serverName = "mail.example.com";
  m.fromAddress = "monitor@example.com";
  m.toAddress = "alerts@example.com";
  m.accountName = "monitor";
  m.password = "s3cret";
  return m;
}

TEST(MailPropertiesDialog, ShowsTheSettingsWithThePasswordHidden) {
  Opened o(Off(), false);
  EXPECT_EQ(o.dialog.windowTitle(), QStringLiteral("Mail properties"));
  EXPECT_EQ(o.dialog.notificationsBox()->text(), QStringLiteral("Send e-mail notifications"));
  EXPECT_EQ(o.dialog.serverEdit()->text(), QStringLiteral("mail.example.com"));
  EXPECT_EQ(o.dialog.passwordEdit()->echoMode(), QLineEdit::Password);
  // Neither the echo mode nor the shown text may reveal the stored password.
  EXPECT_EQ(o.dialog.passwordEdit()->displayText().indexOf(QStringLiteral("s3cret")), -1);
  EXPECT_TRUE(o.dialog.passwordNote()->isVisible());
  // Without a keyring a note is shown; the last check in this test shows it hidden when a keyring
  // exists.
  EXPECT_TRUE(o.dialog.passwordNote()->text().startsWith(QStringLiteral("No keyring")));
  // Mail off: the addresses, their labels and the login are disabled.
  EXPECT_FALSE(o.dialog.toEdit()->isEnabled());
  for (QLabel* l : o.dialog.addressLabels()) EXPECT_FALSE(l->isEnabled());
  EXPECT_FALSE(o.dialog.authenticationBox()->isEnabled());
  EXPECT_FALSE(o.dialog.passwordEdit()->isEnabled());
  EXPECT_FALSE(Opened(Off(), true).dialog.passwordNote()->isVisible());
}

TEST(MailPropertiesDialog, ClicksAndTypingReachTheSettingsAndCancelPutsThemBack) {
  const settings::MailSettings stored = Off();
  Opened o(stored);
  ClickBox(o.dialog.notificationsBox());
  EXPECT_TRUE(o.dialog.toEdit()->isEnabled());
  for (QLabel* l : o.dialog.addressLabels()) EXPECT_TRUE(l->isEnabled());
  // Authentication is still off, so the login fields wait for their own box.
  EXPECT_FALSE(o.dialog.accountEdit()->isEnabled());
  ClickBox(o.dialog.authenticationBox());
  EXPECT_TRUE(o.dialog.accountEdit()->isEnabled());
  for (QLabel* l : o.dialog.accountLabels()) EXPECT_TRUE(l->isEnabled());
  o.dialog.serverEdit()->clear();
  QTest::keyClicks(o.dialog.serverEdit(), "smtp.example.com:587");
  // Typing reaches the settings at once, before OK.
  EXPECT_EQ(o.mail.serverName, "smtp.example.com:587");
  EXPECT_EQ(o.mail.notificationsOn, 1);
  EXPECT_EQ(o.mail.authentication, 1);

  QTest::mouseClick(o.dialog.testButton(), Qt::LeftButton);
  // The clock's 2024-01-02 09:05:07 is written day-month-year as 02-Jan-24 09:05:07.
  EXPECT_EQ(o.alerts.queued, std::vector<std::string>{"Test Mail - 02-Jan-24 09:05:07"});

  QTest::mouseClick(o.dialog.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(o.dialog.result(), QDialog::Rejected);
  // Cancel puts back every field changed above.
  EXPECT_EQ(o.mail, stored);
}

TEST(MailPropertiesDialog, OkRefusesABadAddressThenTakesThePrefix) {
  settings::MailSettings stored = Off();
  stored.notificationsOn = 1;
  Opened o(stored);
  // The prefix field waits for its own box even with notifications on.
  EXPECT_FALSE(o.dialog.prefixEdit()->isEnabled());
  ClickBox(o.dialog.usePrefixBox());
  QTest::keyClicks(o.dialog.prefixEdit(), "Plant A");
  o.dialog.toEdit()->clear();
  QTest::keyClicks(o.dialog.toEdit(), "alerts");
  QTest::mouseClick(o.dialog.okButton(), Qt::LeftButton);
  ASSERT_EQ(o.prompt.shown().size(), 1u);
  // The address without a domain is refused, the dialog stays open and the prefix is not yet
  // written, so nothing is taken before the check passes.
  EXPECT_EQ(o.prompt.shown()[0].text, "To address is invalid");
  EXPECT_TRUE(o.dialog.isVisible());
  EXPECT_EQ(o.mail.subjectPrefix, "");

  // Appending the domain to the refused text gives a valid address.
  QTest::keyClicks(o.dialog.toEdit(), "@example.com");
  QTest::mouseClick(o.dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(o.dialog.result(), QDialog::Accepted);
  EXPECT_EQ(o.mail.subjectPrefix, "Plant A");
  EXPECT_EQ(o.mail.toAddress, "alerts@example.com");
}

TEST(MailPropertiesDialog, FilterSettingsShowsTheDelayAsCyclesAndWritesBackOnOk) {
  settings::MailSettings stored = Off();
  stored.alertDelay = 3;
  Opened o(stored);
  bool seen = false;
  // Runs inside the modal loop of the filter dialog that the click below opens.
  QTimer::singleShot(0, [&] {
    auto* filter = qobject_cast<MailFilterDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(filter, nullptr);
    seen = true;
    EXPECT_EQ(filter->windowTitle(), QStringLiteral("e-mail Events Filter"));
    EXPECT_EQ(filter->cyclesList()->count(), 99);
    // A stored delay of 3 shows as 4 cycles: cycles = delay + 1.
    EXPECT_EQ(filter->cyclesList()->currentText(), QStringLiteral("4"));
    EXPECT_TRUE(filter->onlyAfterBox()->isChecked());
    // Unchecking and checking again starts the list over at "2".
    ClickBox(filter->onlyAfterBox());
    EXPECT_FALSE(filter->cyclesList()->isEnabled());
    ClickBox(filter->onlyAfterBox());
    // Re-checking resets the list to 2, which OK stores as 2 - 1 = 1.
    EXPECT_EQ(filter->cyclesList()->currentText(), QStringLiteral("2"));
    ClickBox(filter->lostConnectionBox());
    ClickBox(filter->sensorAlarmBox());
    // With the sensor alarm box cleared, the only-after option and its label are disabled, yet the
    // chosen delay is still written.
    EXPECT_FALSE(filter->onlyAfterBox()->isEnabled());
    EXPECT_FALSE(filter->cyclesLabel()->isEnabled());
    QTest::mouseClick(filter->okButton(), Qt::LeftButton);
  });
  QTest::mouseClick(o.dialog.filterButton(), Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_EQ(o.mail.alertDelay, 1);
  EXPECT_EQ(o.mail.alertOnLostConnection, 1);
  EXPECT_EQ(o.mail.alertOnSensorAlarm, 0);
}

}  // namespace
}  // namespace orv::gui
