/*
 * Tests the open-file dialog model. Start lists the data folder's units through the injected
 * lister, and when there are none it shows a message and fails. SetFromBackup refills the list
 * from the backup folder, or falls back to the data folder when the backup is empty. Accept turns
 * the selected unit and the two dates into an OpenFileChoice, or shows an error and returns
 * nothing when From is after To. Messages go through a scripted prompt so tests can read what was
 * shown.
 */
#include "ui/OpenFileModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

using analysis::DateTime;

// The units of the data folder and of its backup folder, as the test sets them.
struct Folders {
  std::vector<int> normal;
  std::vector<int> backup;
  // The lambda reads the vectors when called, not when made, so clearing one later changes what
  // the next refill sees; it captures this, so the Folders must outlive the model.
  OpenFileModel::UnitLister Lister() {
    return [this](bool fromBackup) { return fromBackup ? backup : normal; };
  }
};

std::vector<std::string> Texts(const platform::ScriptedPrompt& prompt) {
  std::vector<std::string> out;
  for (const auto& shown : prompt.shown()) out.push_back(shown.text);
  return out;
}

// A time of day is set so that the first test can show Accept dropping it.
const DateTime kToday = DateTime::FromFields(2007, 4, 23, 15, 42, 7);

TEST(OpenFileModel, OpensOnTheUnitsWithTheFirstSelectedAndTodayForBothDates) {
  platform::ScriptedPrompt prompt;
  Folders folders{{3, 7, 150}, {}};
  OpenFileModel model(prompt, folders.Lister(), kToday);
  ASSERT_TRUE(model.Start());
  EXPECT_EQ(model.units(), (std::vector<int>{3, 7, 150}));
  EXPECT_EQ(model.selected(), 0);
  EXPECT_FALSE(model.fromBackup());

  model.Select(2);
  const auto choice = model.Accept();
  ASSERT_TRUE(choice.has_value());
  // One day: today's date, its time dropped.
  EXPECT_EQ(*choice, (OpenFileChoice{150, DateTime::FromFields(2007, 4, 23),
                                     DateTime::FromFields(2007, 4, 23), false}));
  EXPECT_TRUE(prompt.shown().empty());
}

TEST(OpenFileModel, NoUnitAtStartTellsTheUserAndCloses) {
  platform::ScriptedPrompt prompt;
  Folders folders{{}, {4}};
  OpenFileModel model(prompt, folders.Lister(), kToday);
  // The backup holds unit 4, but Start lists only the data folder, so it fails.
  EXPECT_FALSE(model.Start());
  EXPECT_EQ(Texts(prompt), std::vector<std::string>{"There are no data files available"});
  EXPECT_EQ(model.selected(), -1);
}

TEST(OpenFileModel, BackupBoxRefillsTheListAndFallsBackWhenTheBackupIsEmpty) {
  platform::ScriptedPrompt prompt;
  Folders folders{{3, 7}, {12, 40}};
  OpenFileModel model(prompt, folders.Lister(), kToday);
  ASSERT_TRUE(model.Start());
  model.Select(1);

  // Switching folders refills the list and reselects the first entry.
  model.SetFromBackup(true);
  EXPECT_TRUE(model.fromBackup());
  EXPECT_EQ(model.units(), (std::vector<int>{12, 40}));
  EXPECT_EQ(model.selected(), 0);
  model.Select(1);
  EXPECT_EQ(model.Accept()->unit, 40);
  EXPECT_TRUE(model.Accept()->fromBackup);

  model.SetFromBackup(false);
  EXPECT_EQ(model.units(), (std::vector<int>{3, 7}));
  EXPECT_FALSE(model.Accept()->fromBackup);
  EXPECT_TRUE(prompt.shown().empty());

  // With the backup emptied the switch is refused: the box unchecks, the data folder's list
  // returns, and the earlier choice of entry 1 is dropped for entry 0.
  folders.backup.clear();
  model.Select(1);
  model.SetFromBackup(true);
  EXPECT_EQ(Texts(prompt),
            std::vector<std::string>{"There are no data files in the Backup folder."});
  EXPECT_FALSE(model.fromBackup());
  EXPECT_EQ(model.units(), (std::vector<int>{3, 7}));
  EXPECT_EQ(model.selected(), 0);
}

TEST(OpenFileModel, FromAfterToIsRefusedAndTheDatesAloneCount) {
  struct Case {
    DateTime from;
    DateTime to;
    bool accepted;
  };
  // Only the dates are compared. The third case runs from 18:00 back to 06:00 of the same day and
  // is accepted, while the second, a day apart across a year end, is refused.
  const Case cases[] = {
      {DateTime::FromFields(2007, 4, 24), DateTime::FromFields(2007, 4, 23), false},
      {DateTime::FromFields(2008, 1, 1), DateTime::FromFields(2007, 12, 31, 23, 59), false},
      {DateTime::FromFields(2007, 4, 23, 18), DateTime::FromFields(2007, 4, 23, 6), true},
      {DateTime::FromFields(2007, 4, 1), DateTime::FromFields(2007, 4, 30), true},
  };
  for (const Case& c : cases) {
    platform::ScriptedPrompt prompt;
    Folders folders{{5}, {}};
    OpenFileModel model(prompt, folders.Lister(), kToday);
    ASSERT_TRUE(model.Start());
    model.SetFrom(c.from);
    model.SetTo(c.to);
    const auto choice = model.Accept();
    EXPECT_EQ(choice.has_value(), c.accepted) << c.from.ticks << " " << c.to.ticks;
    // A refusal shows "Error" once, and an accepted range shows nothing.
    EXPECT_EQ(Texts(prompt),
              c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"Error"});
  }
}

TEST(OpenFileModel, EmptiedListGivesUnitOne) {
  platform::ScriptedPrompt prompt;
  Folders folders{{9}, {2}};
  OpenFileModel model(prompt, folders.Lister(), kToday);
  ASSERT_TRUE(model.Start());
  model.SetFromBackup(true);
  folders.normal.clear();  // the folders went away while the dialog was open
  model.SetFromBackup(false);
  EXPECT_TRUE(model.units().empty());
  // An empty list still yields a choice, with unit 1.
  EXPECT_EQ(model.Accept()->unit, 1);
}

}  // namespace
}  // namespace orv::ui
