#include "gui/app/HelpFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv::gui {

QStringList HelpFile::Candidates() {
  QStringList folders;
  const QString appDir = QCoreApplication::applicationDirPath();
  if (!appDir.isEmpty()) {
    folders << QDir::cleanPath(appDir + QStringLiteral("/../share/orvantis-plus/docs"));
    folders << QDir::cleanPath(appDir + QStringLiteral("/docs"));
  }
#ifdef ORV_DOCS_DIR
  folders << QDir::cleanPath(QString::fromUtf8(ORV_DOCS_DIR));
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
