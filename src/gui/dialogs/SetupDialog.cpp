/*
 * Builds the logger setup dialog from four panels and keeps every control a mirror of the model's
 * view. Each user action goes through a wrapper that calls one model method and then Refresh,
 * which repaints all controls from model_.view() while refreshing_ makes the connected handlers
 * and the focus filter ignore the changes it causes. Texts being typed (comment, alarm levels,
 * cradle ID) reach the model when their box loses the focus, and all together in TakeTexts before
 * "Save Setup" and "Send". accept closes the dialog only when the model's Accept yields values.
 */
#include "gui/dialogs/SetupDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ui/SetupDialogTexts.h"
#include "ui/SetupLists.h"

namespace orv::gui {
namespace {

namespace text = ui::setup_text;

// Both overloads read their input as UTF-8 into a QString.
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Q(const char* s) { return QString::fromUtf8(s); }

// Returns the widget it was given, so a control can be created, named and stored in one
// expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

// Seconds since midnight as a QTime, e.g. 150 gives 00:02:30; addSecs wraps past 24 hours.
QTime TimeOfSeconds(int seconds) { return QTime(0, 0).addSecs(seconds); }

// Rebuilds the items only when they differ from the model's list, so an unchanged list is left
// alone and only the current index moves. Signals are blocked throughout, so neither clear nor
// setCurrentIndex reaches a handler.
void Fill(QComboBox* box, const std::vector<std::string>& entries, int index) {
  const QSignalBlocker block(box);
  QStringList items;
  for (const auto& e : entries) items << Q(e);
  bool same = box->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i) same = box->itemText(i) == items[i];
  if (!same) {
    box->clear();
    box->addItems(items);
  }
  box->setCurrentIndex(index);
}

// Writes only when the text differs, so a box whose text is unchanged keeps its cursor and
// selection; setText would otherwise move the cursor to the end.
void SetText(QLineEdit* edit, const std::string& s) {
  const QSignalBlocker block(edit);
  if (edit->text() != Q(s)) edit->setText(Q(s));
}

// Blocked, so setting the state does not emit toggled or clicked from this button.
void SetChecked(QAbstractButton* box, bool on) {
  const QSignalBlocker block(box);
  box->setChecked(on);
}

}  // namespace

