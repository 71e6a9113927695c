/*
 * Checks how CommSetupModel builds its list. It turns the probed (number, path) ports and an
 * optional connected port into lines sorted by number, with the text " path" or " path: status".
 * It also reports which lines are checked, as port numbers.
 */
#include <gtest/gtest.h>

#include "ui/CommSetupModel.h"

namespace orv::ui {
namespace {

// Joins each line's number and text with "|" so a whole list compares as one vector of strings.
std::vector<std::string> Texts(const CommSetupModel& m) {
  std::vector<std::string> out;
  for (const CommPortLine& l : m.lines()) out.push_back(std::to_string(l.number) + "|" + l.text);
  return out;
}

TEST(CommSetupModelTest, ListsProbedPortsInOrderWithTheConnectedOneInItsPlace) {
  const std::vector<PortChoice> probed = {
      {3, "/dev/ttyUSB1"}, {1, "/dev/ttyS0"}, {2, "/dev/ttyUSB0"}, {5, "/tmp/sim"}};
  // Not connected: every probed port, ascending.
  EXPECT_EQ(Texts(CommSetupModel(probed, 0, "", "")),
            (std::vector<std::string>{"1| /dev/ttyS0", "2| /dev/ttyUSB0", "3| /dev/ttyUSB1",
                                      "5| /tmp/sim"}));
  // The connected port replaces its probed line, never listed twice.
  EXPECT_EQ(Texts(CommSetupModel(probed, 2, "/dev/ttyUSB0", "Cradle is connected")),
            (std::vector<std::string>{"1| /dev/ttyS0", "2| /dev/ttyUSB0: Cradle is connected",
                                      "3| /dev/ttyUSB1", "5| /tmp/sim"}));
  // Listed without probing: a connected port the probe did not report still shows.
  EXPECT_EQ(Texts(CommSetupModel(probed, 4, "/dev/ttyACM0", "Receiver is connected (v.2.300)")),
            (std::vector<std::string>{"1| /dev/ttyS0", "2| /dev/ttyUSB0", "3| /dev/ttyUSB1",
                                      "4| /dev/ttyACM0: Receiver is connected (v.2.300)",
                                      "5| /tmp/sim"}));
  // Port 9 sorts after every probed number, so its line is last.
  EXPECT_EQ(Texts(CommSetupModel(probed, 9, "/dev/ttyACM9", "Tessadyn is connected")).back(),
            "9| /dev/ttyACM9: Tessadyn is connected");
  // With no probed ports and no connection, the list is empty.
  EXPECT_EQ(Texts(CommSetupModel({}, 0, "", "")), std::vector<std::string>{});
}

TEST(CommSetupModelTest, TryToConnectTakesTheCheckedPortsInListOrder) {
  CommSetupModel m({{7, "/dev/b"}, {2, "/dev/a"}, {9, "/dev/c"}}, 0, "", "");
  EXPECT_TRUE(m.CheckedPorts().empty());
  m.SetChecked(2, true);
  m.SetChecked(0, true);
  m.SetChecked(5, true);  // no such line: ignored
  // CheckedPorts gives port numbers in list order, not line indexes.
  EXPECT_EQ(m.CheckedPorts(), (std::vector<int>{2, 9}));
  m.SetChecked(0, false);
  EXPECT_EQ(m.CheckedPorts(), (std::vector<int>{9}));
}

}  // namespace
}  // namespace orv::ui
