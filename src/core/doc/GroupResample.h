#pragma once

#include <cstdint>

#include "analysis/Resample.h"
#include "doc/DataSetList.h"

namespace orv::doc {

// Resamples every channel of the group to one sample per `rate` seconds, in place. The periods
// come from the first channel: the group and all its channels start at the first channel's
// first whole interval and take the new interval. Nothing happens (false) when the group is
// unknown, has no channel, its first channel is empty, or the rate is its own interval.
bool ResampleGroup(DataSetList& data, std::uint32_t groupId, int rate,
                   analysis::ResampleMethod method);

}  // namespace orv::doc