SetupDialog::SetupDialog(ui::SetupDialogModel& model, std::function<void()> saveSettings,
                         std::function<std::vector<ui::SetupSensorChoice>()> defineSensor,
                         QWidget* parent)
    : QDialog(parent),
      model_(model),
      saveSettings_(std::move(saveSettings)),
      defineSensor_(std::move(defineSensor)) {
  setObjectName(QStringLiteral("setupDialog"));
  setWindowTitle(Q(text::kCaption));
  // Removes the title bar's context help button.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  c_.saveSetup = Named(new QPushButton(Q(text::kSaveSetup), this), "saveSetup");
  c_.loadSetup = Named(new QPushButton(Q(text::kLoadSetup), this), "loadSetup");
  // No caption here: Refresh sets it from the view's sendText.
  c_.send = Named(new QPushButton(this), "sendSetup");
  c_.send->setDefault(true);
  c_.cancel = Named(new QPushButton(Q(text::kCancel), this), "cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(c_.saveSetup);
  buttons->addWidget(c_.loadSetup);
  buttons->addStretch(1);
  buttons->addWidget(c_.send);
  buttons->addWidget(c_.cancel);

  auto* left = new QVBoxLayout;
  left->addWidget(BuildInfo());
  left->addWidget(BuildSensors());
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(BuildTiming());
  right->addWidget(BuildCradle());
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  // Refresh fills every control from the model before the fixed size is taken, so the size hint
  // includes the filled lists and texts.
  Connect();
  Refresh();
  setFixedSize(sizeHint());
}

QWidget* SetupDialog::BuildInfo() {
  auto* box = new QGroupBox(Q(text::kLoggerInfo), this);
  c_.comment = Named(new QLineEdit(box), "comment");
  // The comment length is capped at the model's limit while typing.
  c_.comment->setMaxLength(ui::setup::kCommentLimit);
  c_.firmware = Named(new QLabel(box), "firmware");
  c_.serial = Named(new QLabel(box), "serial");
  c_.battery = Named(new QLabel(box), "battery");
  auto* form = new QFormLayout(box);
  form->addRow(Q(text::kComment), c_.comment);
  form->addRow(Q(text::kFirmware), c_.firmware);
  form->addRow(Q(text::kSerial), c_.serial);
  form->addRow(Q(text::kBattery), c_.battery);
  return box;
}

QWidget* SetupDialog::BuildSensors() {
  auto* box = new QGroupBox(Q(text::kAlarmLevels), this);
  c_.temperature = Named(new QCheckBox(Q(text::kTemperature), box), "temperature");
  c_.humidity = Named(new QCheckBox(Q(text::kHumidity), box), "humidity");
  c_.external = Named(new QCheckBox(Q(text::kExternal), box), "external");
  c_.externalSensor = Named(new QComboBox(box), "externalSensor");
  c_.defineSensor = Named(new QPushButton(Q(text::kDefineSensor), box), "defineSensor");
  c_.twoState = Named(new QComboBox(box), "twoState");
  c_.cancelLevels = Named(new QPushButton(Q(text::kCancelLevels), box), "cancelLevels");
  // names[i] labels c_.levels[i], and eventFilter, TakeTexts and Refresh cast i to ui::SetupLevel,
  // so this order must match that enum.
  const char* names[] = {"externalLow",  "externalHigh",   "humidityLow",
                         "humidityHigh", "temperatureLow", "temperatureHigh"};
  // Optional sign, digits, optional point, digits: "-12.5" and partial input such as "-" or "."
  // pass, "1e3" does not. Every part is optional, so an empty box also passes; the model parses
  // the text.
  const QRegularExpression number(QStringLiteral("[-+]?[0-9]*[.]?[0-9]*"));
  for (std::size_t i = 0; i < c_.levels.size(); ++i) {
    c_.levels[i] = Named(new QLineEdit(box), names[i]);
    c_.levels[i]->setValidator(new QRegularExpressionValidator(number, c_.levels[i]));
    c_.levels[i]->setMaximumWidth(90);
    // Focus changes on each level box reach eventFilter, which commits the text on focus loss.
    c_.levels[i]->installEventFilter(this);
  }
  // The logger's live readings beside each sensor's levels.
  const char* liveNames[] = {"liveExternal", "liveTemperature", "liveHumidity"};
  // The readings only display values: read-only and never focusable.
  for (std::size_t i = 0; i < c_.live.size(); ++i) {
    c_.live[i] = Named(new QLineEdit(box), liveNames[i]);
    c_.live[i]->setReadOnly(true);
    c_.live[i]->setFocusPolicy(Qt::NoFocus);
    c_.live[i]->setMaximumWidth(70);
  }
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(Q(text::kLow), box), 0, 1);
  grid->addWidget(new QLabel(Q(text::kHigh), box), 0, 2);
  grid->addWidget(new QLabel(Q(text::kReading), box), 0, 3);
  // Rows are temperature 1, humidity 2, external 3; live holds external, temperature, humidity, so
  // its indices 1, 2, 0 go to those rows.
  grid->addWidget(c_.live[1], 1, 3);
  grid->addWidget(c_.live[2], 2, 3);
  grid->addWidget(c_.live[0], 3, 3);
  grid->addWidget(c_.temperature, 1, 0);
  grid->addWidget(c_.levels[ui::kTemperatureLowLevel], 1, 1);
  grid->addWidget(c_.levels[ui::kTemperatureHighLevel], 1, 2);
  grid->addWidget(c_.humidity, 2, 0);
  grid->addWidget(c_.levels[ui::kHumidityLowLevel], 2, 1);
  grid->addWidget(c_.levels[ui::kHumidityHighLevel], 2, 2);
  grid->addWidget(c_.external, 3, 0);
  grid->addWidget(c_.levels[ui::kExternalLowLevel], 3, 1);
  grid->addWidget(c_.levels[ui::kExternalHighLevel], 3, 2);
  // The two-state list shares the cells of the external low and high boxes; Refresh shows either
  // the list or those two boxes, never both.
  grid->addWidget(c_.twoState, 3, 1, 1, 2);
  grid->addWidget(c_.externalSensor, 4, 0, 1, 2);
  grid->addWidget(c_.defineSensor, 4, 2);
  grid->addWidget(c_.cancelLevels, 5, 0, 1, 4);
  return box;
}

