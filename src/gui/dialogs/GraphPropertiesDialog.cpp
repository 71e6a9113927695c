/*
 * Builds the two-tab graph properties sheet over a GraphPropertiesModel held by reference, plus
 * the small time-of-day dialog used for the default zoom. On each tab a combo box picks an entry.
 * Entry 0 is the time axis, and entry k addresses plot slot k-1, with a stacked widget swapping
 * between the matching pages. Show* methods copy model values into the controls while filling_ is
 * raised, so the handlers that test it do not write those values back. OK parses the visible Y
 * range, then asks the model's Finish for result_.
 */
#include "gui/dialogs/GraphPropertiesDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/dialogs/QtPrompt.h"

namespace orv::gui {
namespace {

using analysis::DateTime;
using Model = ui::GraphPropertiesModel;

// Day, abbreviated month name, two-digit year, then a 24-hour time, used by both date-time
// pickers.
constexpr const char* kDateTimeFormat = "dd-MMM-yy HH:mm:ss";

QDateTime ToQt(const DateTime& t) {
  // An invalid DateTime becomes a null QDateTime rather than a made-up date.
  if (!t.IsValid()) return {};
  return {QDate(t.Year(), t.Month(), t.Day()), QTime(t.Hour(), t.Minute(), t.Second())};
}

DateTime FromQt(const QDateTime& t) {
  // Copies the fields one to one. Any check on the combination is left to DateTime::FromFields.
  return DateTime::FromFields(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                              t.time().minute(), t.time().second());
}

// Colours are kept the Windows way, red in the low byte.
QColor ToQColor(std::uint32_t c) {
  // Example: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. The top byte is ignored.
  return QColor(static_cast<int>(c & 0xFFU), static_cast<int>((c >> 8) & 0xFFU),
                static_cast<int>((c >> 16) & 0xFFU));
}

std::uint32_t FromQColor(const QColor& c) {
  // The inverse of ToQColor. Alpha is dropped, so red 0x40, green 0x80 and blue 0xFF pack back to
  // 0x00FF8040.
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

void ShowSwatch(QPushButton* button, std::uint32_t colour) {
  // Paints the button in the colour's #rrggbb name, so the button itself is the colour preview.
  button->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(colour).name()));
}

QComboBox* ListOf(const QStringList& items, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->addItems(items);
  return list;
}

}  // namespace

