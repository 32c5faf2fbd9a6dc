#pragma once
// The audible feedback of explosions and special attacks: a short charge cue at
// a wind-up and a long pressure rumble together with the standard blast burst.
// Both clips are made at initialization so no blast pays for them when it goes
// off. It moves no camera.
#include <memory>

#include "effects/VeduvezVoicePool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
}
class VeduvezObjectWorld;

/// Blast feedback on the object world's object; points in world units.
class VeduvezBlastFeedback : public engine::Component {
 public:
  static constexpr int VoiceCount = 6;
  const char* TypeName() const override { return "VeduvezBlastFeedback"; }
  void Update() override;
  void OnDestroy() override { ReleaseResources(); }

  void Initialize(VeduvezObjectWorld* world);
  /// The charge cue.
  void Signal(engine::Vec2 point);
  /// The blast burst visual and the pressure rumble.
  void Burst(engine::Vec2 point, float radius);
  void ReleaseResources();

  const std::shared_ptr<engine::AudioClip>& Rumble() const { return rumble_; }
  const std::shared_ptr<engine::AudioClip>& Cue() const { return cue_; }
  VeduvezVoicePool* Voices() { return voices_.get(); }

 private:
  void Play(engine::Vec2 point, bool heavy);
  void EnsureClips();
  VeduvezVoicePool& Pool();

  engine::Ref<VeduvezObjectWorld> world_;
  std::shared_ptr<engine::AudioClip> rumble_, cue_;
  std::unique_ptr<VeduvezVoicePool> voices_;
};
