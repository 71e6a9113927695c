#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Widget tests need one QApplication for the whole run (offscreen under CTest).
int main(int argc, char** argv) {
  // Listing the tests at build time runs without CTest's environment, so default
  // to offscreen here too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Whatever the program saves in the user's settings goes to a throw-away folder.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
