#pragma once
// The global listener of the current engine.
namespace engine {

/// Global output volume 0..1 over every voice of the current engine.
class AudioListener {
 public:
  static float Volume();
  /// Clamped to 0..1; NaN and infinities are ignored.
  static void SetVolume(float volume);
};

}  // namespace engine