GraphPropertiesDialog::GraphPropertiesDialog(Model& model,
                                             std::function<std::vector<ui::SlotAppearance>()> defaults,
                                             std::uint32_t xAxisColour, QWidget* parent)
    : QDialog(parent), model_(model), defaults_(std::move(defaults)), xColour_(xAxisColour) {
  setObjectName(QStringLiteral("graphPropertiesDialog"));
  setWindowTitle(QStringLiteral("Graph properties"));
  setModal(true);

  auto* tabs = new QTabWidget(this);
  tabs->addTab(BuildScalePage(), QStringLiteral("Scale"));
  tabs->addTab(BuildLinesPage(), QStringLiteral("Lines"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // ResetRole does not close the box, so restoring only changes the model and the shown page.
  QPushButton* restore = buttons->addButton(QStringLiteral("Restore defaults"),
                                            QDialogButtonBox::ResetRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &GraphPropertiesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &GraphPropertiesDialog::reject);
  connect(restore, &QPushButton::clicked, this, [this] {
    model_.RestoreDefaults(defaults_());
    // Re-reads the current plot's appearance. If the X entry is showing, nothing visible changes
    // until a plot is picked.
    ShowLines();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
  // The combo boxes got their first item before any connect, so no currentIndexChanged reached the
  // handlers, and the first pages must be filled here.
  ShowAxis(0);
  ShowPlot(0);
}

QWidget* GraphPropertiesDialog::BuildScalePage() {
  auto* page = new QWidget(this);
  QStringList entries;
  for (const std::string& e : model_.Entries()) entries << QString::fromStdString(e);
  // Item 0 is treated throughout as the time axis, and item k as Y slot k-1.
  axisList_ = ListOf(entries, page);
  axisList_->setObjectName(QStringLiteral("axisList"));

  auto* xPage = new QWidget(page);
  from_ = new QDateTimeEdit(xPage);
  to_ = new QDateTimeEdit(xPage);
  for (QDateTimeEdit* e : {from_, to_}) {
    e->setDisplayFormat(QString::fromLatin1(kDateTimeFormat));
    e->setCalendarPopup(true);
  }
  xAuto_ = new QCheckBox(xPage);
  defaultZoom_ = new QCheckBox(QStringLiteral("Use default zoom"), xPage);
  auto* setZoom = new QPushButton(QStringLiteral("Set default zoom"), xPage);
  auto* xForm = new QFormLayout(xPage);
  xForm->addRow(QStringLiteral("From :"), from_);
  xForm->addRow(QStringLiteral("To :"), to_);
  xForm->addRow(QStringLiteral("Auto scale :"), xAuto_);
  xForm->addRow(defaultZoom_);
  xForm->addRow(setZoom);

  auto* yPage = new QWidget(page);
  min_ = new QLineEdit(yPage);
  max_ = new QLineEdit(yPage);
  yAuto_ = new QCheckBox(yPage);
  auto* yForm = new QFormLayout(yPage);
  yForm->addRow(QStringLiteral("Min :"), min_);
  yForm->addRow(QStringLiteral("Max :"), max_);
  yForm->addRow(QStringLiteral("Auto scale :"), yAuto_);

  // Page 0 holds the time axis controls and page 1 the Y range controls. ShowAxis picks between
  // them.
  scaleStack_ = new QStackedWidget(page);
  scaleStack_->addWidget(xPage);
  scaleStack_->addWidget(yPage);

  connect(axisList_, &QComboBox::currentIndexChanged, this, [this](int entry) {
    // Must run before ShowAxis: it still sees the old axisEntry_ and min/max texts, so the axis
    // being left keeps what was typed.
    TakeYTexts();
    ShowAxis(entry);
  });
  connect(from_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
    // ShowTimes sets these pickers with filling_ raised, so only user edits reach the model.
    if (!filling_) model_.SetFrom(FromQt(t));
  });
  connect(to_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
    if (!filling_) model_.SetTo(FromQt(t));
  });
  connect(xAuto_, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    model_.SetXAutoscale(on);
    // Re-shows the times because the model decides the from/to values and whether the pickers are
    // enabled.
    ShowTimes();
  });
  connect(defaultZoom_, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    model_.SetUseDefaultZoom(on);
    ShowTimes();
  });
  connect(setZoom, &QPushButton::clicked, this, &GraphPropertiesDialog::SetDefaultZoom);
  connect(yAuto_, &QCheckBox::toggled, this, [this](bool on) {
    // The X entry has no Y slot, and with filling_ raised this is ShowAxis setting the box, not
    // the user.
    if (filling_ || axisEntry_ == 0) return;
    model_.SetAutoscale(axisEntry_ - 1, on);
    // With autoscale on, the typed range is not used, so the edits are greyed out.
    min_->setEnabled(!on);
    max_->setEnabled(!on);
  });

  auto* layout = new QVBoxLayout(page);
  auto* select = new QFormLayout;
  select->addRow(QStringLiteral("Select axis:"), axisList_);
  layout->addLayout(select);
  layout->addWidget(scaleStack_);
  layout->addStretch(1);
  return page;
}

