/*
 * Holds the fixed English strings of the setup dialog as inline constexpr pointers, so every
 * translation unit that includes it shares one definition. The model takes its list entries,
 * button captions and messages from here, and the widget takes the labels.
 */
#pragma once

// The texts of the logger "Setup" dialog: its caption, labels, buttons and messages.
namespace orv::ui::setup_text {

inline constexpr const char* kCaption = "Setup";
inline constexpr const char* kLoggerInfo = "Tessadyn info";
inline constexpr const char* kComment = "Comment: ";
inline constexpr const char* kFirmware = "Tessadyn firmware version: ";
inline constexpr const char* kSerial = "S/N:";
inline constexpr const char* kBattery = "Battery level:";
inline constexpr const char* kUnit = "Temperature unit:";
inline constexpr const char* kInterval = "Interval  (hh:mm:ss):";
inline constexpr const char* kRecordingTime = "Recording time:";
inline constexpr const char* kTimerRun = "Timer run";
inline constexpr const char* kCyclicRun = "Cyclic run";
inline constexpr const char* kAlarmLevels = "Alarm levels";
inline constexpr const char* kLow = "Low";
inline constexpr const char* kHigh = "High";
inline constexpr const char* kCancelLevels = "Cancel alarm levels";
// Start puts kSendSetup on the send button normally, and kOk in auto setup.
inline constexpr const char* kSendSetup = "Send Setup";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kWorkday = "Workday";
inline constexpr const char* kFrom = "From:";
inline constexpr const char* kTo = "To:";
inline constexpr const char* kAlarmDelay = "Alarm delay";
inline constexpr const char* kAlarmDuration = "Alarm duration";
inline constexpr const char* kMinutesSeconds = "(mm:ss)";
inline constexpr const char* kHoursMinutesSeconds = "(hh:mm:ss)";
inline constexpr const char* kCradleTimes = "Cradle time settings";
inline constexpr const char* kCradleInfo = "Cradle Info";
inline constexpr const char* kCradleId = "ID (1 - 200):";
inline constexpr const char* kCradleBattery = "Battery Level:";
inline constexpr const char* kCradleContact = "Cradle contact";
inline constexpr const char* kSaveSetup = "Save Setup";
inline constexpr const char* kLoadSetup = "Load Setup";
inline constexpr const char* kPushToRun = "Push to Run mode";
inline constexpr const char* kCradleFirmware = "Cradle firmware version:";
inline constexpr const char* kCancel = "Cancel";
// Controls the program names without a text of the list above.
inline constexpr const char* kTemperature = "Temperature";
inline constexpr const char* kHumidity = "Humidity";
inline constexpr const char* kExternal = "External";
// The escape bytes and the unit letter are separate literals that the compiler joins. Written as
// one literal, a following C or F would be read as further hex digits of the escape.
inline constexpr const char* kCelsius =
    "\xC2\xB0"
    "C";
inline constexpr const char* kFahrenheit =
    "\xC2\xB0"
    "F";
inline constexpr const char* kDefineSensor = "Define new sensor";
inline constexpr const char* kReading = "Reading";
// FillInfo shows kNotAvailable for the firmware and serial of loggers below version 6.
inline constexpr const char* kNotAvailable = "N/A";
inline constexpr const char* kNoCradleId = "---";
// The order kNoAlarm, kClose, kOpen fixes the contact list indexes 0, 1 and 2 that FillCradle
// selects from the alarm byte bits.
inline constexpr const char* kNoAlarm = "No alarm";
inline constexpr const char* kClose = "Close";
inline constexpr const char* kOpen = "Open";

// Asked with yes and no buttons; any answer but yes makes Start return false.
inline constexpr const char* kWaitingToStart =
    "The Tessadyn is waiting to start. Do you want to proceed with setup?";
// CheckAll, ClickTimerRun and ClickPushToRun show this after refusing the second mode.
inline constexpr const char* kTimerAndPushToRun =
    "The logger cannot operate in both Timer mode and Push to Run mode. \nPlease only select one "
    "these modes.";
// Shown by CommentLeft with an OK button when HasForbiddenCommentCharacter finds one of the listed
// characters.
inline constexpr const char* kBadComment =
    "A Comment cannot contain any of the following characters :\n\\ / : * ? \" < > |";
inline constexpr const char* kNoSensor = "At least one sensor must be selected.";
inline constexpr const char* kClearsMemory =
    "Setup will clear the Tessadyn memory. Do you want to continue?";
inline constexpr const char* kSetupChangedFirst = "The setup of Cradle ID";
inline constexpr const char* kSetupChangedLast =
    "has been changed.\nThe data that was recorded until now is saved under a backup folder.";

}  // namespace orv::ui::setup_text
