/*
 * Builds a group graph's title from a channel record's comment and serial number, writing N/A in
 * place of serial 0.
 */
#include "ui/DataTreeRules.h"

namespace orv::ui {

std::string GroupGraphTitle(const storage::DataSetRecord& firstChannel) {
  const std::string serial = firstChannel.serialNumber == 0
                                 ? std::string("N/A")
                                 : std::to_string(firstChannel.serialNumber);
  return "Comment: " + firstChannel.comment + "     S/N: " + serial;
}

}  // namespace orv::ui