QWidget* GraphPropertiesDialog::BuildLinesPage() {
  auto* page = new QWidget(this);
  QStringList entries;
  for (const std::string& e : model_.Entries()) entries << QString::fromStdString(e);
  plotList_ = ListOf(entries, page);
  plotList_->setObjectName(QStringLiteral("plotList"));

  auto* xPage = new QWidget(page);
  xColourButton_ = new QPushButton(xPage);
  auto* xForm = new QFormLayout(xPage);
  xForm->addRow(new QLabel(QStringLiteral("X Axis"), xPage));
  xForm->addRow(QStringLiteral("Color :"), xColourButton_);
  ShowSwatch(xColourButton_, xColour_);
  connect(xColourButton_, &QPushButton::clicked, this,
          [this] { PickColour(xColourButton_, &xColour_); });

  auto* plotPage = new QWidget(page);
  auto* line = new QGroupBox(QStringLiteral("Line"), plotPage);
  lineVisible_ = new QCheckBox(QStringLiteral("Visible"), line);
  lineColour_ = new QPushButton(line);
  style_ = ListOf({QStringLiteral("Solid"), QStringLiteral("Dashed")}, line);
  weight_ = ListOf({QStringLiteral("Thin"), QStringLiteral("Medium"), QStringLiteral("Thick")}, line);
  weight_->setObjectName(QStringLiteral("weightList"));
  auto* lineForm = new QFormLayout(line);
  lineForm->addRow(lineVisible_);
  lineForm->addRow(QStringLiteral("Color :"), lineColour_);
  lineForm->addRow(QStringLiteral("Style :"), style_);
  lineForm->addRow(QStringLiteral("Weight :"), weight_);
  auto* markers = new QGroupBox(QStringLiteral("Markers"), plotPage);
  markersVisible_ = new QCheckBox(QStringLiteral("Visible"), markers);
  markerColour_ = new QPushButton(markers);
  markerStyle_ = ListOf({QStringLiteral("Solid circle"), QStringLiteral("Empty square"),
                         QStringLiteral("Cross"), QStringLiteral("Solid diamond")},
                        markers);
  auto* markerForm = new QFormLayout(markers);
  markerForm->addRow(markersVisible_);
  markerForm->addRow(QStringLiteral("Color :"), markerColour_);
  markerForm->addRow(QStringLiteral("Style :"), markerStyle_);
  auto* plotLayout = new QHBoxLayout(plotPage);
  plotLayout->addWidget(line);
  plotLayout->addWidget(markers);

  linesStack_ = new QStackedWidget(page);
  linesStack_->addWidget(xPage);
  linesStack_->addWidget(plotPage);

  // Wraps a setter for one SlotAppearance field into a slot. It skips programmatic changes and the
  // X entry, edits plot slot plotEntry_-1 in place, then calls ShowLines so dependent controls
  // follow. The auto parameter lets the same wrapper take bool and int signals.
  const auto edit = [this](auto change) {
    return [this, change](auto value) {
      if (filling_ || plotEntry_ == 0) return;
      change(model_.appearance(plotEntry_ - 1), value);
      ShowLines();
    };
  };
  connect(plotList_, &QComboBox::currentIndexChanged, this, &GraphPropertiesDialog::ShowPlot);
  connect(lineVisible_, &QCheckBox::toggled, this,
          edit([](ui::SlotAppearance& a, bool on) { a.lineVisible = on ? 1 : 0; }));
  connect(style_, &QComboBox::currentIndexChanged, this, edit([](ui::SlotAppearance& a, int i) {
            // If StyleOf gives 4, the width is forced to 1, and ShowLines then disables the weight
            // list for that plot.
            a.lineStyle = Model::StyleOf(i);
            if (a.lineStyle == 4) a.lineWidth = 1;
          }));
  connect(weight_, &QComboBox::currentIndexChanged, this, edit([](ui::SlotAppearance& a, int i) {
            a.lineWidth = static_cast<std::int16_t>(Model::WidthOfWeight(i));
          }));
  connect(markersVisible_, &QCheckBox::toggled, this,
          edit([](ui::SlotAppearance& a, bool on) { a.markersVisible = on ? 1 : 0; }));
  connect(markerStyle_, &QComboBox::currentIndexChanged, this,
          edit([](ui::SlotAppearance& a, int i) { a.markerStyle = Model::MarkerStyleOf(i); }));
  connect(lineColour_, &QPushButton::clicked, this, [this] {
    // Colour buttons bypass edit(): they write through a pointer into the model's appearance and
    // skip the X entry by the same plotEntry_ test.
    if (plotEntry_ > 0) PickColour(lineColour_, &model_.appearance(plotEntry_ - 1).lineColour);
  });
  connect(markerColour_, &QPushButton::clicked, this, [this] {
    if (plotEntry_ > 0) PickColour(markerColour_, &model_.appearance(plotEntry_ - 1).markerColour);
  });

  auto* layout = new QVBoxLayout(page);
  auto* select = new QFormLayout;
  select->addRow(QStringLiteral("Select plot:"), plotList_);
  layout->addLayout(select);
  layout->addWidget(linesStack_);
  layout->addStretch(1);
  return page;
}

