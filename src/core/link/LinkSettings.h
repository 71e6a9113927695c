#pragma once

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
};

// Settings kept in memory only (tests, headless tools without a settings file).
class MemoryLinkSettings final : public LinkSettings {
 public:
  [[nodiscard]] bool LastPortFlag() const override { return lastPortFlag_; }
  void SetLastPortFlag(bool set) override { lastPortFlag_ = set; }
  [[nodiscard]] int PortNumber() const override { return portNumber_; }
  void SetPortNumber(int number) override { portNumber_ = number; }
  void Save() override { ++saves_; }
  [[nodiscard]] int saves() const { return saves_; }

 private:
  bool lastPortFlag_ = false;
  int portNumber_ = 0;
  int saves_ = 0;
};

}  // namespace orv::link
