#pragma once
// The three sounds of the war-beacon firework show, on ten voices that remember
// which show slot started them.
#include <array>
#include <memory>

#include "effects/VeduvezVoicePool.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

/// Firework voices owned by the firework show.
class VeduvezFireworkAudio {
 public:
  enum class Cue { Launch = 0, Burst = 1, Crackle = 2 };
  static constexpr int VoiceCount = 10;
  explicit VeduvezFireworkAudio(engine::SceneObject* parent);

  /// Plays a cue for show slot `display` with a relative loudness 0..1.
  void Play(engine::Vec2 point, Cue cue, int display, float gain);
  void Tick();
  /// Stops the voices last started for that show slot.
  void Stop(int display);
  void Stop();
  void Release();

  const std::shared_ptr<engine::AudioClip>& CachedClip(Cue cue) const { return clips_[int(cue)]; }
  VeduvezVoicePool& Voices() { return voices_; }
  int OwnerOf(int voice) const { return owners_[voice]; }
  static std::shared_ptr<engine::AudioClip> Synthesize(Cue cue);

 private:
  VeduvezVoicePool voices_;
  std::array<std::shared_ptr<engine::AudioClip>, 3> clips_;
  std::array<int, VoiceCount> owners_;
};