QWidget* SetupDialog::BuildTiming() {
  auto* box = new QWidget(this);
  c_.celsius = Named(new QRadioButton(Q(text::kCelsius), box), "celsius");
  c_.fahrenheit = Named(new QRadioButton(Q(text::kFahrenheit), box), "fahrenheit");
  // Grouped so the two unit buttons exclude each other; the group is owned by the panel.
  auto* units = new QButtonGroup(box);
  units->addButton(c_.celsius);
  units->addButton(c_.fahrenheit);
  auto* unitRow = new QHBoxLayout;
  unitRow->addWidget(c_.celsius);
  unitRow->addWidget(c_.fahrenheit);
  unitRow->addStretch(1);
  c_.interval = Named(new QTimeEdit(box), "interval");
  c_.interval->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  // The upper bound is fixed here; the lower bound comes from the view on each Refresh.
  c_.interval->setMaximumTime(TimeOfSeconds(ui::setup::kIntervalMaximum));
  c_.recordingTime = Named(new QLabel(box), "recordingTime");
  c_.timerRun = Named(new QCheckBox(Q(text::kTimerRun), box), "timerRun");
  c_.startDate = Named(new QDateEdit(box), "startDate");
  c_.startDate->setCalendarPopup(true);
  c_.startDate->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
  c_.startTime = Named(new QTimeEdit(box), "startTime");
  c_.startTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  auto* startRow = new QHBoxLayout;
  startRow->addWidget(c_.timerRun);
  startRow->addWidget(c_.startDate);
  startRow->addWidget(c_.startTime);
  c_.cyclicRun = Named(new QCheckBox(Q(text::kCyclicRun), box), "cyclicRun");
  c_.pushToRun = Named(new QCheckBox(Q(text::kPushToRun), box), "pushToRun");
  auto* form = new QFormLayout(box);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(Q(text::kUnit), unitRow);
  form->addRow(Q(text::kInterval), c_.interval);
  form->addRow(Q(text::kRecordingTime), c_.recordingTime);
  form->addRow(startRow);
  form->addRow(c_.cyclicRun);
  form->addRow(c_.pushToRun);
  return box;
}

