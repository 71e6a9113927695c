#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/app/Application.h"
#include "gui/app/DesktopIcons.h"
#include "gui/app/DocumentSession.h"
#include "ui/CommandLine.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const orv::ui::CommandLineResult parsed = orv::ui::ParseCommandLine(args);
  if (!parsed.status) {
    std::fprintf(stderr, "orvantis: %s\nTry 'orvantis --help' for more information.\n",
                 parsed.status.message().c_str());
    return 2;
  }
  if (parsed.options.showHelp) {
    std::fputs(orv::ui::CommandLineHelp("orvantis").c_str(), stdout);
    return 0;
  }
  if (parsed.options.showVersion) {
    std::printf("%s\n", orv::ui::kVersionText);
    return 0;
  }

  // Our own arguments are parsed above; Qt gets only the program name so that a
  // file name after "--" is never taken for one of Qt's options.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tessadyn"));
  QApplication::setApplicationName(QStringLiteral("Orvantis Plus"));
  QApplication::setApplicationVersion(QStringLiteral("1.35"));
  // The desktop matches the window to its .desktop entry (icon, name) by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral(ORV_APP_ID));
  QApplication::setWindowIcon(orv::gui::ProgramIcon());

  orv::gui::Application program(parsed.options);
  // Data files of the command line, and those later starts hand over, open in the document.
  program.SetOpenFilesHandler([&program](const QStringList& files) {
    if (orv::gui::DocumentSession* document = program.documentSession()) document->OpenFiles(files);
  });
  return program.Run();
}