void GraphPropertiesDialog::PickColour(QPushButton* button, std::uint32_t* colour) {
  // Opens on the stored colour. Cancelling returns an invalid QColor, which leaves the value and
  // the swatch as they were.
  const QColor chosen = QColorDialog::getColor(ToQColor(*colour), this);
  if (!chosen.isValid()) return;
  *colour = FromQColor(chosen);
  ShowSwatch(button, *colour);
}

void GraphPropertiesDialog::ShowAxis(int entry) {
  // Set before filling so that handlers reached later use the new entry.
  axisEntry_ = entry;
  filling_ = true;
  if (entry == 0) {
    scaleStack_->setCurrentIndex(0);
    xAuto_->setChecked(model_.xAutoscale());
    defaultZoom_->setChecked(model_.useDefaultZoom());
    ShowTimes();
  } else {
    scaleStack_->setCurrentIndex(1);
    // Entry 1 addresses Y slot 0.
    const int s = entry - 1;
    min_->setText(QString::fromStdString(model_.MinText(s)));
    max_->setText(QString::fromStdString(model_.MaxText(s)));
    yAuto_->setChecked(model_.autoscale(s));
    min_->setEnabled(!model_.autoscale(s));
    max_->setEnabled(!model_.autoscale(s));
  }
  filling_ = false;
}

void GraphPropertiesDialog::ShowTimes() {
  // Saves and restores filling_ instead of clearing it, because ShowAxis calls this with filling_
  // already raised and a plain reset would drop its guard early.
  const bool filling = filling_;
  filling_ = true;
  from_->setDateTime(ToQt(model_.from()));
  to_->setDateTime(ToQt(model_.to()));
  from_->setEnabled(model_.timePickersEnabled());
  to_->setEnabled(model_.timePickersEnabled());
  filling_ = filling;
}

void GraphPropertiesDialog::TakeYTexts() {
  // Only a Y axis with a manual range has texts worth taking.
  if (axisEntry_ == 0 || model_.autoscale(axisEntry_ - 1)) return;
  // Texts that are no number keep the range as it was; accept() reports them.
  (void)model_.SetMinText(axisEntry_ - 1, min_->text().toStdString());
  (void)model_.SetMaxText(axisEntry_ - 1, max_->text().toStdString());
}