QWidget* SetupDialog::BuildCradle() {
  auto* box = new QWidget(this);
  c_.cradleInfo = Named(new QGroupBox(Q(text::kCradleInfo), box), "cradleInfo");
  c_.cradleId = Named(new QLineEdit(c_.cradleInfo), "cradleId");
  c_.cradleId->setMaximumWidth(60);
  // The cradle ID is committed to the model when it loses the focus, in eventFilter.
  c_.cradleId->installEventFilter(this);
  c_.cradleFirmware = Named(new QLabel(c_.cradleInfo), "cradleFirmware");
  c_.cradleBattery = Named(new QLabel(c_.cradleInfo), "cradleBattery");
  c_.contact = Named(new QCheckBox(Q(text::kCradleContact), c_.cradleInfo), "contact");
  c_.contactChoice = Named(new QComboBox(c_.cradleInfo), "contactChoice");
  auto* contactRow = new QHBoxLayout;
  contactRow->addWidget(c_.contact);
  contactRow->addWidget(c_.contactChoice);
  auto* info = new QFormLayout(c_.cradleInfo);
  info->addRow(Q(text::kCradleId), c_.cradleId);
  info->addRow(Q(text::kCradleFirmware), c_.cradleFirmware);
  info->addRow(Q(text::kCradleBattery), c_.cradleBattery);
  info->addRow(contactRow);

  c_.cradleTimes = Named(new QGroupBox(Q(text::kCradleTimes), box), "cradleTimes");
  c_.workdayFrom = Named(new QTimeEdit(c_.cradleTimes), "workdayFrom");
  c_.workdayTo = Named(new QTimeEdit(c_.cradleTimes), "workdayTo");
  // Hours and minutes only, since the workday is handed to the model in whole minutes.
  for (QTimeEdit* t : {c_.workdayFrom, c_.workdayTo}) t->setDisplayFormat(QStringLiteral("HH:mm"));
  c_.alarmDelay = Named(new QComboBox(c_.cradleTimes), "alarmDelay");
  c_.alarmDuration = Named(new QComboBox(c_.cradleTimes), "alarmDuration");
  auto* workday = new QHBoxLayout;
  workday->addWidget(new QLabel(Q(text::kWorkday), c_.cradleTimes));
  workday->addWidget(new QLabel(Q(text::kFrom), c_.cradleTimes));
  workday->addWidget(c_.workdayFrom);
  workday->addWidget(new QLabel(Q(text::kTo), c_.cradleTimes));
  workday->addWidget(c_.workdayTo);
  auto* times = new QGridLayout(c_.cradleTimes);
  times->addLayout(workday, 0, 0, 1, 3);
  times->addWidget(new QLabel(Q(text::kAlarmDelay), c_.cradleTimes), 1, 0);
  times->addWidget(c_.alarmDelay, 1, 1);
  times->addWidget(new QLabel(Q(text::kHoursMinutesSeconds), c_.cradleTimes), 1, 2);
  times->addWidget(new QLabel(Q(text::kAlarmDuration), c_.cradleTimes), 2, 0);
  times->addWidget(c_.alarmDuration, 2, 1);
  times->addWidget(new QLabel(Q(text::kMinutesSeconds), c_.cradleTimes), 2, 2);

  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(c_.cradleInfo);
  layout->addWidget(c_.cradleTimes);
  // The comment box is checked by the model when it loses the focus, in eventFilter.
  c_.comment->installEventFilter(this);
  return box;
}

