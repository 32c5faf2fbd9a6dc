#pragma once
// The fixed round-robin pool of voices every sound maker keeps: voice objects
// made on first use under the maker's parent, loudness and stereo pan from the
// sound's offset to the main camera, and playback that follows the time scale.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioVoice;
class SceneObject;
}  // namespace engine

/// Voices of one sound maker; distances in world units.
class VeduvezVoicePool {
 public:
  struct Shape {
    int Size;
    const char* Prefix;  ///< voice objects are named prefix + index
    float Falloff;       ///< volume = loudness / (1 + falloff x distance)
    float PanWidth;      ///< pan = clamp(offset.x / width, -limit, limit)
    float PanLimit;
    bool RespectPaused;  ///< a paused voice is not taken over while the pool is paused
  };
  VeduvezVoicePool(Shape shape, engine::SceneObject* parent);

  /// The voice index the next sound takes (the cursor moves past it).
  int Choose();
  /// Starts the clip on that voice at the point; `pitch` is the voice's stored factor.
  void Play(int index, engine::Vec2 point, const std::shared_ptr<engine::AudioClip>& clip, float loudness,
            float pitch);
  /// Once per frame: pause or resume every voice with the time scale and refresh the pitches.
  void Follow();
  /// Pauses every existing voice now and marks the pool paused.
  void PauseAll();
  void Stop(int index);
  void StopAll();
  /// Stops and destroys every voice object.
  void Release();

  bool Paused() const { return paused_; }
  void SetPaused(bool p) { paused_ = p; }
  int CursorPosition() const { return cursor_; }
  void SetCursor(int c) { cursor_ = c; }
  engine::AudioVoice* Voice(int index) const;
  float PitchFactor(int index) const { return pitches_[index]; }
  int Size() const { return shape_.Size; }

  /// Volume and pan of a sound at `offset` from the camera for this pool's shape.
  float Volume(float loudness, engine::Vec2 offset) const;
  float Pan(engine::Vec2 offset) const;
  /// Offset of a point from the main camera (zero without one).
  static engine::Vec2 CameraOffset(engine::Vec2 point);
  /// factor x clamp(time scale, 0.1, 2).
  static float ScaledPitch(float factor);

 private:
  Shape shape_;
  engine::Ref<engine::SceneObject> parent_;
  std::vector<engine::Ref<engine::AudioVoice>> voices_;
  std::vector<float> pitches_;
  int cursor_ = 0;
  bool paused_ = false;
};
