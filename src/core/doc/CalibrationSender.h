#pragma once

#include "link/CTessadyn.h"
#include "platform/Prompt.h"
#include "settings/Settings.h"
#include "ui/CalibrationDialogModel.h"

namespace orv::doc {

// What the calibration dialog needs to know of the connected logger.
[[nodiscard]] ui::CalibrationLoggerFacts CalibrationFactsFrom(const link::CTessadyn& link,
                                                              settings::CSettings& settings);

// Queues what a button of the calibration dialog asks of the logger, in the calibration
// sequence: status, wake-up (which starts the queue), stop, the calibration command, and the
// run command when asked for. False, with a message, when the logger cannot be sent it.
bool SendCalibration(link::CTessadyn& link, const ui::CalibrationSend& send,
                     platform::Prompt& prompt);

inline constexpr const char* kRhFourPointUnavailable =
    "This logger's humidity sensor takes its calibration as two computed values, which this "
    "program cannot compute from the four readings. Nothing was sent.";

}  // namespace orv::doc
