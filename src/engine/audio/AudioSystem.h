#pragma once
// The engine's sound output: one mixer fed to the SDL audio device when there is
// a real one, otherwise to a null device that the frame loop advances by the
// frame time (headless and test runs: silent, deterministic, never blocking).
#include <cstdint>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

/// Engine module owning the mixer and the output device (48000 stereo frames per second).
class AudioSystem : public EngineModule {
 public:
  static constexpr int kOutputRate = 48000;
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  int ModuleOrder() const override { return 900; }
  /// Null device only: advances the mix by the frame's real time.
  void EndFrame() override;

  AudioMixer& Mixer() { return mixer_; }
  /// True when a real output device plays the mix.
  bool HasDevice() const { return device_ != 0; }

 private:
  static void Callback(void* user, uint8_t* stream, int len);
  AudioMixer mixer_{kOutputRate};
  uint32_t device_ = 0;  ///< the SDL device id, 0 without one
  double pending_ = 0;  ///< null device: frames owed to the mix, fractional
};

}  // namespace engine
