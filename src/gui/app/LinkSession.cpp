/*
 * Connects the device link to the rest of the program. The constructor picks where the last port
 * is kept, builds the link over the Qt serial port and catalogue, and ties the status window's
 * buttons to the status model. Start makes the command-line ports and the simulator known and
 * begins the first scan, and OpenCommSetup rescans and acts on the dialog's choice. Each link
 * notification goes through OnLinkMessage, which updates the model and the status bar, applies
 * them with ShowStatus and then forwards the notification. The counters timer runs only while the
 * status window is open.
 */
#include "gui/app/LinkSession.h"

#include <algorithm>
#include <cstdio>

#include "gui/dialogs/CommSetupDialog.h"
#include "gui/dialogs/LinkStatusWindow.h"
#include "link/AttachedDevices.h"
#include "link/ConnectedState.h"
#include "link/PortTables.h"
#include "link/SettingsLinkAdapter.h"
#include "sim/PtySimulator.h"
#include "ui/CommSetupModel.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

// A full page of the meters.
constexpr int kDefaultSimulatedUnits = 6;
// The status window's byte and frame counters are refreshed once a second while it is open.
constexpr int kCountersRefreshMs = 1000;
// Port numbers 1 to 255 are probed, both in the first scan and in the setup dialog.
constexpr int kLastPortNumber = 255;

// Turns link status text into one line for the status bar, with whitespace runs collapsed: "Port
// 3\n  open" becomes "Port 3 open".
QString OneLine(const std::string& text) {
  return QString::fromStdString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

}  // namespace

LinkSession::LinkSession(platform::TimerHost& timers, platform::Clock& clock,
                         platform::Prompt& prompt, settings::CSettings* settings, QWidget* window,
                         std::function<void(const QString&)> statusBar)
    : prompt_(prompt), mainWindow_(window), statusBar_(std::move(statusBar)) {
  // With a settings file, a failed save is shown as a message with OK. Without one, the last port
  // is kept in memory for this run only.
  if (settings != nullptr) {
    settings_ = std::make_unique<link::SettingsLinkAdapter>(
        *settings, [this](const platform::Status& failed) {
          (void)prompt_.ShowMessage(failed.ToString(), platform::MessageType::kOk);
        });
  } else {
    settings_ = std::make_unique<link::MemoryLinkSettings>();
  }
  // The link holds references to port_, catalog_ and *settings_, so it is built after settings_
  // exists.
  link_ = std::make_unique<link::CTessadyn>(
      link::LinkPorts{timers, clock, port_, catalog_, prompt_, *settings_});
  link_->SetListener(this);
  window_ = new LinkStatusWindow(window);
  // OK and Work Offline go to the status model first; the link stops only when the model reports
  // that Work Offline applies.
  connect(window_, &LinkStatusWindow::OkPressed, this, [this] {
    status_.PressOk();
    ShowStatus();
  });
  connect(window_, &LinkStatusWindow::WorkOfflinePressed, this, [this] {
    if (status_.PressWorkOffline()) link_->StopLink();
  });
  connect(window_, &LinkStatusWindow::ClosedByUser, this, [this] { status_.Closed(); });
  countersTimer_.setInterval(kCountersRefreshMs);
  connect(&countersTimer_, &QTimer::timeout, this, [this] { UpdateCounters(); });
}

LinkSession::~LinkSession() {
  countersTimer_.stop();
  link_->SetListener(nullptr);
  link_.reset();  // closes the port before the simulator goes
  simulator_.reset();
  // window_ is a QPointer: if its parent already deleted the window, data() is null and this
  // delete does nothing.
  delete window_.data();
}

bool LinkSession::WantsSimulator(ui::SimulateMode mode,
                                 const std::vector<platform::PortEntry>& ports) {
  switch (mode) {
    case ui::SimulateMode::kAlways:
      return true;
    case ui::SimulateMode::kAuto:
      // kAuto starts the simulator only when the catalogue shows no attached serial device.
      return !link::HasAttachedSerialDevice(ports);
    case ui::SimulateMode::kOff:
      break;
  }
  return false;
}

