// Device operations of the Logger menu against the simulated devices, in virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimRig.h"
#include "doc/DeviceOperation.h"

namespace orv::integration {
namespace {

namespace oc = doc::operation_code;

// Stands in for the UI actions the operation asks for. It counts each call and records dialog
// codes in order; ShowStatusText does nothing.
struct RecordingActions final : doc::OperationActions {
  void ShowStatusText() override {}
  void CloseLinkStatusWindow() override { ++statusWindowClosed; }
  void OpenRepeaterSetup() override { ++repeaterSetups; }
  void OpenIrPrintSettings() override { ++irPrintDialogs; }
  void RunDialogOperation(int code) override { dialogOperations.push_back(code); }

  int statusWindowClosed = 0;
  int repeaterSetups = 0;
  int irPrintDialogs = 0;
  std::vector<int> dialogOperations;
};

class DeviceOperationTest : public ::testing::Test {
 protected:
  // Builds the rig and the operation, and forwards every observed link message to OnLinkMessage so
  // the operation reacts as the link reports. The link is not started here, so a test can run an
  // operation on a link that is not yet connected.
  void Line(const std::string& devices) {
    rig_.AddLine("/dev/ttyUSB0", devices);
    rig_.Build();
    operation_ =
        std::make_unique<doc::DeviceOperation>(*rig_.link, rig_.timers, rig_.prompt, actions_);
    rig_.observer->forward = [this](link::LinkMessage m, int a, int b) {
      operation_->OnLinkMessage(m, a, b);
    };
  }
  void Connect() {
    rig_.link->Start();
    ASSERT_TRUE(rig_.RunScan());
    // Scan traffic is cleared, so WrittenHex starts with the operation's own frames.
    rig_.port.writes.clear();
  }
  bool RunOperation(int code) {
    operation_->StartOperation(code);
    return rig_.timers.RunUntil([&] { return !operation_->Running(); }, 120'000);
  }
  [[nodiscard]] std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : rig_.prompt.shown()) out.push_back(m.text);
    return out;
  }

  SimRig rig_;
  RecordingActions actions_;
  std::unique_ptr<doc::DeviceOperation> operation_;
};

TEST_F(DeviceOperationTest, SetCelsiusOnALoggerInItsCradle) {
  Line("cradle:kind=4+logger:fw=10,fahrenheit=1");
  Connect();
  ASSERT_FALSE(rig_.link->loggerRecord().celsius);
  ASSERT_TRUE(RunOperation(oc::kSetCelsius));
  // The operation can end while its queued commands are still running, so the test also waits for
  // the queue before it checks the writes.
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !rig_.link->queue().Running(); }, 30'000));

  const std::vector<std::string> w = rig_.WrittenHex();
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(w[0], "EB 01");
  EXPECT_EQ(w[1], "BE 29 F0");
  EXPECT_EQ(w[2], "EB 92 F0 6D");  // the cradle answered: the logger is asked next
  // The status request queued by the operation heads the list, then the command follows.
  const auto celsius = std::find(w.begin(), w.end(), "EB 92 72 EF");
  ASSERT_NE(celsius, w.end());
  EXPECT_EQ(*(celsius - 1), "EB 92 F0 6D");
  EXPECT_TRUE(rig_.link->loggerRecord().celsius);
  EXPECT_EQ(actions_.statusWindowClosed, 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DeviceOperationTest, LoggerOperationsAreRefusedOnAReceiver) {
  Line("receiver:units=2");
  Connect();
  ASSERT_TRUE(RunOperation(oc::kSetupLogger));
  EXPECT_EQ(Messages(), std::vector<std::string>{doc::DeviceOperation::kReceiverText});
  EXPECT_TRUE(actions_.dialogOperations.empty());
}

TEST_F(DeviceOperationTest, RepeaterSetupNeedsARepeater) {
  Line("transmitter:id=3");
  Connect();
  ASSERT_TRUE(RunOperation(oc::kRepeaterSetup));
  EXPECT_EQ(Messages(), std::vector<std::string>{doc::DeviceOperation::kRepeaterText});
  EXPECT_EQ(actions_.repeaterSetups, 0);
}

// Connect is not called: the operation itself scans before it opens the repeater setup.
TEST_F(DeviceOperationTest, RepeaterSetupOnALinkThatWasNotConnectedScansFirst) {
  Line("repeater:id=2,version=2.2");
  ASSERT_TRUE(RunOperation(oc::kRepeaterSetup));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(actions_.repeaterSetups, 1);
  EXPECT_EQ(operation_->phase(), 2);
}

TEST_F(DeviceOperationTest, WithNothingAttachedTheOperationEndsSilently) {
  Line("cradle:kind=2");
  rig_.simPort.Unplug("/dev/ttyUSB0");
  operation_->StartOperation(oc::kSetFahrenheit);
  // The unplugged line means the scan finds nothing. The time is then measured from the scan's end
  // until the operation stops: about 4 s, within 0.6 s either way.
  ASSERT_TRUE(rig_.RunScan());
  const std::int64_t scanEnded = rig_.clock.ElapsedMs();
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !operation_->Running(); }, 30'000));
  EXPECT_NEAR(static_cast<double>(rig_.clock.ElapsedMs() - scanEnded), 4'000.0, 600.0);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DeviceOperationTest, IrPrintSettingsOpenOnceTheLoggerAnswers) {
  Line("cradle:kind=4,logger=fw10");
  Connect();
  ASSERT_TRUE(RunOperation(oc::kIrPrintSettings));
  EXPECT_EQ(actions_.irPrintDialogs, 1);
}

}  // namespace
}  // namespace orv::integration
