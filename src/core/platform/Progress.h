#pragma once

#include <cstdint>
#include <functional>

namespace orv::platform {

// How long work (opening many day files, exporting, printing) tells how far it got: `done` of
// `total` steps. The answer false means the user cancelled: the work stops at once and leaves
// nothing half done behind. An empty callback is never called. The callback may run the event
// loop, so the work must not hold on to anything that other events could change or remove.
using ProgressCallback = std::function<bool(std::uint64_t done, std::uint64_t total)>;

}  // namespace orv::platform
