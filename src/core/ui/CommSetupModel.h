#pragma once

#include <string>
#include <vector>

namespace orv::ui {

// A port the probe passed: its number and device path.
struct PortChoice {
  int number = 0;
  std::string path;
};

// One line of the "Select Port :" check list, with its port number as item data.
struct CommPortLine {
  int number = 0;
  std::string text;
  bool checked = false;
};

// The rules of the Communication Setup dialog. The list holds, in ascending port
// number, one line " <path>" for every port that passed the probe; the port the link
// is connected to is listed instead with its state, " <path>: <state>", and never
// twice. "Try to connect" scans the checked ports in list order (none checked: the
// usual scan of every port).
class CommSetupModel {
 public:
  // connectedNumber 0: the link is not connected. connectedState is the device's state
  // text ("Receiver is connected (v.2.300)", "Cradle is connected", ...).
  CommSetupModel(std::vector<PortChoice> probed, int connectedNumber,
                 const std::string& connectedPath, const std::string& connectedState);

  [[nodiscard]] const std::vector<CommPortLine>& lines() const { return lines_; }
  void SetChecked(std::size_t index, bool checked);
  // The port numbers of the checked lines, in list order.
  [[nodiscard]] std::vector<int> CheckedPorts() const;

 private:
  std::vector<CommPortLine> lines_;
};

}  // namespace orv::ui
