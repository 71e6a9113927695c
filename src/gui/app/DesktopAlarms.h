#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <functional>
#include <memory>

#include "doc/AlarmNotifier.h"
#include "ui/CommandRouter.h"

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace orv::gui {

// Alarms on the desktop: a notification when a unit's alarm starts, and a tray icon that shows
// whether any unit is in alarm and brings the window back when clicked. Settings > Desktop
// Notifications switches both, kept in the user's profile. The notification goes to the
// desktop's notification service on the session bus, or through the tray where there is none;
// a desktop that offers neither shows nothing.
class DesktopAlarms final : public QObject {
  Q_OBJECT

 public:
  struct Ports {
    ui::CommandRouter& router;
    QWidget* window;
    // Whether a unit is offline, for the notification's text.
    std::function<bool(int unit)> isOffline;
    // Whether the desktop shows tray icons; normally QSystemTrayIcon::isSystemTrayAvailable().
    bool trayAvailable;
    // Where the notification service is looked for.
    QDBusConnection bus = QDBusConnection::sessionBus();
  };
  static constexpr const char* kNotificationService = "org.freedesktop.Notifications";
  static constexpr const char* kNotificationPath = "/org/freedesktop/Notifications";
  static constexpr int kNotificationMs = 15'000;

  static constexpr const char* kSettingsGroup = "Desktop";
  static constexpr const char* kEnabledKey = "AlarmNotifications";

  explicit DesktopAlarms(const Ports& ports);
  ~DesktopAlarms() override;
  DesktopAlarms(const DesktopAlarms&) = delete;
  DesktopAlarms& operator=(const DesktopAlarms&) = delete;

  void RegisterCommands();
  // To be added to what online monitoring tells the views.
  [[nodiscard]] doc::MonitorViews& views() { return notifier_; }
  [[nodiscard]] const doc::AlarmNotifier& notifier() const { return notifier_; }
  // The tray icon while it is shown; nullptr when switched off or when there is no tray.
  [[nodiscard]] QSystemTrayIcon* tray() const;

 private:
  void SetEnabled(bool enabled);
  void ShowCount(int unitsInAlarm);
  void Notify(const doc::AlarmNotifier::Notice& notice);
  void BringWindowBack();

  Ports p_;
  doc::AlarmNotifier notifier_;
  QIcon normalIcon_;
  QIcon alarmIcon_;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> tray_;
};

}  // namespace orv::gui