void SetupDialog::Connect() {
  // Wraps each handler: it ignores signals raised while Refresh runs, calls the model, then
  // repaints everything, since one change can alter other controls, e.g. a click on timerRun can
  // enable or disable the start date and time.
  const auto act = [this](auto f) {
    return [this, f](auto... args) {
      if (refreshing_) return;
      f(args...);
      Refresh();
    };
  };
  // textEdited fires only for user typing, never for setText, so Refresh's writes cannot come back
  // here.
  connect(c_.comment, &QLineEdit::textEdited, this,
          act([this](const QString& t) { model_.SetComment(t.toStdString()); }));
  // clicked, not toggled: only the user's clicks reach the model, not checks set by Refresh.
  connect(c_.temperature, &QCheckBox::clicked, this,
          act([this](bool on) { model_.SetTemperatureChecked(on); }));
  connect(c_.humidity, &QCheckBox::clicked, this,
          act([this](bool on) { model_.SetHumidityChecked(on); }));
  connect(c_.external, &QCheckBox::clicked, this,
          act([this](bool on) { model_.SetExternalChecked(on); }));
  // activated fires only for a user's choice, not for Fill's index changes.
  connect(c_.externalSensor, &QComboBox::activated, this,
          act([this](int i) { model_.SelectExternal(i); }));
  connect(c_.twoState, &QComboBox::activated, this,
          act([this](int i) { model_.SelectTwoState(i); }));
  connect(c_.cancelLevels, &QPushButton::clicked, this,
          act([this](bool) { model_.CancelAlarmLevels(); }));
  // With no callback nothing but a repaint happens; otherwise the returned sensor list replaces
  // the choices, together with the user sensors the model already holds.
  connect(c_.defineSensor, &QPushButton::clicked, this, act([this](bool) {
            if (!defineSensor_) return;
            model_.RefillExternalSensors(defineSensor_(), model_.facts().levelContext.userSensors);
          }));
  // toggled fires on both checking and unchecking, so choosing Fahrenheit reaches the model as
  // false.
  connect(c_.celsius, &QRadioButton::toggled, this,
          act([this](bool on) { model_.SetCelsius(on); }));
  connect(c_.interval, &QTimeEdit::timeChanged, this,
          act([this](QTime t) { model_.SetInterval(QTime(0, 0).secsTo(t)); }));
  connect(c_.timerRun, &QCheckBox::clicked, this,
          act([this](bool on) { model_.ClickTimerRun(on); }));
  connect(c_.cyclicRun, &QCheckBox::clicked, this,
          act([this](bool on) { model_.ClickCyclicRun(on); }));
  connect(c_.pushToRun, &QCheckBox::clicked, this,
          act([this](bool on) { model_.ClickPushToRun(on); }));
  // One handler for both pickers: its auto parameter takes the QDate or the QTime, and it reads
  // both pickers to build the full start time.
  const auto start = act([this](auto) {
    const QDate d = c_.startDate->date();
    const QTime t = c_.startTime->time();
    model_.SetStartTime(analysis::DateTime::FromFields(d.year(), d.month(), d.day(), t.hour(),
                                                       t.minute(), t.second()));
  });
  connect(c_.startDate, &QDateEdit::dateChanged, this, start);
  connect(c_.startTime, &QTimeEdit::timeChanged, this, start);
  connect(c_.contact, &QCheckBox::clicked, this,
          act([this](bool on) { model_.SetContactChecked(on); }));
  connect(c_.contactChoice, &QComboBox::activated, this,
          act([this](int i) { model_.SelectContact(i); }));
  connect(c_.alarmDelay, &QComboBox::activated, this,
          act([this](int i) { model_.SelectDelay(i); }));
  connect(c_.alarmDuration, &QComboBox::activated, this,
          act([this](int i) { model_.SelectDuration(i); }));
  // Both ends are sent together in minutes since midnight, e.g. 08:30 gives 30600 s / 60 = 510.
  const auto workday = act([this](QTime) {
    model_.SetWorkday(QTime(0, 0).secsTo(c_.workdayFrom->time()) / 60,
                      QTime(0, 0).secsTo(c_.workdayTo->time()) / 60);
  });
  connect(c_.workdayFrom, &QTimeEdit::timeChanged, this, workday);
  connect(c_.workdayTo, &QTimeEdit::timeChanged, this, workday);
  connect(c_.saveSetup, &QPushButton::clicked, this, act([this](bool) {
            // Texts still being typed go to the model first, so they are saved; the settings file
            // is written only when SaveSetup reports true.
            TakeTexts();
            if (model_.SaveSetup() && saveSettings_) saveSettings_();
          }));
  connect(c_.loadSetup, &QPushButton::clicked, this, act([this](bool) { model_.LoadSetup(); }));
  // Routed to the overridden accept, which closes only on valid values.
  connect(c_.send, &QPushButton::clicked, this, &SetupDialog::accept);
  connect(c_.cancel, &QPushButton::clicked, this, &SetupDialog::reject);
}

