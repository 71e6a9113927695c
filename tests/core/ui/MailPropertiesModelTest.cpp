/*
 * Tests the model behind the mail properties dialog, through an Opened bundle holding a scripted
 * prompt, a recording alert queue, a fixed clock and the MailSettings the model edits. Switches
 * and text fields write straight into those settings, except the subject prefix, which only a
 * successful Accept stores. Accept validates server, From and To only while notifications are on.
 * Cancel puts back the settings as opened, and Test queues a timestamped subject and starts the
 * mail pump.
 */
#include "ui/MailPropertiesModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

using settings::MailSettings;

// Records each queued subject and counts pump starts so tests can check what Test sent.
struct Alerts final : notify::AlertQueue {
  std::vector<std::string> queued;
  int pumps = 0;
  void QueueMail(const std::string& subject) override { queued.push_back(subject); }
  void StartMailPump() override { ++pumps; }
};

MailSettings Filled() {
  MailSettings m;
  m.notificationsOn = 1;
  m.serverName = "mail.example.com";
  m.fromAddress = "monitor@example.com";
  m.toAddress = "alerts@example.com";
  m.accountName = "monitor";
  m.password = "s3cret";
  return m;
}

struct Opened {
  platform::ScriptedPrompt prompt;
  Alerts alerts;
  platform::FakeClock clock{analysis::DateTime::FromFields(2024, 1, 2, 9, 5, 7).ticks};
  MailSettings mail;
  // Members initialize in declaration order, so prompt, alerts, clock and mail exist before model
  // is built from them; declaring model above them would hand it unbuilt objects.
  MailPropertiesModel model;
  explicit Opened(const MailSettings& stored, bool keyring = true)
      : mail(stored), model(prompt, mail, alerts, clock, keyring) {}
};

// Which controls are enabled: prefix box, To/From/server, the authentication box,
// account/password.
struct Enabled {
  bool prefix, addresses, authentication, account;
  friend bool operator==(const Enabled&, const Enabled&) = default;
};
// Reads the four enable states in Enabled's field order so a case compares them all at once.
Enabled Of(const MailPropertiesModel& m) {
  return {m.prefixEnabled(), m.addressesEnabled(), m.authenticationEnabled(), m.accountEnabled()};
}

