// The program's mail wiring: the failure notice in the link status window, the Mail Properties
// command with the password kept out of the settings file, and mail stopping when the main
// window closes.
#include "gui/app/MailSession.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "gui/app/LinkSession.h"
#include "gui/dialogs/LinkStatusWindow.h"
#include "gui/dialogs/MailPropertiesDialog.h"
#include "platform/FakeClock.h"
#include "platform/FakeTimerHost.h"
#include "platform/RecordingSmtpTransport.h"
#include "platform/ScriptedPrompt.h"
#include "platform/SecretStore.h"
#include "sensors/SensorCatalogue.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

// Clicks a check box on its indicator: a box stretched by its layout does not take clicks in
// the empty space right of its text.
void ClickBox(QAbstractButton* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Members are built in declaration order: the timers need the clock, the settings need the folder
// and the clock, and LinkSession and MailSession take members declared before them. MailSession
// sends through the recording transport and routes its failure notices to the link status window
// through the callback.
struct Rig {
  test::TempDir dir;
  platform::FakeClock clock;
  platform::FakeTimerHost timers{&clock};
  platform::ScriptedPrompt prompt;
  platform::MemorySecretStore keyring;
  platform::RecordingSmtpTransport transport;
  settings::CSettings settings{dir.File("home"), sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromTicks(clock.NowLocalTicks())};
  QWidget window;
  notify::MailQueue queue;
  LinkSession link{timers, clock, prompt, &settings, &window, {}};
  ui::CommandRouter router;
  MailSession mail{MailSession::Ports{queue, settings, timers, clock, prompt, &window, true,
                                      [this](const std::string& text) { link.ShowNotice(text); },
                                      &transport}};

  // Creates the home folder so settings can be saved, attaches the in-memory keyring, turns
  // notifications on with a server and addresses, and registers the Mail Properties command.
  Rig() {
    std::filesystem::create_directories(dir.File("home"));
    settings.AttachSecretStore(&keyring);
    settings.mail.notificationsOn = 1;
    settings.mail.serverName = "mail.example.com";
    settings.mail.fromAddress = "monitor@example.com";
    settings.mail.toAddress = "alerts@example.com";
    mail.RegisterCommands(router);
  }
};

TEST(MailSession, AMailThatNeverGoesOutEndsInTheNoticeOfTheLinkStatusWindow) {
  Rig r;
  // The recording transport gives no answer, so this mail never completes.
  r.queue.QueueMail(" Alarm : Freezer -18°C(2) - Stopped sending data");
  r.queue.StartMailPump();
  LinkStatusWindow* notice = r.link.statusWindow();
  // Four retries of about 150 s each pass without a word from the server.
  r.timers.AdvanceMs(700'000);
  EXPECT_FALSE(notice->isVisible());
  r.timers.AdvanceMs(100'000);
  ASSERT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(),
            QStringLiteral("Error sending e-mail.\nPlease check your internet connection and "
                           "mail properties."));
  EXPECT_TRUE(notice->okButton()->isVisible());
  EXPECT_FALSE(notice->workOfflineButton()->isVisible());
  // After the failure the queue is empty: the mail is dropped, not kept for later.
  EXPECT_TRUE(r.queue.empty());
  QTest::mouseClick(notice->okButton(), Qt::LeftButton);
  EXPECT_FALSE(notice->isVisible());
}

TEST(MailSession, MailPropertiesOkSavesTheSettingsWithThePasswordInTheKeyringOnly) {
  Rig r;
  // Fires inside the modal loop of the dialog that the command below opens.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<MailPropertiesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    ClickBox(d->authenticationBox());
    QTest::keyClicks(d->accountEdit(), "monitor");
    QTest::keyClicks(d->passwordEdit(), "s3cret word");
    QTest::mouseClick(d->okButton(), Qt::LeftButton);
  });
  ASSERT_TRUE(r.router.Execute(ui::command_id::kMailProperties));
  // The password goes to the keyring under kMailPasswordKey.
  EXPECT_EQ(r.keyring.secrets().at(settings::CSettings::kMailPasswordKey), "s3cret word");
  settings::CSettings reread(r.dir.File("home"), sensors::BuildSensorCatalogue(6),
                             analysis::DateTime::FromTicks(r.clock.NowLocalTicks()));
  // A second CSettings loaded from the same folder shows what reached the file: the login and its
  // flag, but an empty password.
  ASSERT_TRUE(reread.Load().ok());
  EXPECT_EQ(reread.mail.accountName, "monitor");
  EXPECT_EQ(reread.mail.authentication, 1);
  EXPECT_EQ(reread.mail.password, "");

  // Cancel writes nothing and leaves the settings as they were.
  const settings::MailSettings before = r.settings.mail;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<MailPropertiesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->passwordEdit(), "more");
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
  });
  // sets() counts keyring writes, so an equal count after Cancel shows none happened.
  const int writes = r.keyring.sets();
  ASSERT_TRUE(r.router.Execute(ui::command_id::kMailProperties));
  EXPECT_EQ(r.settings.mail, before);
  EXPECT_EQ(r.keyring.sets(), writes);
}

TEST(MailSession, ClosingTheMainWindowStopsTheMailFirst) {
  Rig r;
  r.queue.QueueMail("pending");
  r.queue.StartMailPump();
  // 3 s of fake time lets the pump reach Connect; Clear then leaves only the calls caused by
  // closing.
  r.timers.AdvanceMs(3000);
  ASSERT_EQ(r.transport.calls().back(), "Connect");
  r.transport.Clear();
  r.window.show();
  // Closing the window marks the sender as closing, empties the queue, and cancels then
  // disconnects, in that order.
  r.window.close();
  EXPECT_TRUE(r.mail.sender().closing());
  EXPECT_TRUE(r.queue.empty());
  EXPECT_EQ(r.transport.calls(), (std::vector<std::string>{"CancelSend", "Disconnect"}));
  // A further minute brings no retry.
  r.timers.AdvanceMs(60'000);
  EXPECT_EQ(r.transport.calls().size(), 2u);
}

}  // namespace
}  // namespace orv::gui
