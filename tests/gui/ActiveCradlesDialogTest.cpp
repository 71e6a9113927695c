/*
 * Tests the active cradles dialog on its own, fed by a model made from a scripted prompt and a set
 * of cradle flags, and then the Settings menu command that opens it inside a started application.
 * The dialog tests check the labels, that the All and Custom radios turn the list box off and on,
 * that OK turns the typed list into flags, that a refused list brings the message and keeps the
 * dialog open, and that Cancel gives nothing. The command fixture drives the modal dialog from a
 * polling timer and reads the settings file back from disk to see what was saved.
 */
#include "gui/dialogs/ActiveCradlesDialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>

#include "gui/app/Application.h"
#include "gui/app/MainWindow.h"
#include "gui/dialogs/MessageDialog.h"
#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

// Flags with only the given ids set to 1. The braces zero every other entry, so Only({2, 3, 4,
// 19}) has exactly four ones. Each id must be a valid index into the flags.
ui::CradleFlags Only(std::initializer_list<int> ids) {
  ui::CradleFlags flags{};
  for (int id : ids) flags[static_cast<std::size_t>(id)] = 1;
  return flags;
}

// Every flag is 1, index 0 included. A parsed list never sets flag 0, so this value can only come
// from choosing "All".
ui::CradleFlags AllActive() {
  ui::CradleFlags flags;
  flags.fill(1);
  return flags;
}

// Focus and select-all first, so that the typed keys replace the box's text instead of being added
// to it.
void Type(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, text);
}

TEST(ActiveCradlesDialog, OpensOnAllWithTheBoxEmptyAndDisabled) {
  platform::ScriptedPrompt prompt;
  ui::ActiveCradlesModel model(prompt, AllActive());
  ActiveCradlesDialog dialog(model);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Active Cradles Selections"));
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.group()->title(), QStringLiteral("Active Cradles"));
  EXPECT_EQ(dialog.allRadio()->text(), QStringLiteral("All"));
  EXPECT_EQ(dialog.customRadio()->text(), QStringLiteral("Custom"));
  EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(dialog.allRadio()->isChecked());
  EXPECT_TRUE(dialog.listField()->text().isEmpty());
  EXPECT_FALSE(dialog.listField()->isEnabled());

  // The two radios are exclusive, and only Custom turns the list box on.
  dialog.customRadio()->click();
  EXPECT_FALSE(dialog.allRadio()->isChecked());
  EXPECT_TRUE(dialog.listField()->isEnabled());
  dialog.allRadio()->click();
  EXPECT_FALSE(dialog.listField()->isEnabled());
}

TEST(ActiveCradlesDialog, CustomListIsShownAndOkGivesTheTypedList) {
  platform::ScriptedPrompt prompt;
  ui::ActiveCradlesModel model(prompt, Only({3, 4, 5, 8, 9, 12}));
  ActiveCradlesDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(dialog.customRadio()->isChecked());
  EXPECT_TRUE(dialog.listField()->isEnabled());
  // A run of three or more ids is shown as a range (3-5), while the pair 8 and 9 is listed one by
  // one.
  EXPECT_EQ(dialog.listField()->text(), QStringLiteral("3-5,8,9,12"));

  // The expected flags show that the space inside "1 9" does not split it: it reads as 19. The
  // space after the comma is allowed.
  Type(dialog.listField(), QStringLiteral("2-4, 1 9"));
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.chosen(), Only({2, 3, 4, 19}));
  EXPECT_TRUE(prompt.shown().empty());
}

TEST(ActiveCradlesDialog, MalformedListKeepsTheDialogOpenWithTheMessage) {
  platform::ScriptedPrompt prompt;
  ui::ActiveCradlesModel model(prompt, Only({1}));
  ActiveCradlesDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // A range whose two ends are equal is refused. The dialog stays open, keeps the text and chooses
  // nothing.
  Type(dialog.listField(), QStringLiteral("5-5"));
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.shown()[0].text, "Input error.\nInput example: 1-4,7,13,22-33,56");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.chosen().has_value());
  EXPECT_EQ(dialog.listField()->text(), QStringLiteral("5-5"));

  // Switching to "All" accepts whatever the box still holds.
  dialog.allRadio()->click();
  // With All checked, OK ignores the refused text, and no second message is shown.
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.chosen(), AllActive());
  EXPECT_EQ(prompt.shown().size(), 1u);
}

