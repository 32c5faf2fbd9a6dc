/*
 * Plays a charge cue or a rumble at a world point, and for a burst also has the world's
 * VeduvezShooting show the blast. Signal and Burst both end in Play, which makes clips and voices
 * that are still lacking, so sound does not depend on Initialize having run; without a world only
 * the visual is left out.
 */
#include "effects/VeduvezBlastFeedback.h"

#include "effects/VeduvezShooting.h"
#include "effects/VeduvezSoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

VeduvezVoicePool& VeduvezBlastFeedback::Pool() {
  if (!voices_)
    voices_ = std::make_unique<VeduvezVoicePool>(VeduvezVoicePool::Shape{VoiceCount, "Pressure audio ", 0.065f, 28,
                                                                         0.65f, false},
                                                 &Owner());
  return *voices_;
}

void VeduvezBlastFeedback::EnsureClips() {
  // Each clip is tested by itself, so a call after ReleaseResources builds both again and any
  // other call costs two checks.
  if (!rumble_) rumble_ = VeduvezSoundSynth::Clip("Pressure rumble", VeduvezSoundSynth::BlastFeedback(true), 24000);
  if (!cue_) cue_ = VeduvezSoundSynth::Clip("Charge cue", VeduvezSoundSynth::BlastFeedback(false), 24000);
}

void VeduvezBlastFeedback::Initialize(VeduvezObjectWorld* world) {
  world_.Reset(world);
  if (world)
    if (VeduvezShooting* shooting = world->Shooting()) shooting->PreparePressureBurst();
  EnsureClips();
}

void VeduvezBlastFeedback::Signal(Vec2 point) {
  if (!point.IsFinite()) return;
  Play(point, false);
}

void VeduvezBlastFeedback::Burst(Vec2 point, float radius) {
  if (!point.IsFinite()) return;
  if (VeduvezObjectWorld* world = world_.Get())
    if (VeduvezShooting* shooting = world->Shooting()) shooting->ShowPressureBurst(point, radius);
  Play(point, true);
}

void VeduvezBlastFeedback::Play(Vec2 point, bool heavy) {
  EnsureClips();
  VeduvezVoicePool& pool = Pool();
  const int index = pool.Choose();
  pool.Play(index, point, heavy ? rumble_ : cue_, heavy ? 0.72f : 0.18f, 1.0f);
  // At a time scale of zero the voice just started is paused at once, along with the rest of the
  // pool.
  if (engine::Time::timeScale() <= 0) pool.PauseAll();
}

void VeduvezBlastFeedback::Update() {
  if (voices_) voices_->Follow();
}

void VeduvezBlastFeedback::ReleaseResources() {
  if (voices_) voices_->Release();
  rumble_.reset();
  cue_.reset();
}
