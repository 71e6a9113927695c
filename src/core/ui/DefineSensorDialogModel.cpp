/*
 * Edits the user sensor definitions one slot at a time for a dialog. The constructor collects the
 * offered base types, which are the contact, current and 10 V types found among the link's sensor
 * types, and the slots already defined, then shows the first slot. The public fields name, unit,
 * baseIndex, symbol and values mirror the shown slot. SelectRow, Add and Accept first write them
 * back through StoreShown, which can refuse with a message and so block the step. Remove deletes
 * the shown slot without storing.
 */
#include "ui/DefineSensorDialogModel.h"

#include <algorithm>

#include "analysis/NumberFormat.h"
#include "ui/CalibrationDialogModel.h"

namespace orv::ui {
namespace st = sensors::sensor_type;

namespace {
// Numbers are shown with up to three decimals, trimmed.
std::string Shown(double v) { return analysis::FormatTrimmedNumber(v, 3); }
}  // namespace

DefineSensorDialogModel::DefineSensorDialogModel(sensors::CSensorsDefinition& definitions,
                                                 const std::vector<std::uint8_t>& linkSensorTypes,
                                                 const sensors::SensorCatalogue& catalogue,
                                                 const sensors::CSensorCalibration& calibration,
                                                 bool firstGenerationStatus,
                                                 platform::Prompt& prompt)
    : definitions_(definitions),
      calibration_(calibration),
      firstGeneration_(firstGenerationStatus),
      prompt_(prompt) {
  for (const std::uint8_t type : linkSensorTypes) {
    const bool base =
        type == st::kExternalContact || type == st::kCurrent || type == st::kVoltage10;
    // Bases keep the order in which linkSensorTypes lists them, each paired with the catalogue's
    // display name.
    if (base) bases_.push_back({catalogue[type].displayName, type});
  }
  // Slots are collected in ascending order, which Add's lower_bound relies on.
  for (std::uint8_t s = 0; s < sensors::kUserSlotCount; ++s) {
    if (definitions_.IsDefined(s)) slots_.push_back(s);
  }
  // A row of -1 means no slot is shown and the fields are empty.
  Show(slots_.empty() ? -1 : 0);
}

std::vector<std::string> DefineSensorDialogModel::SymbolNames() {
  std::vector<std::string> names;
  for (std::uint8_t s = 0; s < sensors::CSensorsDefinition::kSymbolCount; ++s) {
    names.emplace_back(sensors::CSensorsDefinition::SymbolName(s));
  }
  return names;
}

std::vector<std::string> DefineSensorDialogModel::SlotNames() const {
  std::vector<std::string> names;
  for (const std::uint8_t s : slots_) names.push_back(definitions_.slot(s).name);
  return names;
}

std::uint8_t DefineSensorDialogModel::BaseType() const { return baseType_; }

bool DefineSensorDialogModel::IsContactBase() const { return BaseType() == st::kExternalContact; }

std::size_t DefineSensorDialogModel::ValueLimit(Field field) const {
  // For a contact base, the two new fields hold state names, which have a limit of their own.
  const bool stateName = IsContactBase() && (field == kNew1 || field == kNew2);
  return stateName ? sensors::CSensorsDefinition::kStateTextLimit : kValueLimit;
}

void DefineSensorDialogModel::Show(int row) {
  shownRow_ = row;
  if (row < 0) {
    name.clear();
    unit.clear();
    baseIndex = -1;
    baseType_ = 0;
    symbol = 0;
    values = {};
    return;
  }
  const sensors::CSensorsDefinition::Slot& s = definitions_.slot(slots_[row]);
  name = s.name;
  unit = s.unit;
  symbol = s.symbol;
  baseType_ = s.baseType;
  baseIndex = -1;
  // The last matching base wins; baseIndex stays -1 when the slot's base is not offered.
  for (std::size_t i = 0; i < bases_.size(); ++i) {
    if (bases_[i].type == s.baseType) baseIndex = static_cast<int>(i);
  }
  // A base of 0 marks a new slot.
  if (s.baseType == 0 && !bases_.empty()) {
    // A slot just added has no base yet: it starts on the first one offered.
    ChangeBase(0);
    return;
  }
  if (IsContactBase()) {
    // For a contact base, the base fields show the fixed open and close texts, and the new fields
    // show the slot's names or those texts when the names are empty.
    values = {kOpen, kClose, s.openText.empty() ? kOpen : s.openText,
              s.closeText.empty() ? kClose : s.closeText};
  } else {
    values = {Shown(s.baseValue1), Shown(s.baseValue2), Shown(s.newValue1), Shown(s.newValue2)};
  }
}

void DefineSensorDialogModel::ChangeBase(int index) {
  if (index < 0 || index >= static_cast<int>(bases_.size())) return;
  baseIndex = index;
  baseType_ = bases_[index].type;
  if (IsContactBase()) {
    symbol = 0;
    const sensors::CSensorsDefinition::Slot* s =
        shownRow_ >= 0 ? &definitions_.slot(slots_[shownRow_]) : nullptr;
    // Stored state names are kept only if the slot already has a contact base; switching from
    // another base starts with the defaults.
    const bool named = s != nullptr && s->baseType == st::kExternalContact;
    values = {kOpen, kClose, named && !s->openText.empty() ? s->openText : kOpen,
              named && !s->closeText.empty() ? s->closeText : kClose};
    return;
  }
  const sensors::CSensorCalibration::TypeRange& range = calibration_.Range(BaseType());
  // The base and new values both start at the calibration range of the type, so the mapping is one
  // to one until it is edited.
  values = {Shown(range.low), Shown(range.high), Shown(range.low), Shown(range.high)};
}

bool DefineSensorDialogModel::StoreShown() {
  // With no slot shown there is nothing to store, and the step goes on.
  if (shownRow_ < 0) return true;
  sensors::CSensorsDefinition::SlotValues v;
  v.name = name;
  v.baseType = BaseType();
  if (IsContactBase()) {
    // The two states are 0 (open) and 1 (closed); the new fields name them.
    v.baseValue1 = 0.0;
    v.baseValue2 = 1.0;
    v.newValue1 = 0.0;
    v.newValue2 = 1.0;
    v.openText = values[kNew1];
    v.closeText = values[kNew2];
    v.symbol = 0;
  } else {
    v.unit = unit;
    v.baseValue1 = ParseFieldNumber(values[kBase1]);
    v.baseValue2 = ParseFieldNumber(values[kBase2]);
    v.newValue1 = ParseFieldNumber(values[kNew1]);
    v.newValue2 = ParseFieldNumber(values[kNew2]);
    // The negated form also refuses pairs that do not compare, and equal values such as 1 and 1
    // are refused.
    if (!(v.baseValue1 < v.baseValue2)) {
      (void)prompt_.ShowMessage(kVoltOrder, platform::MessageType::kOk);
      return false;
    }
    if (!(v.newValue1 < v.newValue2)) {
      (void)prompt_.ShowMessage(kValueOrder, platform::MessageType::kOk);
      return false;
    }
    v.symbol = symbol;
  }
  // The slot is written only after both checks pass, so a refused entry leaves the definitions
  // unchanged.
  definitions_.SetSlot(slots_[shownRow_], v);
  return true;
}

bool DefineSensorDialogModel::SelectRow(int row) {
  // Choosing the row already shown returns false without storing.
  if (row < 0 || row >= static_cast<int>(slots_.size()) || row == shownRow_) return false;
  if (!StoreShown()) return false;
  Show(row);
  return true;
}

bool DefineSensorDialogModel::Add() {
  if (!StoreShown()) return false;
  const std::uint8_t slot = definitions_.AddSlot(kNewSensor);
  // If no slot is free, the call fails, but the shown slot has already been stored.
  if (slot == sensors::kNoUserSlot) return false;
  // Inserting at the lower bound keeps slots_ sorted, and row becomes the new slot's place.
  const auto at = std::lower_bound(slots_.begin(), slots_.end(), slot);
  const int row = static_cast<int>(at - slots_.begin());
  slots_.insert(at, slot);
  Show(row);
  return true;
}

void DefineSensorDialogModel::Remove() {
  if (shownRow_ < 0) return;
  // The shown slot is deleted without StoreShown, so its unsaved edits are dropped; the first
  // remaining row is shown next.
  definitions_.RemoveSlot(slots_[shownRow_]);
  slots_.erase(slots_.begin() + shownRow_);
  Show(slots_.empty() ? -1 : 0);
}

// Returns false when the shown values are refused.
bool DefineSensorDialogModel::Accept() { return StoreShown(); }

}  // namespace orv::ui