bool SetupDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool in = event->type() == QEvent::FocusIn;
  const bool out = event->type() == QEvent::FocusOut;
  // Only focus changes are handled, and none while Refresh runs; disabling or hiding a focused
  // control there moves the focus and would otherwise commit a half-typed text.
  if ((!in && !out) || refreshing_) return QDialog::eventFilter(watched, event);
  for (std::size_t i = 0; i < c_.levels.size(); ++i) {
    if (watched != c_.levels[i]) continue;
    const auto level = static_cast<ui::SetupLevel>(i);
    // Gaining the focus only tells the model which level is edited. Losing it commits the text,
    // lets the model check it (the result is not used here) and repaints, since the check may
    // change the text or other controls.
    if (in) {
      model_.LevelFocused(level);
    } else {
      model_.SetLevelText(level, c_.levels[i]->text().toStdString());
      (void)model_.LevelLeft(level);
      Refresh();
    }
  }
  // The cradle ID is committed only on focus loss, then shown again as the model holds it.
  if (watched == c_.cradleId && out) {
    model_.SetCradleIdText(c_.cradleId->text().toStdString());
    model_.CradleIdLeft();
    Refresh();
  }
  if (watched == c_.comment && out && !checkingComment_) {
    // The message box takes the focus; the check must not run again for that.
    checkingComment_ = true;
    model_.SetComment(c_.comment->text().toStdString());
    (void)model_.CommentLeft();
    checkingComment_ = false;
  }
  // The event is never consumed here; it goes on to the base filter, so the focus change itself
  // still happens.
  return QDialog::eventFilter(watched, event);
}

// Commits every typed text at once, including the cradle ID check that focus loss would run,
// because a click on a button may arrive before a box has lost the focus.
void SetupDialog::TakeTexts() {
  model_.SetComment(c_.comment->text().toStdString());
  for (std::size_t i = 0; i < c_.levels.size(); ++i) {
    model_.SetLevelText(static_cast<ui::SetupLevel>(i), c_.levels[i]->text().toStdString());
  }
  model_.SetCradleIdText(c_.cradleId->text().toStdString());
  model_.CradleIdLeft();
}

void SetupDialog::accept() {
  TakeTexts();
  // An empty result means the model rejected the setup; the Refresh that follows shows the model's
  // state either way, and the dialog stays open.
  values_ = model_.Accept();
  Refresh();
  if (values_) QDialog::accept();
}

void SetupDialog::ShowLiveValues(const std::array<double, 3>& values) {
  // The model formats the readings; Refresh puts them into the read-only boxes.
  model_.SetLiveValues(values);
  Refresh();
}

