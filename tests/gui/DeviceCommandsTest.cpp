// The Logger menu's device commands in the running program, against simulated devices on a
// pseudo-terminal.
#include "gui/app/DeviceCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/SimulatedProgram.h"
#include "gui/app/Application.h"
#include "gui/app/LinkSession.h"
#include "gui/app/MainWindow.h"
#include "gui/dialogs/IrPrintDialog.h"
#include "gui/dialogs/RepeaterSetupDialog.h"
#include "gui/dialogs/StatusDialog.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

constexpr int kWaitMs = 30'000;
namespace id = ui::command_id;

// The program with its link on simulated devices and nothing else.
class DeviceCommandsTest : public ::testing::Test {
 protected:
  void StartProgram(const std::string& devices) {
    ASSERT_TRUE(run_.Start(devices));
    program_ = run_.program.get();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return link().Connected() && !link().ScanRunning(); }, kWaitMs))
        << link().StatusText();
  }
  link::CTessadyn& link() { return program_->linkSession()->link(); }
  DeviceCommands& commands() { return *program_->deviceCommands(); }
  // Runs a command whose operation opens a modal dialog of type D; act() presses its buttons.
  template <typename D>
  bool RunWithDialog(int command, const std::function<void(D&)>& act) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
        poll.stop();
        seen = true;
        act(*dialog);
      }
    });
    poll.start();
    EXPECT_TRUE(program_->router().Execute(command));
    return QTest::qWaitFor([&] { return seen && !commands().operation().Running(); }, kWaitMs);
  }
  bool QueueIdle() {
    return QTest::qWaitFor([&] { return !link().queue().Running(); }, kWaitMs);
  }

  SimulatedProgram run_;
  Application* program_ = nullptr;
};

TEST_F(DeviceCommandsTest, LoggerCommandsReachTheLoggerInItsCradle) {
  StartProgram("cradle:kind=4+logger:fw=10,fahrenheit=1");
  for (int command : {id::kSetCelsius, id::kSetFahrenheit, id::kRepeaterSetup, id::kIrPrintSettings,
                      id::kReceiverBeeperOn}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(program_->router().State(command).enabled, command != id::kReceiverBeeperOn);
  }
  for (int command : {id::kSetupLogger, id::kToolSetup, id::kAutoSetup, id::kCalibration,
                      id::kDefineNewSensors}) {
    EXPECT_TRUE(program_->router().State(command).enabled) << command;
  }

  ASSERT_TRUE(link().LoggerDetected()) << link().StatusText();
  ASSERT_FALSE(link().loggerRecord().celsius);
  ASSERT_TRUE(program_->router().Execute(id::kSetCelsius));
  // The operation resets the logger record on its way: wait for the command's own end.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !commands().operation().Running() && !link().queue().Running() &&
               link().loggerRecord().celsius;
      },
      kWaitMs));
  EXPECT_EQ(program_->mainWindow()->statusText(), QStringLiteral("Completed..."));

  ASSERT_TRUE(RunWithDialog<IrPrintDialog>(id::kIrPrintSettings, [](IrPrintDialog& d) {
    d.format2Radio()->click();
    d.linesField()->setText(QStringLiteral("40"));
    d.okButton()->click();
  }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return link().loggerRecord().irPrintLines == 40; }, kWaitMs));
  EXPECT_FALSE(link().loggerRecord().irPrintFormat1);
  ASSERT_TRUE(QueueIdle());

  // A list shows the Status dialog, with the refused row marked.
  link::CommandRecord fahrenheit;
  fahrenheit.type = link::command_type::kFahrenheit;
  link().queue().AddCommand(fahrenheit);
  link().queue().RunQueue(true);
  ASSERT_TRUE(QueueIdle());
  StatusDialog* status = commands().statusDialog();
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(status->closeButton()->isEnabled());
  EXPECT_EQ(status->statusLine()->text(), QStringLiteral("Completed..."));
  status->closeButton()->click();
  EXPECT_FALSE(status->isVisible());
}

TEST_F(DeviceCommandsTest, RepeaterSetupSendsWhatTheDialogSays) {
  StartProgram("repeater:id=2,version=2.3");
  ASSERT_TRUE(RunWithDialog<RepeaterSetupDialog>(id::kRepeaterSetup, [](RepeaterSetupDialog& d) {
    EXPECT_EQ(d.idField()->text(), QStringLiteral("2"));
    EXPECT_EQ(d.versionField()->text(), QStringLiteral("2.3"));
    d.idField()->setText(QStringLiteral("9"));
    d.fahrenheitRadio()->click();
    d.sendButton()->click();
  }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return link().wirelessUnit().unitId == 9; }, kWaitMs));
  EXPECT_FALSE(link().wirelessUnit().celsius);
}

TEST_F(DeviceCommandsTest, ReceiverBeeperFollowsTheReceiver) {
  StartProgram("receiver:units=0");
  auto state = [&] { return program_->router().State(id::kReceiverBeeperOn); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().enabled; }, kWaitMs));
  EXPECT_TRUE(state().checked);
  ASSERT_TRUE(program_->router().Execute(id::kReceiverBeeperOn));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !state().checked; }, kWaitMs));
  EXPECT_FALSE(link().wirelessUnit().beeperOn);
}

}  // namespace
}  // namespace orv::gui
