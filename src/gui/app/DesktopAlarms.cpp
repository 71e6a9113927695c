/*
 * Connects the document's alarm notifier to the desktop. The notifier calls Notify when an alarm
 * starts and ShowCount with the number of units in alarm. Notify tries the session bus's
 * notification service first and falls back to a tray balloon, while ShowCount swaps the tray icon
 * and tooltip. The on/off switch is read from the user's profile at construction, flipped and
 * written back by the registered command, and applied by SetEnabled, which builds or tears down
 * the tray and its menu.
 */
#include "gui/app/DesktopAlarms.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QMenu>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QWidget>

#include "gui/app/DesktopIcons.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

// Each call opens the same per-user profile, so the constructor and the command read and write one
// store.
QSettings Profile() {
  return QSettings(QStringLiteral("Tessadyn"), QStringLiteral("Orvantis Plus"));
}

QString EnabledKey() {
  return QString::fromLatin1(DesktopAlarms::kSettingsGroup) + QLatin1Char('/') +
         QString::fromLatin1(DesktopAlarms::kEnabledKey);
}

// Sends a notification to the desktop's notification service; false when the bus has none.
bool SendNotification(const QDBusConnection& bus, const QString& title, const QString& body) {
  const QString service = QString::fromLatin1(DesktopAlarms::kNotificationService);
  QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
  if (daemon == nullptr) return false;
  const QDBusReply<bool> registered = daemon->isServiceRegistered(service);
  // A service that is not running but that the bus can start on demand still counts.
  if (!registered.isValid() || !registered.value()) {
    const QDBusReply<QStringList> startable = daemon->activatableServiceNames();
    if (!startable.isValid() || !startable.value().contains(service)) return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      service, QString::fromLatin1(DesktopAlarms::kNotificationPath), service,
      QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue<uchar>(2)},  // critical
                          {QStringLiteral("desktop-entry"), QStringLiteral(ORV_APP_ID)}};
  // A replaces id of 0 asks for a new notification rather than replacing one, the empty list means
  // no action buttons, and the last value is the expiry in milliseconds.
  call << QStringLiteral("Orvantis Plus") << 0U << QStringLiteral(ORV_APP_ID) << title << body
       << QStringList() << hints << DesktopAlarms::kNotificationMs;
  // True means the message was queued on the bus, not that the desktop showed it.
  return bus.send(call);
}

}  // namespace

DesktopAlarms::DesktopAlarms(const Ports& ports)
    : p_(ports),
      notifier_({[this](const doc::AlarmNotifier::Notice& n) { Notify(n); },
                 [this](int count) { ShowCount(count); }, p_.isOffline}),
      normalIcon_(ProgramIcon()),
      alarmIcon_(AlarmIcon()) {
  // Defaults to on when the profile holds no value yet.
  SetEnabled(Profile().value(EnabledKey(), true).toBool());
}

DesktopAlarms::~DesktopAlarms() = default;

QSystemTrayIcon* DesktopAlarms::tray() const { return tray_.get(); }

void DesktopAlarms::RegisterCommands() {
  p_.router.Register(
      ui::command_id::kDesktopNotifications,
      [this] {
        // Flips the switch, writes the new value to the profile at once, then notifies the router
        // so the menu check follows.
        SetEnabled(!notifier_.enabled());
        QSettings profile = Profile();
        profile.setValue(EnabledKey(), notifier_.enabled());
        profile.sync();
        p_.router.NotifyChanged();
      },
      [this] {
        return ui::CommandState{true, notifier_.enabled()};
      });
}

void DesktopAlarms::SetEnabled(bool enabled) {
  notifier_.SetEnabled(enabled);
  // Switching off, or having no tray, removes both; tray_ goes before menu_ because the tray holds
  // the menu as its context menu.
  if (!enabled || !p_.trayAvailable) {
    tray_.reset();
    menu_.reset();
    return;
  }
  // Enabling while already shown keeps the existing tray.
  if (tray_) return;
  menu_ = std::make_unique<QMenu>();
  menu_->addAction(QStringLiteral("Show Orvantis Plus"), this, [this] { BringWindowBack(); });
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("Exit"), this,
                   [this] { (void)p_.router.Execute(ui::command_id::kExit); });
  tray_ = std::make_unique<QSystemTrayIcon>();
  tray_->setObjectName(QStringLiteral("alarmTray"));
  tray_->setContextMenu(menu_.get());
  connect(tray_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
              BringWindowBack();
            }
          });
  connect(tray_.get(), &QSystemTrayIcon::messageClicked, this, [this] { BringWindowBack(); });
  // Picks up an alarm count that arrived while the tray was gone, before the icon is shown.
  ShowCount(notifier_.unitsInAlarm());
  tray_->show();
}

void DesktopAlarms::ShowCount(int unitsInAlarm) {
  if (!tray_) return;
  // For example 0 gives the plain name and the normal icon, 1 appends ": 1 unit in alarm", and 3
  // appends ": 3 units in alarm" with the alarm icon.
  tray_->setIcon(unitsInAlarm > 0 ? alarmIcon_ : normalIcon_);
  QString tip = QStringLiteral("Orvantis Plus");
  if (unitsInAlarm == 1) tip += QStringLiteral(": 1 unit in alarm");
  if (unitsInAlarm > 1) tip += QStringLiteral(": %1 units in alarm").arg(unitsInAlarm);
  tray_->setToolTip(tip);
}

void DesktopAlarms::Notify(const doc::AlarmNotifier::Notice& notice) {
  const QString title = QString::fromStdString(notice.title);
  const QString text = QString::fromStdString(notice.text);
  if (SendNotification(p_.bus, title, text)) return;
  // With neither route available the notice is dropped.
  if (!tray_ || !QSystemTrayIcon::supportsMessages()) return;
  tray_->showMessage(title, text, alarmIcon_, kNotificationMs);
}

void DesktopAlarms::BringWindowBack() {
  QWidget* window = p_.window;
  if (window == nullptr) return;
  // showNormal restores a minimized window; show alone would leave it minimized.
  if (window->isMinimized()) {
    window->showNormal();
  } else {
    window->show();
  }
  window->raise();
  window->activateWindow();
}

}  // namespace orv::gui