TEST(MailPropertiesModel, OpensWithTheRulesAppliedInOrderPrefixNotificationsAuthentication) {
  struct Case {
    const char* name;
    std::int32_t notifications;
    std::int32_t authentication;
    const char* prefix;
    Enabled enabled;
  };
  // At opening, the prefix box is enabled only with a non-empty prefix and mail on, while the
  // address fields and the authentication box follow the notifications flag.
  const Case cases[] = {
      {"all off, no prefix", 0, 0, "", {false, false, false, false}},
      {"on, with prefix", 1, 0, "Plant A", {true, true, true, false}},
      {"on, authentication", 1, 1, "", {false, true, true, true}},
      // The authentication rule comes last, so its boxes open enabled even with mail off.
      {"off, authentication", 0, 1, "", {false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MailSettings stored = Filled();
    stored.notificationsOn = c.notifications;
    stored.authentication = c.authentication;
    stored.subjectPrefix = c.prefix;
    Opened o(stored);
    EXPECT_EQ(Of(o.model), c.enabled);
    // A non-empty stored prefix opens with the use-prefix box checked.
    EXPECT_EQ(o.model.usePrefix(), *c.prefix != '\0');
    EXPECT_EQ(o.model.prefixText(), c.prefix);
  }
}

TEST(MailPropertiesModel, SwitchesEnableTheirControlsAndWriteTheirFlagsAtOnce) {
  Opened o(MailSettings{});
  // The flag reaches the settings at once, before any OK.
  o.model.SetNotifications(true);
  EXPECT_EQ(o.mail.notificationsOn, 1);
  EXPECT_EQ(Of(o.model), (Enabled{false, true, true, false}));
  o.model.SetAuthentication(true);
  EXPECT_EQ(o.mail.authentication, 1);
  EXPECT_EQ(Of(o.model), (Enabled{false, true, true, true}));
  // Turning mail off disables everything; on again, the account follows its check box.
  o.model.SetNotifications(false);
  EXPECT_EQ(Of(o.model), (Enabled{false, false, false, false}));
  o.model.SetNotifications(true);
  // The account fields come back because the authentication flag is still 1.
  EXPECT_EQ(Of(o.model), (Enabled{false, true, true, true}));

  o.model.SetUsePrefix(true);
  o.model.SetPrefixText("Plant A");
  EXPECT_TRUE(o.model.prefixEnabled());
  // Unchecking the prefix box also empties the typed prefix text.
  o.model.SetUsePrefix(false);
  EXPECT_FALSE(o.model.prefixEnabled());
  EXPECT_EQ(o.model.prefixText(), "");

  o.model.SetServer("smtp.example.com:587");
  o.model.SetPassword("typed");
  EXPECT_EQ(o.mail.serverName, "smtp.example.com:587");
  EXPECT_EQ(o.mail.password, "typed");
  EXPECT_EQ(o.mail.subjectPrefix, "");  // the prefix waits for OK
}

TEST(MailPropertiesModel, OkChecksTheEntriesInOrderOnlyWhileNotificationsAreOn) {
  struct Case {
    const char* name;
    void (*edit)(MailPropertiesModel&);
    const char* message;  // nullptr: OK closes
  };
  // Checks run server, then From, then To, and only the first failure is shown: the second case
  // breaks both server and From but reports only the server.
  const Case cases[] = {
      {"complete", [](MailPropertiesModel&) {}, nullptr},
      {"no server, bad From too",
       [](MailPropertiesModel& m) {
         m.SetServer("");
         m.SetFrom("nobody");
       },
       "Mail server name is invalid"},
      {"From without @", [](MailPropertiesModel& m) { m.SetFrom("monitor.example.com"); },
       "From address is invalid"},
      {"empty From", [](MailPropertiesModel& m) { m.SetFrom(""); }, "From address is invalid"},
      {"To without @", [](MailPropertiesModel& m) { m.SetTo("alerts"); }, "To address is invalid"},
      {"mail off: nothing checked",
       [](MailPropertiesModel& m) {
         m.SetServer("");
         m.SetTo("");
         m.SetNotifications(false);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o(Filled());
    o.model.SetUsePrefix(true);
    o.model.SetPrefixText("Plant A");
    // The prefix is typed before each edit so every case shows whether Accept stored it.
    c.edit(o.model);
    const bool closes = o.model.Accept();
    EXPECT_EQ(closes, c.message == nullptr);
    if (c.message != nullptr) {
      ASSERT_EQ(o.prompt.shown().size(), 1u);
      EXPECT_EQ(o.prompt.shown()[0].text, c.message);
      // A refused Accept leaves the prefix unstored.
      EXPECT_EQ(o.mail.subjectPrefix, "");
    } else {
      EXPECT_TRUE(o.prompt.shown().empty());
      // With mail off the prefix box is not read.
      EXPECT_EQ(o.mail.subjectPrefix, o.mail.notificationsOn != 0 ? "Plant A" : "");
    }
  }
}

TEST(MailPropertiesModel, CancelPutsBackEveryFieldItOpenedOn) {
  MailSettings stored = Filled();
  stored.subjectPrefix = "Plant A";
  stored.alertDelay = 3;
  Opened o(stored);
  o.model.SetNotifications(false);
  o.model.SetAuthentication(true);
  o.model.SetTo("x@y.z");
  o.model.SetFrom("a@b.c");
  o.model.SetServer("other");
  o.model.SetAccount("someone");
  o.model.SetPassword("changed");
  o.model.SetPrefixText("Plant B");
  // The filter choice is undone by Cancel too, so the stored delay of 3 comes back.
  o.model.SetFilter({0, 1, 0, 0});
  // Every field, flags and texts alike, must return to its opening value for the whole struct to
  // compare equal.
  o.model.Cancel();
  EXPECT_EQ(o.mail, stored);
}

TEST(MailPropertiesModel, TestQueuesTheLocalTimeWithWhatWasTypedSoFar) {
  Opened o(MailSettings{});
  o.model.SetNotifications(true);
  o.model.SetServer("mail.example.com");
  // Test sends with the server typed a moment ago, since the setter already wrote it into the
  // settings.
  o.model.Test();
  // The subject is "Test Mail - " followed by the fixed clock time as dd-Mon-yy hh:mm:ss.
  EXPECT_EQ(o.alerts.queued, std::vector<std::string>{"Test Mail - 02-Jan-24 09:05:07"});
  EXPECT_EQ(o.alerts.pumps, 1);
  // The pump reads the settings it is given, which already hold the typed values.
  EXPECT_EQ(o.mail.serverName, "mail.example.com");
}

TEST(MailPropertiesModel, SaysWhenThePasswordCannotBeKept) {
  // With a keyring the note is empty; without one it warns that the password lasts only until the
  // program ends.
  EXPECT_STREQ(Opened(Filled(), true).model.passwordNote(), "");
  EXPECT_STREQ(Opened(Filled(), false).model.passwordNote(),
               "No keyring is available: the password is kept only until the program ends.");
}

}  // namespace
}  // namespace orv::ui
