/*
 * These tests check the link status window's model without any window. OnLinkState takes a state,
 * a second value that offers "Work offline" during the start-up scan, a text and whether a device
 * operation is running. From these it sets whether the view is open, its text, and which of the OK
 * and "Work offline" buttons are visible. TakeRaise and TakeFocusOk report a pending request once
 * and then clear it. ShowNotice opens the window with OK alone, and CountersLine formats the link
 * counters.
 */
#include <gtest/gtest.h>

#include "ui/LinkStatusModel.h"

namespace orv::ui {
namespace {

TEST(LinkStatusModelTest, StartUpScanOffersWorkOfflineUntilTheDeviceIsIdentified) {
  LinkStatusModel m;
  EXPECT_FALSE(m.view().open);
  // State 1 with a second value of 1 opens the window during the start-up scan. The window offers
  // "Work offline" and no OK.
  m.OnLinkState(1, 1, "", false);
  EXPECT_TRUE(m.view().open);
  EXPECT_TRUE(m.view().workOfflineVisible);
  EXPECT_FALSE(m.view().okVisible);
  EXPECT_TRUE(m.TakeRaise());
  EXPECT_FALSE(m.TakeRaise());
  EXPECT_TRUE(m.PressWorkOffline());

  // A new text in state 2 asks for the window to be raised again, but not for focus on OK.
  m.OnLinkState(2, 0, "Scanning port 1 \n..", false);
  EXPECT_EQ(m.view().text, "Scanning port 1 \n..");
  EXPECT_TRUE(m.TakeRaise());
  EXPECT_FALSE(m.TakeFocusOk());

  m.OnLinkState(2, 0, "Receiver was detected ", false);
  // State 3 swaps "Work offline" for OK. It asks once for focus on OK, and pressing "Work offline"
  // is then refused.
  m.OnLinkState(3, 0, "Receiver was detected ", false);
  EXPECT_TRUE(m.view().open);
  EXPECT_EQ(m.view().text, "Receiver was detected ");
  EXPECT_TRUE(m.view().okVisible);
  EXPECT_FALSE(m.view().workOfflineVisible);
  EXPECT_FALSE(m.PressWorkOffline());
  EXPECT_TRUE(m.TakeFocusOk());
  EXPECT_FALSE(m.TakeFocusOk());

  m.PressOk();
  EXPECT_FALSE(m.view().open);
}

// Each case starts from a fresh model. The buttons are checked only while the view is open.
TEST(LinkStatusModelTest, EachNotificationInItsCase) {
  struct Step {
    int first;
    int second;
    bool operationRunning;
    bool open;
    bool ok;
    bool workOffline;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      // Started without the start-up flag: no "Work offline", "OK" in its place.
      {"flag 0", {{1, 0, false, true, true, false}}},
      // A device operation waits for the device: the window closes when it is identified.
      {"operation", {{1, 1, false, true, false, true}, {3, 0, true, false, false, false}}},
      // The link stopped ("Work offline" ran StopLink).
      {"stopped", {{1, 1, false, true, false, true}, {0, 0, false, false, false, true}}},
      // A status change after the user closed the window shows it again.
      {"reopen",
       {{1, 1, false, true, false, true},
        {0, 0, false, false, false, true},
        {2, 0, false, true, false, true}}},
      // Values the window does not know change nothing.
      {"unknown", {{1, 1, false, true, false, true}, {7, 0, false, true, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkStatusModel m;
    for (const Step& s : c.steps) {
      m.OnLinkState(s.first, s.second, "text", s.operationRunning);
      EXPECT_EQ(m.view().open, s.open) << s.first;
      if (s.open) {
        EXPECT_EQ(m.view().okVisible, s.ok) << s.first;
        EXPECT_EQ(m.view().workOfflineVisible, s.workOffline) << s.first;
      }
    }
  }
}

TEST(LinkStatusModelTest, ANoticeOpensTheWindowOnOkEvenDuringTheStartUpScan) {
  constexpr const char* kNotice =
      "Error sending e-mail.\nPlease check your internet connection and mail properties.";
  for (const bool scanning : {false, true}) {
    SCOPED_TRACE(scanning ? "during the start-up scan" : "window closed");
    LinkStatusModel m;
    if (scanning) m.OnLinkState(1, 1, "Scanning port 1 \n..", false);
    (void)m.TakeRaise();
    m.ShowNotice(kNotice);
    EXPECT_TRUE(m.view().open);
    EXPECT_EQ(m.view().text, kNotice);
    EXPECT_TRUE(m.view().okVisible);
    EXPECT_FALSE(m.view().workOfflineVisible);
    // The notice hides "Work offline" even during the scan, so pressing it does nothing.
    EXPECT_FALSE(m.PressWorkOffline());
    EXPECT_TRUE(m.TakeRaise());
    EXPECT_TRUE(m.TakeFocusOk());
    m.PressOk();
    EXPECT_FALSE(m.view().open);
  }
}

TEST(LinkStatusModelTest, CountersLineShowsCutsAndLossesOnlyWhenThereAreAny) {
  LinkCounterValues c;
  c.bytesReceived = 1234;
  c.framesAccepted = 12;
  c.checksumFailures = 1;
  c.bytesSkipped = 33;
  EXPECT_EQ(LinkStatusModel::CountersLine(c),
            "1234 bytes received, 12 frames, 1 checksum errors, 33 bytes skipped");
  // Frames cut and bytes lost join the line only once they are nonzero. The other four counters
  // always appear.
  c.framesCut = 2;
  c.bytesDropped = 5;
  EXPECT_EQ(LinkStatusModel::CountersLine(c),
            "1234 bytes received, 12 frames, 1 checksum errors, 33 bytes skipped, 2 frames cut, "
            "5 bytes lost");
}

}  // namespace
}  // namespace orv::ui
