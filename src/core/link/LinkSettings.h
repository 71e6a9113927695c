#pragma once

#include <array>
#include <cstddef>

namespace orv::link {

// The settings fields the link reads and writes: where a device last answered.
// The document's settings object implements this; Save writes the settings file.
class LinkSettings {
 public:
  virtual ~LinkSettings() = default;
  // Nonzero: PortNumber() is a port where a device answered.
  [[nodiscard]] virtual bool LastPortFlag() const = 0;
  virtual void SetLastPortFlag(bool set) = 0;
  // 1..255; 0 means none.
  [[nodiscard]] virtual int PortNumber() const = 0;
  virtual void SetPortNumber(int number) = 0;
  virtual void Save() = 0;
  // The per-cradle table's digital-input flag (cradle IDs 1-200).
  [[nodiscard]] virtual bool DigitalInput(int cradleId) const = 0;
  virtual void SetDigitalInput(int cradleId, bool present) = 0;
  // Whether the online transmissions of this cradle ID are collected.
  [[nodiscard]] virtual bool CradleActive(int cradleId) const = 0;
};

// Settings kept in memory only (tests, headless tools without a settings file).
class MemoryLinkSettings final : public LinkSettings {
 public:
  [[nodiscard]] bool LastPortFlag() const override { return lastPortFlag_; }
  void SetLastPortFlag(bool set) override { lastPortFlag_ = set; }
  [[nodiscard]] int PortNumber() const override { return portNumber_; }
  void SetPortNumber(int number) override { portNumber_ = number; }
  void Save() override { ++saves_; }
  [[nodiscard]] bool DigitalInput(int cradleId) const override {
    return cradleId >= 0 && cradleId < kCradles &&
           digitalInput_[static_cast<std::size_t>(cradleId)];
  }
  [[nodiscard]] bool CradleActive(int cradleId) const override {
    return cradleId >= 0 && cradleId < kCradles && !inactive_[static_cast<std::size_t>(cradleId)];
  }
  void SetCradleActive(int cradleId, bool active) {
    if (cradleId >= 0 && cradleId < kCradles)
      inactive_[static_cast<std::size_t>(cradleId)] = !active;
  }
  void SetDigitalInput(int cradleId, bool present) override {
    if (cradleId >= 0 && cradleId < kCradles)
      digitalInput_[static_cast<std::size_t>(cradleId)] = present;
  }
  [[nodiscard]] int saves() const { return saves_; }

 private:
  bool lastPortFlag_ = false;
  int portNumber_ = 0;
  int saves_ = 0;
  static constexpr int kCradles = 201;
  std::array<bool, kCradles> digitalInput_{};
  std::array<bool, kCradles> inactive_{};
};

}  // namespace orv::link
