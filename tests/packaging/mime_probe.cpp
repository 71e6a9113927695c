// Writes data files as the program writes them and prints the file type the desktop's MIME
// database gives each one, as "NAME TYPE" lines. Run with XDG_DATA_DIRS pointing at the
// installed MIME database.
#include <QCoreApplication>
#include <QFile>
#include <QMimeDatabase>
#include <cstdio>
#include <string>
#include <vector>

#include "storage/DataSetRecord.h"
#include "storage/OrvantisFile.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: orv_mime_probe DIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  std::vector<orv::storage::DataSetRecord> records(2);
  records[0].name = "Logger(5)";
  records[0].interval = 60;
  records[1].name = "Temp.";
  records[1].positions = std::vector<float>{0.0F, 1.0F};
  records[1].values = std::vector<float>{20.5F, 21.0F};
  // A data file, a project, a stored day, and a data file that lost its extension.
  for (const char* name : {"trial.ovd", "plant.opj", "23-Apr-07.opd", "no-extension"}) {
    const orv::platform::Status saved = orv::storage::COrvantisFile::Save(dir + name, records);
    if (!saved.ok()) {
      std::fprintf(stderr, "%s\n", saved.ToString().c_str());
      return 1;
    }
  }
  // Not ours, though a name ends the same.
  QFile other(QString::fromStdString(dir + "notes.txt"));
  if (!other.open(QIODevice::WriteOnly) || other.write("Orvantis is not a header here\n") < 0) {
    return 1;
  }
  other.close();

  QMimeDatabase db;
  for (const char* name : {"trial.ovd", "plant.opj", "23-Apr-07.opd", "no-extension",
                           "notes.txt"}) {
    const QMimeType type = db.mimeTypeForFile(QString::fromStdString(dir + name));
    std::printf("%s %s\n", name, type.name().toUtf8().constData());
  }
  return 0;
}
