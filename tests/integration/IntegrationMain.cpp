#include <gtest/gtest.h>

#include <QCoreApplication>

// The Qt adapters need one application object for the whole run; no window is shown.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
