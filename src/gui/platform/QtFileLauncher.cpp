/*
 * Hands a local path to the desktop as a file URL; returns whether it opened.
 */
#include "gui/platform/QtFileLauncher.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace orv::gui {

bool QtFileLauncher::OpenWithAssociatedProgram(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace orv::gui
