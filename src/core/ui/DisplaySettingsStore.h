#pragma once

namespace orv::ui {

// The display choices the Display Properties dialog edits.
struct DisplaySettings {
  int temperatureDecimals = 2;
  int humidityDecimals = 1;
  int externalDecimals = 3;
  int dateOrder = 2;  // 0 dd-mm-yy, 1 mm-dd-yy, 2 dd-mmm-yy, 3 mmm-dd-yy
  friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// Where the display settings live. Set stores the values and saves them.
class DisplaySettingsStore {
 public:
  virtual ~DisplaySettingsStore() = default;
  [[nodiscard]] virtual DisplaySettings Get() const = 0;
  virtual void Set(const DisplaySettings& settings) = 0;
};

// Keeps the settings for the run only; starts at the defaults.
class InMemoryDisplaySettingsStore final : public DisplaySettingsStore {
 public:
  [[nodiscard]] DisplaySettings Get() const override { return settings_; }
  void Set(const DisplaySettings& settings) override {
    settings_ = settings;
    ++saves_;
  }
  [[nodiscard]] int saves() const { return saves_; }

 private:
  DisplaySettings settings_;
  int saves_ = 0;
};

}  // namespace orv::ui