TEST(ActiveCradlesDialog, CancelGivesNothing) {
  platform::ScriptedPrompt prompt;
  ui::ActiveCradlesModel model(prompt, Only({1}));
  ActiveCradlesDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.allRadio()->click();
  QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.chosen().has_value());
  EXPECT_TRUE(prompt.shown().empty());
}

// The Settings menu's command on the settings file of a program folder.
class SetActiveCradlesCommand : public ::testing::Test {
 protected:
  // Each test starts its own application whose home folder is in a fresh temporary directory, so
  // the settings file belongs to that test alone. Start must return -1 before any command is
  // triggered.
  void SetUp() override {
    options_.home = dir_.File("home");
    program_ = std::make_unique<Application>(options_);
    ASSERT_EQ(program_->Start(), -1);
  }

  // Runs the command; act() drives the dialog once. Messages shown meanwhile are answered
  // with Enter and returned.
  QStringList Run(const std::function<void(ActiveCradlesDialog&)>& act) {
    // The timer is started before the trigger because the dialog's modal loop runs inside
    // trigger(). Only the timer's events can reach it from there, and acted is checked once
    // trigger returns.
    QStringList messages;
    bool acted = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // Message boxes are checked first, so that a message shown on top of the dialog, such as the
      // save error, is answered. The acted guard runs act once, even if the dialog stays modal
      // afterwards.
      if (auto* box = qobject_cast<MessageDialog*>(modal)) {
        messages << box->textLabel()->text();
        QTest::keyClick(box, Qt::Key_Return);
      } else if (auto* dialog = qobject_cast<ActiveCradlesDialog*>(modal); dialog && !acted) {
        acted = true;
        act(*dialog);
      }
    });
    poll.start();
    program_->mainWindow()->commandAction(ui::command_id::kSetActiveCradles)->trigger();
    EXPECT_TRUE(acted);
    return messages;
  }

  // A separate CSettings loads the file from disk, so the test sees what was written and not the
  // running program's copy.
  settings::CSettings SettingsFile() const {
    settings::CSettings file(dir_.File("home"), sensors::BuildSensorCatalogue(6), {});
    EXPECT_TRUE(file.Load().ok());
    return file;
  }

  test::TempDir dir_;
  ui::CommandLineOptions options_;
  std::unique_ptr<Application> program_;
};

TEST_F(SetActiveCradlesCommand, OkSavesTheFlagsAndTheNextStartShowsThem) {
  EXPECT_TRUE(program_->router().State(ui::command_id::kSetActiveCradles).enabled);
  const QStringList messages = Run([](ActiveCradlesDialog& d) {
    EXPECT_TRUE(d.allRadio()->isChecked());  // every cradle is active by default
    d.customRadio()->click();
    d.listField()->setText(QStringLiteral("1-4,7"));
    d.okButton()->click();
  });
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
  EXPECT_EQ(SettingsFile().activeCradles, Only({1, 2, 3, 4, 7}));

  // The old application is destroyed before the new one starts on the same home folder, so the
  // second start reads only what the first one saved.
  program_.reset();
  program_ = std::make_unique<Application>(options_);
  ASSERT_EQ(program_->Start(), -1);
  Run([](ActiveCradlesDialog& d) {
    EXPECT_TRUE(d.customRadio()->isChecked());
    EXPECT_EQ(d.listField()->text(), QStringLiteral("1-4,7"));
    d.allRadio()->click();
    d.okButton()->click();
  });
  EXPECT_EQ(SettingsFile().activeCradles, AllActive());
}

// A directory placed where the settings file goes makes the save fail. The message must say so,
// and reopening the dialog must still show "9", which proves the choice was kept for this run.
TEST_F(SetActiveCradlesCommand, FailedSaveIsShownAndTheChoiceHoldsForTheRun) {
  // A folder where the file should be: writing the settings cannot replace it.
  const std::string file = dir_.File("home") + "/" + settings::CSettings::kFileName;
  // Any existing file is removed first, because create_directory cannot make a directory on a path
  // that is already taken.
  std::filesystem::remove(file);
  ASSERT_TRUE(std::filesystem::create_directory(file));
  const QStringList messages = Run([](ActiveCradlesDialog& d) {
    d.customRadio()->click();
    d.listField()->setText(QStringLiteral("9"));
    d.okButton()->click();
  });
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("cannot be saved"))) << messages[0].toStdString();

  Run([](ActiveCradlesDialog& d) {
    EXPECT_EQ(d.listField()->text(), QStringLiteral("9"));
    d.cancelButton()->click();
  });
}

}  // namespace
}  // namespace orv::gui
