#pragma once

#include <QByteArray>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <memory>

#include "platform/SoundPlayer.h"

namespace orv::gui {

// The alarm siren: a rising and falling tone we generate, looped until stopped.
// The audio device is opened on the first Start only; without one the siren
// stays silent and nothing waits for it.
class QtSoundPlayer final : public platform::SoundPlayer {
 public:
  static constexpr int kSampleRate = 22050;
  static constexpr int kCycleMs = 1000;

  QtSoundPlayer() = default;
  ~QtSoundPlayer() override;
  QtSoundPlayer(const QtSoundPlayer&) = delete;
  QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

  void StartSiren() override;
  void StopSiren() override;
  // Whether the siren was asked to sound, also when there is no audio device.
  [[nodiscard]] bool IsSirenPlaying() const override { return playing_; }

  // The sound effect once the siren has been started; nullptr before.
  [[nodiscard]] QSoundEffect* soundEffect() const { return effect_.get(); }

  // One cycle of the siren as a 16-bit mono PCM WAVE file.
  [[nodiscard]] static QByteArray SirenWave();

 private:
  bool Prepare();

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<QSoundEffect> effect_;
  bool playing_ = false;
};

}  // namespace orv::gui
