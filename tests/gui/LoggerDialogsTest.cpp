// Setup Logger, Calibration and Define New Sensors in the running program, against a
// simulated Pro logger in its cradle on a pseudo-terminal.
#include "gui/app/LoggerDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <deque>
#include <functional>

#include "gui/SimulatedProgram.h"
#include "gui/app/Application.h"
#include "gui/app/DeviceCommands.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/LinkSession.h"
#include "gui/app/MainWindow.h"
#include "gui/dialogs/CalibrationDialog.h"
#include "gui/dialogs/CalibrationPasswordDialog.h"
#include "gui/dialogs/DefineSensorDialog.h"
#include "gui/dialogs/MessageDialog.h"
#include "gui/dialogs/SetupDialog.h"
#include "settings/Settings.h"
#include "ui/MainCommandTable.h"
#include "ui/SetupDialogTexts.h"

namespace orv::gui {
namespace {

// Upper bound in ms for each wait on the simulated logger.
constexpr int kWaitMs = 30'000;
namespace id = ui::command_id;

// Answers the modal windows the program opens, one step per window, in order.
class ModalDriver {
 public:
  using Step = std::function<void(QWidget&)>;
  // Every 20 ms the poll takes the active modal widget and hands it the next step, so steps are
  // used in the order given, one per window.
  explicit ModalDriver(std::deque<Step> steps) : steps_(std::move(steps)) {
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // last_ stops a window that is still open from receiving a second step on a later poll.
      if (modal == nullptr || modal == last_ || steps_.empty()) return;
      last_ = modal;
      // Acted on from the event loop: a step that opens another modal window must not hold
      // this timer, which answers that window too.
      QTimer::singleShot(0, modal, [modal, step = std::move(steps_.front())] { step(*modal); });
      steps_.pop_front();
    });
    poll_.start();
  }
  // True once every step has been handed out; the last one may still be waiting in the event loop.
  [[nodiscard]] bool done() const { return steps_.empty(); }

 private:
  std::deque<Step> steps_;
  QTimer poll_;
  QWidget* last_ = nullptr;
};

template <typename D>
D& As(QWidget& w) {
  auto* d = qobject_cast<D*>(&w);
  // EXPECT rather than ASSERT because the function must return a reference; the message names the
  // class actually found.
  EXPECT_NE(d, nullptr) << w.metaObject()->className();
  return *d;
}

// Checks a message window's text, then presses the button with the given result id.
void Answer(QWidget& w, const char* text, int button) {
  auto& message = As<MessageDialog>(w);
  EXPECT_EQ(message.textLabel()->text(), QString::fromUtf8(text));
  message.button(button)->click();
}

// Focus and select-all make the keys replace the field's contents.
void Type(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, text);
}

class LoggerDialogsTest : public ::testing::Test {
 protected:
  // Returns only when the logger was detected and the port scan has ended, so each test begins
  // with a ready link.
  void StartProgram(const std::string& devices) {
    ASSERT_TRUE(run_.Start(devices));
    program_ = run_.program.get();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return link().LoggerDetected() && !link().ScanRunning(); }, kWaitMs))
        << link().StatusText();
  }
  link::CTessadyn& link() { return program_->linkSession()->link(); }
  // Both must be idle: the device operation started by the command and the link's queue.
  bool Idle() {
    return QTest::qWaitFor(
        [&] {
          return !program_->deviceCommands()->operation().Running() && !link().queue().Running();
        },
        kWaitMs);
  }

  SimulatedProgram run_;
  Application* program_ = nullptr;
};

