/*
 * Starts the program and owns its top-level parts. Start creates the program folder and makes sure
 * only one instance runs: a second instance sends its files over and quits. It then swaps the
 * in-memory display store for one backed by the settings file, unless a store was set beforehand.
 * After that it builds the main window, registers commands on router_, starts the link and the
 * sessions built on it, and opens the command-line files. Start returns an exit code or -1, and
 * only -1 leads Run into the Qt event loop; files wait in pendingFiles_ until SetOpenFilesHandler
 * supplies a handler.
 */
#include "gui/app/Application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMdiArea>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "gui/app/DesktopAlarms.h"
#include "gui/app/DeviceCommands.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/HelpFile.h"
#include "gui/app/LinkSession.h"
#include "gui/app/LoggerDialogs.h"
#include "gui/app/MailSession.h"
#include "gui/app/MapSession.h"
#include "gui/app/MainWindow.h"
#include "gui/app/SingleInstance.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/ActiveCradlesDialog.h"
#include "gui/dialogs/DisplayPropertiesDialog.h"
#include "gui/platform/KeychainSecretStore.h"
#include "platform/ProgramFolder.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "ui/ActiveCradlesModel.h"
#include "ui/MainCommandTable.h"
#include "ui/SettingsDisplayStore.h"

namespace orv::gui {

namespace id = ui::command_id;

// The in-memory store marks "nothing handed in": Start replaces it with the settings-file store
// only while it is still of that type.
Application::Application(ui::CommandLineOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      displaySettings_(std::make_unique<ui::InMemoryDisplaySettingsStore>()) {}

Application::~Application() {
  // The link's window sits on the main window, and the window's actions call into
  // the router: the device commands and the link go first, then the window.
  if (link_) link_->SetForward({}, {});
  loggerDialogs_.reset();  // works on the document and the device commands
  mail_.reset();           // sends from the document's queue
  document_.reset();       // stores the day files
  alarms_.reset();         // told by the document's monitoring until it is gone
  devices_.reset();
  link_.reset();
  window_.reset();
}

int Application::Start() {
  const platform::Status resolved = platform::ProgramFolder::Resolve(
      platform::ProgramFolder::FromEnvironment(options_.home), programFolder_);
  platform::Status st = resolved;
  // Ensure runs only after Resolve succeeded. Either failure goes to stderr and to a prompt that
  // has no parent window yet, since SetParent is called later.
  if (st) st = platform::ProgramFolder::Ensure(programFolder_);
  if (!st) {
    std::fprintf(stderr, "orvantis: %s\n", st.ToString().c_str());
    (void)prompt_.ShowMessage(st.ToString(), platform::MessageType::kOk);
    return 1;
  }

  // Made absolute against this process's directory so that they still name the same files when
  // sent to an instance started elsewhere.
  QStringList files;
  for (const std::string& f : options_.files) {
    files << QDir::current().absoluteFilePath(QString::fromStdString(f));
  }

  instance_ = std::make_unique<SingleInstance>(QString::fromStdString(programFolder_));
  switch (instance_->Acquire()) {
    case SingleInstance::Role::kSecondary:
      // A secondary instance never shows a prompt: it exits with 0 once the primary took the
      // files, otherwise with 1 and the reason on stderr.
      if (instance_->SendFiles(files)) return 0;
      std::fprintf(stderr, "orvantis: %s\n", instance_->errorText().toLocal8Bit().constData());
      return 1;
    case SingleInstance::Role::kFailed:
      std::fprintf(stderr, "orvantis: %s\n", instance_->errorText().toLocal8Bit().constData());
      (void)prompt_.ShowMessage(instance_->errorText().toStdString(), platform::MessageType::kOk);
      return 1;
    case SingleInstance::Role::kPrimary:
      break;
  }

  // The settings file of the program folder, unless a store was handed in. A damaged file
  // keeps what could be read; a failed save is shown when it happens.
  if (dynamic_cast<ui::InMemoryDisplaySettingsStore*>(displaySettings_.get()) != nullptr) {
    // The secret store is attached before Load. A Load failure is only printed to stderr and
    // startup goes on with whatever was read.
    auto settings = std::make_unique<settings::CSettings>(
        programFolder_, sensors::BuildSensorCatalogue(6),
        analysis::DateTime::FromTicks(clock_.NowLocalTicks()));
    secrets_ = std::make_unique<KeychainSecretStore>();
    settings->AttachSecretStore(secrets_.get());
    if (const platform::Status loaded = settings->Load(); !loaded.ok()) {
      std::fprintf(stderr, "orvantis: %s\n", loaded.ToString().c_str());
    }
    settings->ApplyStartupLayout();
    displaySettings_ = std::make_unique<ui::SettingsDisplayStore>(
        std::move(settings), [this](const platform::Status& failed) {
          (void)prompt_.ShowMessage(failed.ToString(), platform::MessageType::kOk);
        });
  }

  window_ = std::make_unique<MainWindow>(router_, timers_);
  // Placement changes come back through SavePlacement. From here on, prompts are parented to the
  // main window.
  window_->SetPlacementSaver([this](const ui::WindowPlacement& p) { SavePlacement(p); });
  prompt_.SetParent(window_.get());
  // Files sent by a later instance bring this window to the front before they are opened.
  connect(instance_.get(), &SingleInstance::FilesReceived, this, [this](const QStringList& f) {
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
    OpenFiles(f);
  });
  // Commands are registered before the window is shown, and StartLink adds its sessions' commands
  // to the same router_. The files are opened last; without a handler they only queue up.
  RegisterCommands();
  window_->show();
  StartLink();
  OpenFiles(files);
  // -1 tells Run that startup succeeded and the event loop should run.
  return -1;
}

int Application::Run() {
  const int early = Start();
  if (early >= 0) return early;
  return QApplication::exec();
}

void Application::SetDisplaySettingsStore(std::unique_ptr<ui::DisplaySettingsStore> store) {
  // A null store is ignored, so the current store stays.
  if (store) displaySettings_ = std::move(store);
}

void Application::SetDisplaySettingsApplied(
    std::function<void(const ui::DisplaySettings&)> applied) {
  displayApplied_ = std::move(applied);
}

void Application::SetOpenFilesHandler(std::function<void(const QStringList&)> handler) {
  openFiles_ = std::move(handler);
  // The queue is copied and cleared before the call, so each file is delivered once even if the
  // handler calls OpenFiles again. An empty handler leaves the queue in place.
  if (openFiles_ && !pendingFiles_.isEmpty()) {
    const QStringList files = pendingFiles_;
    pendingFiles_.clear();
    openFiles_(files);
  }
}

void Application::OpenFiles(const QStringList& files) {
  if (files.isEmpty()) return;
  if (openFiles_) {
    openFiles_(files);
  } else {
    pendingFiles_ << files;
  }
}

void Application::RegisterCommands() {
  router_.Register(id::kExit, [this] { window_->close(); });
  router_.Register(id::kAbout, [this] {
    AboutDialog about(window_.get());
    about.exec();
  });
  router_.Register(id::kHelp, [this] { ShowHelp(); });
  router_.Register(id::kDisplayProperties, [this] {
    DisplayPropertiesDialog dialog(*displaySettings_, window_.get());
    // Accepting the dialog hands the store's new settings to displayApplied_ when one is set;
    // cancelling changes nothing further.
    if (dialog.exec() == QDialog::Accepted && displayApplied_) {
      displayApplied_(displaySettings_->Get());
    }
  });
  // The active flags live in the settings file; a store handed in without one keeps them for
  // the run, all active to begin with.
  auto runOnlyCradles = std::make_shared<ui::CradleFlags>();
  // Held by shared_ptr inside the command, so the choices made without a settings file persist
  // from one use of the command to the next during the run.
  runOnlyCradles->fill(1);
  router_.Register(id::kSetActiveCradles, [this, runOnlyCradles] {
    auto* store = dynamic_cast<ui::SettingsDisplayStore*>(displaySettings_.get());
    ui::CradleFlags& flags = store != nullptr ? store->settings().activeCradles : *runOnlyCradles;
    ui::ActiveCradlesModel model(prompt_, flags);
    ActiveCradlesDialog dialog(model, window_.get());
    // Cancelling, or a dialog with no choice, leaves the flags untouched. Without a settings store
    // the choice is kept only in memory. A failed save is shown.
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen()) return;
    flags = *dialog.chosen();
    if (store == nullptr) return;
    if (const platform::Status saved = store->settings().Save(); !saved.ok()) {
      (void)prompt_.ShowMessage(saved.ToString(), platform::MessageType::kOk);
    }
  });
  // Arranging the view windows is plain MDI work; it needs windows to arrange.
  const auto hasWindows = [this] {
    // The first value is true only while the MDI area holds at least one sub-window.
    return ui::CommandState{!window_->mdiArea()->subWindowList().isEmpty(), false};
  };
  router_.Register(
      id::kWindowCascade, [this] { window_->mdiArea()->cascadeSubWindows(); }, hasWindows);
  router_.Register(
      id::kWindowTile, [this] { window_->mdiArea()->tileSubWindows(); }, hasWindows);
}

void Application::StartLink() {
  auto* store = dynamic_cast<ui::SettingsDisplayStore*>(displaySettings_.get());
  // The link gets the settings only when the store is backed by the settings file, otherwise null.
  // The device commands are built in either case.
  link_ = std::make_unique<LinkSession>(
      timers_, clock_, prompt_, store != nullptr ? &store->settings() : nullptr, window_.get(),
      [this](const QString& text) { window_->SetStatusText(text); });
  link_->RegisterCommands(router_);
  devices_ = std::make_unique<DeviceCommands>(
      *link_, timers_, prompt_, window_.get(), frameFlags_, router_,
      [this](const QString& text) { window_->SetStatusText(text); });
  devices_->RegisterCommands();
  // These sessions need the settings file, and the order matters: the document uses the link, the
  // alarms read the document's monitor, mail reads the document's alerts, and the logger dialogs
  // use the document and the device commands.
  if (store != nullptr) {
    document_ = std::make_unique<DocumentSession>(DocumentSession::Ports{
        *link_, store->settings(), timers_, clock_, prompt_, sound_, window_.get(), frameFlags_,
        router_, [this](const QString& text) { window_->SetStatusText(text); }});
    document_->RegisterCommands();
    alarms_ = std::make_unique<DesktopAlarms>(DesktopAlarms::Ports{
        router_, window_.get(),
        [this](int unit) {
          const doc::OnlineMonitor* monitor = document_->document().monitor();
          // A unit counts as offline only when a monitor exists and reports it offline; no monitor
          // means not offline.
          return monitor != nullptr && monitor->state(unit).linkState == doc::UnitState::kOffline;
        },
        QSystemTrayIcon::isSystemTrayAvailable()});
    alarms_->RegisterCommands();
    document_->monitorViews().Add(alarms_->views());
    // The views follow Display Properties, unless someone else asked to be told.
    if (!displayApplied_) {
      // Only installed when nobody set a callback before Start, so an earlier
      // SetDisplaySettingsApplied wins.
      displayApplied_ = [this](const ui::DisplaySettings&) { document_->ApplyDisplaySettings(); };
    }
    mail_ = std::make_unique<MailSession>(
        MailSession::Ports{document_->alerts(), store->settings(), timers_, clock_, prompt_,
                           window_.get(), secrets_ != nullptr && secrets_->Available(),
                           [this](const std::string& text) { link_->ShowNotice(text); }});
    mail_->RegisterCommands(router_);
    loggerDialogs_ = std::make_unique<LoggerDialogs>(LoggerDialogs::Ports{
        *link_, *document_, *devices_, store->settings(), prompt_, window_.get(), router_,
        [this](const QString& text) { window_->SetStatusText(text); }});
    loggerDialogs_->RegisterCommands();
  }
  // Set only after every session exists. Device commands always get link messages, while the
  // document and the logger dialogs get them when present. The second callback reports whether a
  // device operation is running.
  link_->SetForward(
      [this](link::LinkMessage m, int a, int b) {
        devices_->OnLinkMessage(m, a, b);
        if (document_) document_->OnLinkMessage(m, a, b);
        if (loggerDialogs_) loggerDialogs_->OnLinkMessage(m, a, b);
      },
      [this] { return devices_->operation().Running(); });
  if (const platform::Status started = link_->Start(options_); !started.ok()) {
    std::fprintf(stderr, "orvantis: %s\n", started.ToString().c_str());
    // Asked for by name: say so. Started on its own: the message on stderr is enough.
    if (options_.simulate == ui::SimulateMode::kAlways) {
      (void)prompt_.ShowMessage(started.ToString(), platform::MessageType::kOk);
    }
  }
  // A map nobody has set up shows the simulated cradles on the sample site.
  if (document_ && link_->simulatedUnits() > 0) {
    document_->map().UseSampleSite(link_->simulatedUnits());
  } else if (document_) {
    document_->map().ForgetSampleSite();
  }
}

void Application::ShowHelp() {
  const QString page = HelpFile::Find();
  // An empty path means no help page was found, and the message lists every place looked in.
  if (page.isEmpty()) {
    (void)prompt_.ShowMessage("The help pages could not be found. Looked in: " +
                                  HelpFile::Candidates().join(QStringLiteral(", ")).toStdString(),
                              platform::MessageType::kOk);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
    (void)prompt_.ShowMessage(
        "No program could be started to show the help page " + page.toStdString(),
        platform::MessageType::kOk);
  }
}

void Application::SavePlacement(const ui::WindowPlacement& placement) {
  if (auto* store = dynamic_cast<ui::SettingsDisplayStore*>(displaySettings_.get())) {
    settings::CSettings& settings = store->settings();
    // With the settings file, the rectangle is stored only when the placement carries one, and the
    // state is always stored. A save failure only goes to stderr.
    if (placement.hasRect) {
      settings.windowRect = {placement.rect.left, placement.rect.top, placement.rect.right,
                             placement.rect.bottom};
    }
    settings.windowState = static_cast<std::uint8_t>(placement.state);
    // Saved in the background after a move: report a failure without stopping the user.
    if (const platform::Status saved = settings.Save(); !saved.ok()) {
      std::fprintf(stderr, "orvantis: %s\n", saved.ToString().c_str());
    }
    return;
  }
  // Without a settings file, the placement goes to the per-user QSettings profile under the Window
  // group. The rectangle is stored as a four-value list, and sync writes it at once.
  QSettings profile(QStringLiteral("Tessadyn"), QStringLiteral("Orvantis Plus"));
  profile.beginGroup(QStringLiteral("Window"));
  if (placement.hasRect) {
    profile.setValue(QStringLiteral("Rect"),
                     QVariantList{placement.rect.left, placement.rect.top, placement.rect.right,
                                  placement.rect.bottom});
  }
  profile.setValue(QStringLiteral("State"), placement.state);
  profile.endGroup();
  profile.sync();
}

}  // namespace orv::gui
