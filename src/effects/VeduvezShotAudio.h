#pragma once
// The weapon and contact sounds: gun reports, energy pulses, spray hiss,
// launcher reports, detonations, blade contacts, wood knocks and fractures.
// Each clip is synthesized on its first request and cached; eight voices are
// reused round-robin. Requests while the game is paused are dropped.
#include <array>
#include <memory>

#include "effects/VeduvezRoundKind.h"
#include "effects/VeduvezVoicePool.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

/// Weapon sound voices owned by the combat-effect service; points in world units.
class VeduvezShotAudio {
 public:
  static constexpr int VoiceCount = 8;
  static constexpr int ClipCount = 14;
  explicit VeduvezShotAudio(engine::SceneObject* owner);

  void Report(engine::Vec2 point, bool rifle, bool shotgun, bool pistol);
  void SpecialReport(engine::Vec2 point, VeduvezRoundKind kind);
  void ExplosionReport(engine::Vec2 point, bool energy);
  void BladeReport(engine::Vec2 point, bool hard, bool wood);
  void TimberReport(engine::Vec2 point, bool shattered);
  void Tick();
  void Release();

  /// The cached clip of a slot, or null until it was first requested.
  const std::shared_ptr<engine::AudioClip>& CachedClip(int slot) const { return clips_[slot]; }
  VeduvezVoicePool& Voices() { return voices_; }

 private:
  void PlayClip(engine::Vec2 point, int slot, float loudness);
  std::shared_ptr<engine::AudioClip> Build(int slot) const;

  VeduvezVoicePool voices_;
  std::array<std::shared_ptr<engine::AudioClip>, ClipCount> clips_;
};
