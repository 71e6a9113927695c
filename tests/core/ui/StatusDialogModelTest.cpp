/*
 * Exercises StatusDialogModel, which turns a setup list's progress reports into a dialog view of
 * seven rows. Each OnCommandProgress call carries a report kind, a command type, a status text and
 * the firmware. As the tests use them, kind 1 opens a new dialog, 6 picks the mode from the
 * firmware and labels the rows, 2 sets the status line, 4 and 10 mark rows done or failed, 5 and 3
 * drive the Resend and Close buttons, and 0 closes with kSetupSent. TakeFocus hands out each focus
 * request once.
 */
#include "ui/StatusDialogModel.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace orv::ui {
namespace {

using Outcome = StatusDialogModel::Outcome;

constexpr double kOldFirmware = 6.0;
constexpr double kNewFirmware = 10.0;

// Hidden rows are listed as "-", so a label list also shows which rows are visible.
std::vector<std::string> Labels(const StatusDialogModel& m) {
  std::vector<std::string> out;
  for (const StatusRow& r : m.view().rows) out.push_back(r.visible ? r.label : "-");
  return out;
}

std::vector<StatusIcon> Icons(const StatusDialogModel& m) {
  std::vector<StatusIcon> out;
  for (const StatusRow& r : m.view().rows) out.push_back(r.icon);
  return out;
}

// A fresh dialog for a list of several commands on a logger of the given firmware.
StatusDialogModel OpenList(double firmware) {
  // Kind 1 must report kNewDialog, and kind 6 kNothing.
  StatusDialogModel m;
  EXPECT_EQ(m.OnCommandProgress(1, 0, "", firmware), Outcome::kNewDialog);
  EXPECT_EQ(m.OnCommandProgress(6, 0, "", firmware), Outcome::kNothing);
  return m;
}

constexpr StatusIcon N = StatusIcon::kNone;
constexpr StatusIcon D = StatusIcon::kDone;
constexpr StatusIcon F = StatusIcon::kFailed;

TEST(StatusDialogModel, ShortSetupListRunsToTheEnd) {
  StatusDialogModel m;
  m.OnCommandProgress(1, 0, "", kOldFirmware);
  EXPECT_TRUE(m.view().open);
  EXPECT_FALSE(m.view().closeEnabled);
  EXPECT_FALSE(m.view().resendEnabled);
  EXPECT_FALSE(m.PressResend());

  // Mode 6, the seven-row short list, comes from any firmware below 10, here 9.9, whatever
  // firmware came with the opening report.
  m.OnCommandProgress(6, 0, "", 9.9);
  EXPECT_EQ(m.view().mode, 6);
  EXPECT_EQ(Labels(m),
            (std::vector<std::string>{"Stop Tessadyn", "Set comment", "Set sensors and interval",
                                      "Set Celsius/Fahrenheit", "Set alarm levels", "Set Cradle",
                                      "Run/Timer/Cyclic"}));

  m.OnCommandProgress(2, 0, "Stopping Tessadyn...", kOldFirmware);
  EXPECT_EQ(m.view().statusLine, "Stopping Tessadyn...");
  // Type 3 marks row 0, the failed 7 row 1, 2 row 2, 6 row 3, 12 row 4 and 8 row 6, as in the
  // short table of EachCommandTypeMarksItsRows; row 5 stays blank.
  m.OnCommandProgress(4, 3, "", kOldFirmware);
  m.OnCommandProgress(10, 7, "", kOldFirmware);
  m.OnCommandProgress(4, 2, "", kOldFirmware);
  m.OnCommandProgress(4, 6, "", kOldFirmware);
  m.OnCommandProgress(4, 12, "", kOldFirmware);
  m.OnCommandProgress(4, 8, "", kOldFirmware);
  EXPECT_EQ(Icons(m), (std::vector<StatusIcon>{D, F, D, D, D, N, D}));
  // Progress reports alone request no focus.
  EXPECT_EQ(m.TakeFocus(), StatusFocus::kNone);

  m.OnCommandProgress(2, 0, "Not completed...", kOldFirmware);
  m.OnCommandProgress(5, 0, "", kOldFirmware);
  EXPECT_TRUE(m.view().resendEnabled);
  EXPECT_FALSE(m.view().closeEnabled);
  EXPECT_TRUE(m.PressResend());
  // Each focus request is given out once: Resend after it is pressed, Close once kind 3 enables
  // it, then nothing.
  EXPECT_EQ(m.TakeFocus(), StatusFocus::kResend);
  m.OnCommandProgress(3, 0, "", kOldFirmware);
  EXPECT_TRUE(m.view().closeEnabled);
  EXPECT_EQ(m.TakeFocus(), StatusFocus::kClose);
  EXPECT_EQ(m.TakeFocus(), StatusFocus::kNone);
  // Kind 3 leaves the status line as it was.
  EXPECT_EQ(m.view().statusLine, "Not completed...");
}

TEST(StatusDialogModel, LongSetupLabelsSixRowsAndHidesTheSeventh) {
  StatusDialogModel m = OpenList(kNewFirmware);
  EXPECT_EQ(m.view().mode, 17);
  EXPECT_EQ(Labels(m), (std::vector<std::string>{"Stop Tessadyn", "Set Tessadyn external sensor",
                                                 "Set Cradle external sensor", "Set Cradle",
                                                 "Set Tessadyn", "Run/Timer/Cyclic", "-"}));
  // The reports of one long setup frame with the external sensor bits set.
  for (int t : {2, 29, 12, 7, 5, 1}) m.OnCommandProgress(4, t, "", kNewFirmware);
  m.OnCommandProgress(10, 30, "", kNewFirmware);
  EXPECT_EQ(Icons(m), (std::vector<StatusIcon>{N, D, F, N, D, D, N}));
}

TEST(StatusDialogModel, FirmwareChoosesTheMode) {
  double summedTenths = 0.0;  // 9.99999999999998: a version built in tenths may fall short of 10
  for (int i = 0; i < 100; ++i) summedTenths += 0.1;
  // 99 × 0.1 must stay 6 while 100 × 0.1 and the summed value must give 17, so the threshold
  // tolerates a shortfall well under a tenth.
  const std::pair<double, int> cases[] = {{0.0, 6},   {9.9, 6},        {99 * 0.1, 6},
                                          {10.0, 17}, {100 * 0.1, 17}, {summedTenths, 17},
                                          {12.5, 17}};
  for (const auto& [firmware, mode] : cases) {
    SCOPED_TRACE(firmware);
    EXPECT_EQ(OpenList(firmware).view().mode, mode);
  }
}

TEST(StatusDialogModel, EachCommandTypeMarksItsRows) {
  const std::map<int, std::vector<int>> shortRows = {
      {1, {6}},  {2, {2}},  {3, {0}},  {5, {3}},  {6, {3}},  {7, {1}},  {8, {6}},  {9, {6}},
      {12, {4}}, {20, {5}}, {21, {5}}, {22, {5}}, {23, {5}}, {24, {5}}, {25, {5}}, {26, {5}}};
  const std::map<int, std::vector<int>> longRows = {
      {1, {4, 5}}, {3, {0}}, {8, {4, 5}}, {9, {4, 5}}, {23, {3}}, {29, {1}}, {30, {2}}};
  for (const auto& [firmware, table] :
       {std::pair{kOldFirmware, shortRows}, std::pair{kNewFirmware, longRows}}) {
    // Every type from 0 to 40 is tried, done and failed, in both modes. Types not in a table leave
    // every row blank, and a type listed with two rows marks both.
    for (int type = 0; type <= 40; ++type) {
      for (StatusIcon icon : {D, F}) {
        SCOPED_TRACE(::testing::Message() << "firmware " << firmware << " type " << type);
        StatusDialogModel m = OpenList(firmware);
        m.OnCommandProgress(icon == D ? 4 : 10, type, "", firmware);
        std::vector<StatusIcon> expected(StatusDialogView::kRows, N);
        if (auto it = table.find(type); it != table.end()) {
          for (int row : it->second) expected[row] = icon;
        }
        EXPECT_EQ(Icons(m), expected);
      }
    }
  }
}

TEST(StatusDialogModel, CradleRowKeepsAFailureOfItsGroup) {
  struct Case {
    std::vector<std::pair<int, int>> reports;
    StatusIcon cradle;
  };
  // In the short mode types 20 to 26 share row 5, and a failure among them stays even when a later
  // report of the group succeeds.
  const Case cases[] = {
      {{{4, 20}, {4, 23}, {4, 25}}, D},
      {{{4, 20}, {10, 23}, {4, 25}}, F},
      {{{10, 22}, {4, 20}}, F},
      {{{4, 26}, {10, 24}}, F},
  };
  for (const Case& c : cases) {
    StatusDialogModel m = OpenList(kOldFirmware);
    for (const auto& [first, type] : c.reports) m.OnCommandProgress(first, type, "", kOldFirmware);
    EXPECT_EQ(m.view().rows[5].icon, c.cradle) << c.reports.size();
  }
  // Other shared rows show the latest result.
  StatusDialogModel m = OpenList(kOldFirmware);
  // Row 3, shared by types 5 and 6, shows the later success.
  m.OnCommandProgress(10, 5, "", kOldFirmware);
  m.OnCommandProgress(4, 6, "", kOldFirmware);
  EXPECT_EQ(m.view().rows[3].icon, D);
}

TEST(StatusDialogModel, NewListReplacesTheDialogAndClosingStopsUpdates) {
  StatusDialogModel m;
  // Nothing shows before a list starts.
  EXPECT_EQ(m.OnCommandProgress(2, 0, "text", kOldFirmware), Outcome::kNothing);
  EXPECT_FALSE(m.view().open);
  EXPECT_FALSE(m.Closed());

  m = OpenList(kOldFirmware);
  m.OnCommandProgress(2, 0, "Completed...", kOldFirmware);
  m.OnCommandProgress(4, 3, "", kOldFirmware);
  m.OnCommandProgress(5, 0, "", kOldFirmware);
  m.OnCommandProgress(3, 0, "", kOldFirmware);
  // "Resend" starts the kept list again, which opens a fresh dialog.
  ASSERT_TRUE(m.PressResend());
  EXPECT_EQ(m.OnCommandProgress(1, 0, "", kOldFirmware), Outcome::kNewDialog);
  EXPECT_TRUE(m.view().open);
  EXPECT_EQ(m.view().mode, 0);
  EXPECT_EQ(m.view().statusLine, "");
  EXPECT_EQ(Icons(m), std::vector<StatusIcon>(StatusDialogView::kRows, N));
  EXPECT_EQ(Labels(m), std::vector<std::string>(StatusDialogView::kRows, "-"));
  EXPECT_FALSE(m.view().closeEnabled);
  EXPECT_FALSE(m.view().resendEnabled);
  EXPECT_EQ(m.TakeFocus(), StatusFocus::kNone);

  // On this fresh dialog, with no mode yet, kind 5 closes it and disables Resend. The later 6, 2
  // and 3 reports no longer reach the view.
  m.OnCommandProgress(5, 0, "", kOldFirmware);
  EXPECT_TRUE(m.Closed());
  EXPECT_FALSE(m.view().open);
  EXPECT_FALSE(m.PressResend());
  EXPECT_EQ(m.TakeFocus(), StatusFocus::kNone);
  m.OnCommandProgress(6, 0, "", kOldFirmware);
  m.OnCommandProgress(2, 0, "later", kOldFirmware);
  m.OnCommandProgress(3, 0, "", kOldFirmware);
  EXPECT_FALSE(m.view().open);
  EXPECT_EQ(m.view().statusLine, "");
  EXPECT_FALSE(m.Closed());
  // The close report comes back as (0, 0): the auto setup learns a setup was sent.
  EXPECT_EQ(m.OnCommandProgress(0, 0, "", kOldFirmware), Outcome::kSetupSent);
  EXPECT_FALSE(m.view().open);
}

TEST(StatusDialogModel, CloseReportClosesAnOpenDialog) {
  StatusDialogModel m = OpenList(kNewFirmware);
  // Kind 0 also closes a dialog that is still open, without setting Closed().
  EXPECT_EQ(m.OnCommandProgress(0, 0, "", kNewFirmware), Outcome::kSetupSent);
  EXPECT_FALSE(m.view().open);
  EXPECT_FALSE(m.Closed());
}

}  // namespace
}  // namespace orv::ui