void GraphPropertiesDialog::SetDefaultZoom() {
  // Opens a nested modal dialog on the model's current zoom times. Nothing changes unless it
  // returns Accepted.
  DefaultZoomDialog dialog(model_.zoomStart(), model_.zoomEnd(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.SetDefaultZoom(dialog.start(), dialog.end());
  // Refreshes the pickers, which may follow the new default zoom.
  ShowTimes();
}

void GraphPropertiesDialog::ShowPlot(int entry) {
  plotEntry_ = entry;
  // Entry 0 shows the X axis colour page. Any other entry shows the shared line and marker page.
  linesStack_->setCurrentIndex(entry == 0 ? 0 : 1);
  ShowLines();
}

void GraphPropertiesDialog::ShowLines() {
  // The X entry has no slot appearance to show.
  if (plotEntry_ == 0) return;
  const ui::SlotAppearance& a = model_.appearance(plotEntry_ - 1);
  // Raised so that these setChecked and setCurrentIndex calls do not run the edit() handlers back
  // into the model.
  filling_ = true;
  lineVisible_->setChecked(a.lineVisible != 0);
  ShowSwatch(lineColour_, a.lineColour);
  style_->setCurrentIndex(Model::StyleIndex(a.lineStyle));
  weight_->setCurrentIndex(Model::WeightIndex(a.lineWidth));
  // Width is fixed for style 4, matching the style handler that forces lineWidth to 1.
  weight_->setEnabled(a.lineStyle != 4);
  markersVisible_->setChecked(a.markersVisible != 0);
  ShowSwatch(markerColour_, a.markerColour);
  markerStyle_->setCurrentIndex(Model::MarkerIndex(a.markerStyle));
  filling_ = false;
}

void GraphPropertiesDialog::accept() {
  // The visible Y texts are parsed again here, because TakeYTexts runs only when the axis changes.
  // An unparsable min or max shows kNumberMessage and keeps the dialog open.
  if (axisEntry_ > 0 && !model_.autoscale(axisEntry_ - 1)) {
    const int s = axisEntry_ - 1;
    if (!model_.SetMinText(s, min_->text().toStdString()) ||
        !model_.SetMaxText(s, max_->text().toStdString())) {
      (void)QtPrompt(this).ShowMessage(Model::kNumberMessage, platform::MessageType::kOk);
      return;
    }
  }
  // Finish fills result_ and returns an empty string on success. Any other text is shown as a
  // message, and the dialog stays open.
  const std::string error = model_.Finish(&result_);
  if (!error.empty()) {
    (void)QtPrompt(this).ShowMessage(error, platform::MessageType::kOk);
    return;
  }
  QDialog::accept();
}

DefaultZoomDialog::DefaultZoomDialog(const DateTime& start, const DateTime& end, QWidget* parent)
    : QDialog(parent), start_(new QTimeEdit(this)), end_(new QTimeEdit(this)) {
  setObjectName(QStringLiteral("defaultZoomDialog"));
  setWindowTitle(QStringLiteral("Default zoom setting"));
  setModal(true);
  for (QTimeEdit* e : {start_, end_}) e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  start_->setTime(QTime(start.Hour(), start.Minute(), start.Second()));
  end_->setTime(QTime(end.Hour(), end.Minute(), end.Second()));
  // Connected after the first setTime calls, so the starting times are not reordered by Keep.
  connect(start_, &QTimeEdit::timeChanged, this, [this] { Keep(true); });
  connect(end_, &QTimeEdit::timeChanged, this, [this] { Keep(false); });

  auto* set = new QPushButton(QStringLiteral("Set"), this);
  set->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  connect(set, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Start"), start_);
  form->addRow(QStringLiteral("End"), end_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(set);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
}

DateTime DefaultZoomDialog::start() const {
  const QTime t = start_->time();
  // The date is fixed, so only the hour, minute and second read from the picker carry meaning.
  return DateTime::FromFields(1980, 1, 1, t.hour(), t.minute(), t.second());
}

DateTime DefaultZoomDialog::end() const {
  const QTime t = end_->time();
  return DateTime::FromFields(1980, 1, 1, t.hour(), t.minute(), t.second());
}

void DefaultZoomDialog::Keep(bool startMoved) {
  // Both times are read after the change, and startMoved tells KeepZoomOrder which one the user
  // moved.
  DateTime s = start();
  DateTime e = end();
  Model::KeepZoomOrder(s, e, startMoved);
  // The blockers stop the setTime calls below from emitting timeChanged, which would re-enter
  // Keep. Both are released at the end of the function.
  const QSignalBlocker blockStart(start_);
  const QSignalBlocker blockEnd(end_);
  start_->setTime(QTime(s.Hour(), s.Minute(), s.Second()));
  end_->setTime(QTime(e.Hour(), e.Minute(), e.Second()));
}

}  // namespace orv::gui
