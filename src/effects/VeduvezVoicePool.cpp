/*
 * Hands out voice slots in a ring and drives the engine voices behind them. Choose picks an index,
 * Play fills that slot and starts the sound, and Follow then carries the time scale to every slot
 * that holds a voice. The unscaled pitch is kept per slot, so Follow can recompute it each time
 * without drift.
 */
#include "effects/VeduvezVoicePool.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioVoice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Release.h"

using engine::Vec2;

VeduvezVoicePool::VeduvezVoicePool(Shape shape, engine::SceneObject* parent)
    : shape_(shape), parent_(parent), voices_(shape.Size), pitches_(shape.Size, 1.0f) {}

engine::AudioVoice* VeduvezVoicePool::Voice(int index) const {
  return index >= 0 && index < shape_.Size ? voices_[index].Get() : nullptr;
}

// Takes the first empty or idle slot from the cursor on, or the cursor's own slot when none is
// free. With Size 4, cursor 2 and only slots 2 and 3 playing, it returns 0 and leaves the cursor
// at 1.
int VeduvezVoicePool::Choose() {
  int index = cursor_;
  for (int i = 0; i < shape_.Size; ++i) {
    const int k = (cursor_ + i) % shape_.Size;
    engine::AudioVoice* v = voices_[k].Get();
    // A paused voice reports IsPlaying false, so without RespectPaused it counts as idle here.
    if (!v || (!v->IsPlaying() && !(shape_.RespectPaused && paused_))) {
      index = k;
      break;
    }
  }
  cursor_ = (index + 1) % shape_.Size;
  return index;
}

Vec2 VeduvezVoicePool::CameraOffset(Vec2 point) {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return {};
  return point - cam->Owner().Position().xy();
}

// Loudness 0.8 with Falloff 0.1 at distance 10 gives 0.8 / 2 = 0.4.
float VeduvezVoicePool::Volume(float loudness, Vec2 offset) const {
  return loudness / (1 + shape_.Falloff * offset.Length());
}

float VeduvezVoicePool::Pan(Vec2 offset) const {
  return std::clamp(offset.x / shape_.PanWidth, -shape_.PanLimit, shape_.PanLimit);
}

float VeduvezVoicePool::ScaledPitch(float factor) {
  return factor * std::clamp(engine::Time::timeScale(), 0.1f, 2.0f);
}

void VeduvezVoicePool::Play(int index, Vec2 point, const std::shared_ptr<engine::AudioClip>& clip, float loudness,
                            float pitch) {
  if (index < 0 || index >= shape_.Size) return;
  engine::AudioVoice* voice = voices_[index].Get();
  if (!voice) {
    engine::SceneObject* obj =
        engine::SceneObject::Create(std::string(shape_.Prefix) + std::to_string(index), parent_.Get());
    voice = obj->AddComponent<engine::AudioVoice>();
    voice->SetLoop(false);
    voices_[index].Reset(voice);
  }
  Vec2 offset = CameraOffset(point);
  // A NaN offset would make volume and pan NaN, which the voice ignores, so it would keep the
  // previous sound's values.
  if (!offset.IsFinite()) offset = {};
  voice->Stop();
  voice->SetClip(clip);
  voice->SetVolume(Volume(loudness, offset));
  voice->SetPan(Pan(offset));
  pitches_[index] = pitch;
  voice->SetPitch(ScaledPitch(pitch));
  voice->Play();
}

// Voices are paused or resumed only when the scale crosses zero, judged against the old paused_;
// that is why the flag changes after the loop.
void VeduvezVoicePool::Follow() {
  const float s = engine::Time::timeScale();
  for (int i = 0; i < shape_.Size; ++i) {
    engine::AudioVoice* v = voices_[i].Get();
    if (!v) continue;
    if (s <= 0 && !paused_) v->Pause();
    else if (s > 0 && paused_) v->Resume();
    v->SetPitch(ScaledPitch(pitches_[i]));
  }
  paused_ = s <= 0;
}

void VeduvezVoicePool::PauseAll() {
  for (auto& r : voices_)
    if (engine::AudioVoice* v = r.Get()) v->Pause();
  paused_ = true;
}

void VeduvezVoicePool::Stop(int index) {
  if (engine::AudioVoice* v = Voice(index)) v->Stop();
}

void VeduvezVoicePool::StopAll() {
  for (auto& r : voices_)
    if (engine::AudioVoice* v = r.Get()) v->Stop();
}

void VeduvezVoicePool::Release() {
  for (auto& r : voices_) {
    if (engine::AudioVoice* v = r.Get()) {
      v->Stop();
      // The owner is fetched while the voice still exists; releasing the object ends both.
      engine::SceneObject* o = v->OwnerPtr();
      engine::Release(o);
    }
    r.Reset();
  }
  cursor_ = 0;
  paused_ = false;
}
