// The Display Properties dialog works on the settings file of the program folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QTimer>

#include "gui/app/Application.h"
#include "gui/app/MainWindow.h"
#include "gui/dialogs/DisplayPropertiesDialog.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

TEST(ApplicationSettings, DisplayPropertiesAreSavedAndReadAtTheNextStart) {
  test::TempDir dir;
  ui::CommandLineOptions options;
  options.home = dir.File("home");
  {
    // The block ends the first program before the settings file is read, so the choice must
    // already be on disk, and a fresh instance must read it back.
    Application program(options);
    ASSERT_EQ(program.Start(), -1);
    // Queued before the trigger so that it runs once the dialog's own event loop has started; it
    // clicks the date order button with id 3.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<DisplayPropertiesDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->dateOrderGroup()->button(3)->click();
      dialog->accept();
    });
    program.mainWindow()->commandAction(ui::command_id::kDisplayProperties)->trigger();
  }

  settings::CSettings file(dir.File("home"), sensors::BuildSensorCatalogue(6), {});
  ASSERT_TRUE(file.Load().ok());
  EXPECT_DOUBLE_EQ(file.fileVersion(), 2.4);
  EXPECT_EQ(file.dateFormat, 3);

  Application again(options);
  ASSERT_EQ(again.Start(), -1);
  // The file stores the choice as dateFormat, and the display settings read it back as dateOrder.
  EXPECT_EQ(again.displaySettings().Get().dateOrder, 3);
}

}  // namespace
}  // namespace orv::gui
