/*
 * Implements status: reads the scan options, opens a scan session, lets the link convert alarm
 * limits with the program folder's calibration and user sensors, runs the scan and prints what the
 * link ended with as one JSON object on stdout. ReportOf only points at records held by the link,
 * so the report is used while the session is still alive. The JSON is printed for every outcome
 * except kNoPort; the exit code then follows the scan outcome and whether a cradle answered.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/ScanSession.h"
#include "cli/StatusJson.h"
#include "link/CTessadyn.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorsDefinition.h"
#include "storage/FileIo.h"
#include "storage/JsonWriter.h"

namespace orv::cli {
namespace {

void PrintHelp(std::FILE* out) {
  std::fprintf(
      out,
      "usage: orvantis-cli status [--port PATH]... [--home DIR] [--timeout S]\n"
      "\n"
      "Finds the device with the program's port scan and prints what it reported as one JSON\n"
      "object: \"device\" (logger, cradle, receiver, repeater or transmitter; null when nothing\n"
      "answered), \"port\", \"status_text\", and the decoded \"logger\", \"cradle\" and\n"
      "\"wireless_unit\" records (null when the device reported none). Alarm limits are converted\n"
      "with the calibration store and the user-defined sensors of the program folder.\n"
      "\n"
      "  --port PATH   scan only this device (may be given more than once: tried in order);\n"
      "                without it every serial port of the system is scanned, the last port\n"
      "                where a device answered first\n"
      "  --home DIR    program folder (default: as the program finds it: $ORVANTIS_HOME,\n"
      "                $XDG_DATA_HOME/orvantis-plus/, ...)\n"
      "  --timeout S   give up after S seconds (default %d)\n"
      "\n"
      "Exit status: 0 when a device was identified or a cradle answered, 1 when nothing did\n"
      "(or the time ran out), 2 for a usage error.\n",
      kDefaultScanTimeoutSeconds);
}

// The device name is chosen by precedence: a present wireless unit, then receiver mode, then a
// detected logger, then a found cradle that the status reports present; when none holds, device
// stays empty and is written as null.
StatusReport ReportOf(link::CTessadyn& link) {
  StatusReport report;
  const link::DeviceStatus& status = link.deviceStatus();
  const link::WirelessUnit& unit = link.wirelessUnit();
  if (unit.present) {
    report.device = WirelessKindName(unit.kind);
    report.wirelessUnit = &unit;
  } else if (link.ReceiverMode()) {
    report.device = WirelessKindName(link::WirelessUnit::kReceiver);
  } else if (link.LoggerDetected()) {
    report.device = "logger";
  } else if (link.CradleFound() && status.cradlePresent()) {
    report.device = "cradle";
  }
  // A port is named only for a named device and a port number above 0, so a port number of 0
  // leaves it null.
  if (!report.device.empty() && link.CurrentPort() > 0) {
    report.port = link.PathOf(link.CurrentPort());
  }
  report.statusText = link.StatusText();
  // The receiver's fixed reply to a logger request is no logger.
  if (status.loggerPresent() && !link.ReceiverMode()) {
    report.logger = &link.loggerRecord();
    report.realTimeReceived = link.realTime().present;
  }
  // The cradle record is included whenever the status reports a cradle, even when another device
  // name was chosen.
  if (status.cradlePresent()) report.cradle = &link.cradleRecord();
  return report;
}

int RunStatus(const std::vector<std::string>& args) {
  ScanOptions options;
  if (const auto exitCode = ParseScanOptions(args, "status", &PrintHelp, options)) {
    return *exitCode;
  }
  // Declared before the session: the link converts with them until it is gone.
  sensors::CSensorCalibration calibration;
  sensors::CSensorsDefinition userSensors;
  const std::unique_ptr<ScanSession> session = ScanSession::Open(options, "status");
  // Open has already printed the reason on stderr.
  if (!session) return 1;
  // Loaded after Open because the folder is only known once the session has resolved --home or the
  // default.
  LoadSensorFiles(session->folder(), calibration, userSensors, "status");
  link::CTessadyn& link = session->link();
  link.SetSensorSources({&calibration, &userSensors});

  const ScanOutcome outcome = session->Run();
  // No JSON is printed in this case, only the exit code.
  if (outcome == ScanOutcome::kNoPort) return 1;
  const StatusReport report = ReportOf(link);
  storage::JsonWriter json;
  WriteStatusJson(report, json);
  std::fputs(json.text().c_str(), stdout);
  std::fflush(stdout);

  // A timeout gives 1 even when a cradle answered, after the JSON has still been printed.
  if (outcome == ScanOutcome::kTimedOut) {
    std::fprintf(stderr, "status: no answer within %d s\n", options.timeoutSeconds);
    return 1;
  }
  const bool cradleAnswered = link.CradleFound() && link.deviceStatus().cradlePresent();
  // E.g. kNotFound with a cradle reported present gives 0, as the help text promises; kNotFound
  // without one gives 1.
  return outcome == ScanOutcome::kIdentified || cradleAnswered ? 0 : 1;
}

const CommandRegistration kStatus{
    {"status", "[--port PATH]... [--home DIR] [--timeout S]",
     "find the device and print its decoded status records as JSON (--help for details)",
     &RunStatus}};

}  // namespace
}  // namespace orv::cli