void SetupDialog::Refresh() {
  // Held true for the whole repaint, so any signal that gets past the blockers is ignored by the
  // act wrapper and the focus filter.
  refreshing_ = true;
  const ui::SetupView& v = model_.view();
  SetText(c_.comment, v.comment);
  c_.firmware->setText(Q(v.firmwareText));
  c_.firmware->setEnabled(v.firmwareEnabled);
  c_.serial->setText(Q(v.serialText));
  c_.serial->setEnabled(v.serialEnabled);
  c_.battery->setText(Q(v.batteryText));
  for (std::size_t i = 0; i < c_.live.size(); ++i) {
    SetText(c_.live[i], v.liveTexts[i]);
    c_.live[i]->setEnabled(v.liveEnabled);
  }
  SetChecked(c_.temperature, v.temperatureChecked);
  SetChecked(c_.humidity, v.humidityChecked);
  c_.humidity->setEnabled(v.humidityEnabled);
  SetChecked(c_.external, v.externalChecked);
  Fill(c_.externalSensor, v.externalNames, v.externalIndex);
  // The sensor list is usable only while the external sensor is checked.
  c_.externalSensor->setEnabled(v.externalChecked);
  // Needs both the view's permission and a callback to run.
  c_.defineSensor->setEnabled(v.defineSensorEnabled && static_cast<bool>(defineSensor_));
  for (std::size_t i = 0; i < c_.levels.size(); ++i) {
    const bool externalBox = i == ui::kExternalLowLevel || i == ui::kExternalHighLevel;
    SetText(c_.levels[i], v.levels[i].text);
    c_.levels[i]->setEnabled(v.levels[i].enabled);
    // For a two-state external sensor the numeric external levels are hidden and the two-state
    // list takes their cells.
    c_.levels[i]->setVisible(!(externalBox && v.twoState));
  }
  Fill(c_.twoState, v.twoStateEntries, v.twoStateIndex);
  c_.twoState->setVisible(v.twoState);
  c_.twoState->setEnabled(v.externalChecked);
  // Only the chosen button is checked; the exclusive group unchecks the other, whose toggled
  // signal is not blocked but is ignored because refreshing_ is true.
  SetChecked(v.celsius ? c_.celsius : c_.fahrenheit, true);
  {
    const QSignalBlocker block(c_.interval);
    // The minimum is set before the time so a value valid under the new minimum is not clamped by
    // the old one, e.g. old minimum 00:01:00, new 00:00:10, value 00:00:30 would otherwise become
    // 00:01:00.
    c_.interval->setMinimumTime(TimeOfSeconds(v.intervalMinimum));
    c_.interval->setTime(TimeOfSeconds(v.interval));
  }
  c_.recordingTime->setText(Q(v.recordingTime));
  SetChecked(c_.timerRun, v.timerRun);
  c_.timerRun->setEnabled(v.timerEnabled);
  SetChecked(c_.cyclicRun, v.cyclicRun);
  c_.cyclicRun->setEnabled(v.cyclicEnabled);
  SetChecked(c_.pushToRun, v.pushToRun);
  c_.pushToRun->setEnabled(v.pushToRunEnabled);
  // When the start time yields no date parts, the pickers keep what they showed before.
  if (const auto parts = v.startTime.Parts()) {
    const QSignalBlocker blockDate(c_.startDate);
    const QSignalBlocker blockTime(c_.startTime);
    c_.startDate->setDate(QDate(parts->year, parts->month, parts->day));
    c_.startTime->setTime(QTime(parts->hour, parts->minute, parts->second));
  }
  c_.startDate->setEnabled(v.startEnabled);
  c_.startTime->setEnabled(v.startEnabled);

  SetText(c_.cradleId, v.cradleIdText);
  c_.cradleId->setEnabled(v.cradleIdEnabled);
  c_.cradleFirmware->setText(Q(v.cradleFirmwareText));
  c_.cradleFirmware->setEnabled(v.cradleInfoEnabled);
  c_.cradleBattery->setText(Q(v.cradleBatteryText));
  // Without a cradle its battery shows in grey.
  c_.cradleBattery->setStyleSheet(v.cradleBatteryDimmed ? QStringLiteral("color: #959595;")
                                                        : QString());
  // Contact, contact choice, delay and duration follow the view; the lists are refilled only when
  // their entries change.
  SetChecked(c_.contact, v.contactChecked);
  c_.contact->setEnabled(v.contactEnabled);
  Fill(c_.contactChoice, v.contactEntries, v.contactIndex);
  c_.contactChoice->setEnabled(v.contactListEnabled);
  Fill(c_.alarmDelay, v.delayEntries, v.delayIndex);
  Fill(c_.alarmDuration, v.durationEntries, v.durationIndex);
  {
    const QSignalBlocker blockFrom(c_.workdayFrom);
    const QSignalBlocker blockTo(c_.workdayTo);
    // Minutes to a time of day, e.g. 510 gives 08:30.
    c_.workdayFrom->setTime(TimeOfSeconds(v.workdayFrom * 60));
    c_.workdayTo->setTime(TimeOfSeconds(v.workdayTo * 60));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{c_.workdayFrom, c_.workdayTo, c_.alarmDelay,
                                                    c_.alarmDuration}) {
    w->setEnabled(v.cradleTimesEnabled);
  }
  // The caption follows the view, so the same button serves both uses the view names.
  c_.send->setText(Q(v.sendText));
  c_.saveSetup->setEnabled(v.saveLoadEnabled);
  c_.loadSetup->setEnabled(v.saveLoadEnabled);
  // From here on, user actions reach the model again.
  refreshing_ = false;
}

}  // namespace orv::gui