platform::Status LinkSession::Start(const ui::CommandLineOptions& options) {
  platform::Status result;
  std::vector<int> named;
  for (const std::string& path : options.ports) {
    // A result of 0 from AddPortPath is not added to the named ports.
    const int n = link_->AddPortPath(path);
    if (n != 0) named.push_back(n);
  }
  if (WantsSimulator(options.simulate, catalog_.Enumerate())) {
    platform::Status started;
    // A unit count of zero or less means the default of six.
    const int units = options.simulateUnits > 0 ? options.simulateUnits : kDefaultSimulatedUnits;
    simulator_ = sim::PtySimulator::StartReceiver(units, started);
    if (simulator_) {
      simulatedUnits_ = units;
      const int n = link_->AddPortPath(simulator_->DevicePath());
      if (n != 0) named.push_back(n);
      std::fprintf(stderr, "orvantis: simulated receiver on %s\n",
                   simulator_->DevicePath().c_str());
    } else {
      // The failure is kept for the caller, but the scan below still runs.
      result = platform::Status::Error(started.ToString(), "The device simulator did not start");
    }
  }
  // With no named ports, the link runs its own scan.
  if (named.empty()) {
    link_->Start();
    return result;
  }
  // The devices named on the command line first, then every other port in its turn.
  link::PortTables tables(catalog_);
  tables.Refresh();
  std::vector<int> order = named;
  // Present ports that are not already named are appended in numeric order: with 7 named and ports
  // 1, 3 and 7 present, the order is 7, 1, 3.
  for (int n = 1; n <= kLastPortNumber; ++n) {
    if (std::find(order.begin(), order.end(), n) == order.end() && tables.PortExists(n)) {
      order.push_back(n);
    }
  }
  link_->ConnectToPorts(order);
  return result;
}

void LinkSession::RegisterCommands(ui::CommandRouter& router) {
  router.Register(ui::command_id::kComSetup, [this] { OpenCommSetup(); });
}

void LinkSession::OpenCommSetup() {
  // Probe with fresh names: adapters may have come or gone since the last scan.
  (void)catalog_.Enumerate();
  link::PortTables tables(catalog_);
  tables.Refresh();
  // The connected port, 0 when there is none, is left out of the probed list and given to the
  // model separately.
  const int connected = link_->Connected() ? link_->CurrentPort() : 0;
  std::vector<ui::PortChoice> probed;
  for (int n = 1; n <= kLastPortNumber; ++n) {
    if (n != connected && tables.PortExists(n)) probed.push_back({n, link_->PathOf(n)});
  }
  ui::CommSetupModel model(probed, connected, connected != 0 ? link_->PathOf(connected) : "",
                           link::ConnectedStateText(*link_));
  CommSetupDialog dialog(model, mainWindow_);
  // commSetup_ points at this stack dialog only while exec runs.
  commSetup_ = &dialog;
  dialog.exec();
  commSetup_ = nullptr;
  switch (dialog.choice()) {
    case CommSetupDialog::Choice::kTryToConnect:
      link_->ConnectToPorts(model.CheckedPorts());
      break;
    case CommSetupDialog::Choice::kWorkOffline:
      link_->WorkOffline();
      // Working offline clears the status bar text.
      if (statusBar_) statusBar_(QString());
      break;
    case CommSetupDialog::Choice::kCancel:
      break;
  }
}

void LinkSession::SetForward(std::function<void(link::LinkMessage, int, int)> forward,
                             std::function<bool()> operationRunning) {
  forward_ = std::move(forward);
  operationRunning_ = std::move(operationRunning);
}

void LinkSession::CloseStatusWindow() {
  status_.Closed();
  ShowStatus();
}

void LinkSession::ShowNotice(const std::string& text) {
  status_.ShowNotice(text);
  ShowStatus();
}

void LinkSession::OnLinkMessage(link::LinkMessage message, int first, int second) {
  if (message == link::LinkMessage::kLinkState) {
    status_.OnLinkState(first, second, link_->StatusText(),
                        operationRunning_ && operationRunning_());
    if (statusBar_ &&
        (first == link::link_state::kStatusTextChanged || first == link::link_state::kStarted)) {
      statusBar_(OneLine(link_->StatusText()));
    }
    ShowStatus();
  }
  if (forward_) forward_(message, first, second);
}

void LinkSession::ShowStatus() {
  if (window_ == nullptr) return;
  const bool raise = status_.TakeRaise();
  const bool focusOk = status_.TakeFocusOk();
  window_->Apply(status_.view(), raise, focusOk);
  if (status_.view().open) {
    // The counters are filled at once when the window opens. The timer is started only if idle, so
    // an open window does not restart its interval.
    UpdateCounters();
    if (!countersTimer_.isActive()) countersTimer_.start();
  } else {
    countersTimer_.stop();
  }
}

void LinkSession::UpdateCounters() {
  if (window_ == nullptr) return;
  // Copies the link's counters into the value struct the model formats as a single line.
  const link::LinkCounters c = link_->Counters();
  ui::LinkCounterValues v;
  v.bytesReceived = c.bytesReceived;
  v.framesAccepted = c.frames.FramesAccepted();
  v.checksumFailures = c.frames.checksumFailures;
  v.framesCut = c.frames.framesCut;
  v.bytesSkipped = c.frames.bytesSkipped;
  v.bytesDropped = c.bytesDropped;
  window_->SetCounters(QString::fromStdString(ui::LinkStatusModel::CountersLine(v)));
}

}  // namespace orv::gui
