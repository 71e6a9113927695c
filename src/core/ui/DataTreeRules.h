#pragma once

#include <string>

#include "storage/DataSetRecord.h"

namespace orv::ui {

inline constexpr const char* kDataTreeCaption = "Data map";
inline constexpr const char* kDataTreeRoot = "Data sets";
inline constexpr const char* kDisplayData = "Display Data";
inline constexpr const char* kRemoveData = "Remove Data";
inline constexpr const char* kRemoveAllData = "Remove all Aata";
inline constexpr const char* kRemoveAllQuestion = "Do you really want to remove all data?";

// The graph's title while it shows a group, from the group's first channel:
// "Comment: <comment>     S/N: <serial>", "N/A" for serial 0.
[[nodiscard]] std::string GroupGraphTitle(const storage::DataSetRecord& firstChannel);

}  // namespace orv::ui
