/*
 * Builds the list of folders where the manual may be and returns the first index page found;
 * Candidates sets the search order and Find walks it.
 */
#include "gui/app/HelpFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv::gui {

QStringList HelpFile::Candidates() {
  QStringList folders;
  // Folders are compared after cleanPath, so one place written two ways is searched only once.
  const auto add = [&folders](const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (!folders.contains(clean)) folders << clean;
  };
  const QString appDir = QCoreApplication::applicationDirPath();
#ifdef ORV_MANUAL_FROM_BINDIR
  // Only when the program's own folder is known is the relative path joined to it.
  if (!appDir.isEmpty()) add(appDir + QLatin1Char('/') + QStringLiteral(ORV_MANUAL_FROM_BINDIR));
#endif
#ifdef ORV_DOCS_DIR
  add(QStringLiteral(ORV_DOCS_DIR));
#endif
#ifdef ORV_MANUAL_FULL_DIR
  add(QStringLiteral(ORV_MANUAL_FULL_DIR));
#endif
  return folders;
}

QString HelpFile::Find() {
  for (const QString& folder : Candidates()) {
    const QFileInfo page(folder + QLatin1Char('/') + QString::fromLatin1(kIndexPage));
    if (page.isFile()) return page.absoluteFilePath();
  }
  return {};
}

}  // namespace orv::gui
