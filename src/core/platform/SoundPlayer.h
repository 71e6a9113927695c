#pragma once

namespace orv::platform {

// The alarm siren, looped while playing. A missing audio device keeps it silent.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void StartSiren() = 0;
  virtual void StopSiren() = 0;
  [[nodiscard]] virtual bool IsSirenPlaying() const = 0;
};

}  // namespace orv::platform
