/*
 * Builds the port check list once from the probed ports and the connected port, then records which
 * lines are checked and returns their numbers. Probed ports are sorted by number and the connected
 * port is merged in at its sorted place with its state text; for example probed 3, 1, 5 with 4
 * connected gives 1, 3, "4: state", 5.
 */
#include "ui/CommSetupModel.h"

#include <algorithm>

namespace orv::ui {

CommSetupModel::CommSetupModel(std::vector<PortChoice> probed, int connectedNumber,
                               const std::string& connectedPath,
                               const std::string& connectedState) {
  std::sort(probed.begin(), probed.end(),
            [](const PortChoice& a, const PortChoice& b) { return a.number < b.number; });
  // A number of 0 or below means no connected port, so it is treated as already listed and never
  // added.
  bool connectedListed = connectedNumber <= 0;
  for (const PortChoice& p : probed) {
    // A probed entry for the connected port is dropped; that port appears only with its state.
    if (p.number == connectedNumber) continue;
    // Inserted before the first probed number larger than it, keeping the list ascending.
    if (!connectedListed && connectedNumber < p.number) {
      lines_.push_back({connectedNumber, " " + connectedPath + ": " + connectedState});
      connectedListed = true;
    }
    // Two probe entries for one number would be one port listed twice.
    if (!lines_.empty() && lines_.back().number == p.number) continue;
    lines_.push_back({p.number, " " + p.path});
  }
  // The connected port has the highest number or no probed ports exist, so it goes last.
  if (!connectedListed)
    lines_.push_back({connectedNumber, " " + connectedPath + ": " + connectedState});
}

void CommSetupModel::SetChecked(std::size_t index, bool checked) {
  // An index past the end is ignored.
  if (index < lines_.size()) lines_[index].checked = checked;
}

std::vector<int> CommSetupModel::CheckedPorts() const {
  std::vector<int> out;
  for (const CommPortLine& line : lines_) {
    if (line.checked) out.push_back(line.number);
  }
  return out;
}

}  // namespace orv::ui
