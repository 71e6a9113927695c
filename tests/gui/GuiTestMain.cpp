#include <gtest/gtest.h>

#include <QApplication>

// Widget tests need one QApplication for the whole run (offscreen under CTest).
// Listing the tests at build time runs without CTest's environment, so default to
// offscreen here too.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