TEST_F(LoggerDialogsTest, SetupLoggerSendsWhatTheDialogSays) {
  StartProgram("cradle:kind=4,logger=fw10");
  // Two windows in order: the setup dialog, then the confirmation that sending clears the memory,
  // answered Yes.
  ModalDriver driver({
      [](QWidget& w) {
        const SetupDialog::Controls& c = As<SetupDialog>(w).controls();
        EXPECT_EQ(c.firmware->text(), QStringLiteral("Pro v.1.0"));
        // 5 minutes is 5*60 = 300 s, the interval checked after sending.
        c.interval->setTime(QTime(0, 5, 0));
        Type(c.comment, QStringLiteral("Walk-in 3"));
        Type(c.cradleId, QStringLiteral("250"));
        c.send->click();
      },
      [](QWidget& w) { Answer(w, ui::setup_text::kClearsMemory, platform::message_result::kYes); },
  });
  ASSERT_TRUE(program_->router().Execute(id::kSetupLogger));
  ASSERT_TRUE(QTest::qWaitFor([&] { return driver.done(); }, kWaitMs));
  ASSERT_TRUE(Idle());
  EXPECT_EQ(program_->mainWindow()->statusText(), QStringLiteral("Completed..."));
  // The record may change after the program is idle, so the test waits for the new interval
  // instead of reading it once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return link().loggerRecord().interval == 300; }, kWaitMs));
  EXPECT_EQ(link().loggerRecord().comment, "Walk-in 3");
  EXPECT_EQ(link().cradleRecord().CradleID, 200);
}

TEST_F(LoggerDialogsTest, CalibrationNeedsThePasswordOfTheSettings) {
  StartProgram("cradle:kind=4,logger=fw10");
  // Four windows in order: a wrong password, the error message, the password prompt again, then
  // the calibration dialog.
  ModalDriver driver({
      [](QWidget& w) {
        auto& ask = As<CalibrationPasswordDialog>(w);
        Type(ask.passwordField(), QStringLiteral("0000"));
        ask.okButton()->click();
      },
      [](QWidget& w) {
        Answer(w, ui::CalibrationPasswordModel::kIncorrect, platform::message_result::kOk);
      },
      [](QWidget& w) {
        auto& ask = As<CalibrationPasswordDialog>(w);
        // The reopened prompt starts with an empty field.
        EXPECT_TRUE(ask.passwordField()->text().isEmpty());
        Type(ask.passwordField(), QStringLiteral("9573"));
        ask.okButton()->click();
      },
      [](QWidget& w) {
        auto& calibration = As<CalibrationDialog>(w);
        EXPECT_EQ(calibration.field(0)->text(), QStringLiteral("33"));
        calibration.closeButton()->click();
      },
  });
  ASSERT_TRUE(program_->router().Execute(id::kCalibration));
  ASSERT_TRUE(QTest::qWaitFor([&] { return driver.done(); }, kWaitMs));
  ASSERT_TRUE(Idle());
}

TEST_F(LoggerDialogsTest, DefinedSensorsAreKeptOnlyAfterOk) {
  StartProgram("cradle:kind=4,logger=fw10");
  sensors::CSensorsDefinition& users = program_->documentSession()->userSensors();
  // define(ok) runs Define New Sensors once, adds a sensor and leaves with OK or with the button
  // named "cancel".
  const auto define = [&](bool ok) {
    ModalDriver driver({[ok](QWidget& w) {
      auto& d = As<DefineSensorDialog>(w);
      d.addButton()->click();
      const int voltage = d.baseList()->findText(QStringLiteral("Ext. Voltage 0 - 10V"));
      ASSERT_GE(voltage, 0);
      d.baseList()->setCurrentIndex(voltage);
      // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
      // the test emits it to let the dialog react to the new base.
      Q_EMIT d.baseList()->activated(voltage);
      Type(d.nameField(), QStringLiteral("Tank"));
      Type(d.valueField(3), QStringLiteral("100"));
      (ok ? d.okButton() : d.findChild<QPushButton*>(QStringLiteral("cancel")))->click();
    }});
    EXPECT_TRUE(program_->router().Execute(id::kDefineNewSensors));
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.done(); }, kWaitMs));
  };
  // Cancel first: nothing may be kept.
  define(false);
  EXPECT_FALSE(users.IsDefined(0));
  define(true);
  ASSERT_TRUE(users.IsDefined(0));
  EXPECT_EQ(users.slot(0).name, "Tank");
  // After OK the link's sensor list changes too and must contain 200.
  const auto& list = link().sensorList();
  EXPECT_NE(std::find(list.begin(), list.end(), 200), list.end());
  // A fresh definition read from the same path shows the sensor was written to the file, not only
  // kept in memory.
  sensors::CSensorsDefinition reread;
  ASSERT_TRUE(reread.Open(users.path()).ok());
  EXPECT_TRUE(reread.IsDefined(0));
}

}  // namespace
}  // namespace orv::gui
