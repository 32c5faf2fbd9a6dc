/*
 * Ties a component's lifetime to one voice in the engine's mixer. Awake registers the voice and
 * OnDestroy removes it; in between, each setter updates the local settings and pushes the whole
 * set. Calls go through Mixer(), which gives null without a registered voice, so they then have no
 * effect on playback and queries answer false or 0.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioVoice::Awake() {
  if (Engine* e = Engine::Current()) {
    system_ = &e->GetModule<AudioSystem>();
    id_ = system_->Mixer().AddVoice();
    // Sends the settings held so far, since the mixer's new voice starts with its own defaults.
    Push();
  }
}

AudioMixer* AudioVoice::Mixer() const { return system_ && id_ ? &system_->Mixer() : nullptr; }

void AudioVoice::Push() {
  if (AudioMixer* m = Mixer()) m->SetSettings(id_, settings_);
}

void AudioVoice::OnDisable() { Stop(); }

void AudioVoice::OnDestroy() {
  if (AudioMixer* m = Mixer()) m->RemoveVoice(id_);
  // With the id cleared, Mixer() gives null and later calls cannot reach the removed voice.
  id_ = 0;
}

// The mixer stops the voice on a clip change, so Play has to come after this.
void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  if (AudioMixer* m = Mixer()) m->SetClip(id_, clip_);
}

void AudioVoice::SetVolume(float v) {
  // A non-finite value is dropped and the last good one stays.
  if (!std::isfinite(v)) return;
  settings_.volume = std::clamp(v, 0.0f, 1.0f);
  Push();
}

void AudioVoice::SetPan(float p) {
  if (!std::isfinite(p)) return;
  settings_.pan = std::clamp(p, -1.0f, 1.0f);
  Push();
}

void AudioVoice::SetPitch(float p) {
  if (!std::isfinite(p)) return;
  settings_.pitch = std::clamp(p, 0.0f, 8.0f);
  Push();
}

void AudioVoice::SetLoop(bool loop) {
  settings_.loop = loop;
  Push();
}

void AudioVoice::Play() {
  // OnDisable stops the voice, and this check keeps it silent until it is enabled and played
  // again.
  if (!IsActiveAndEnabled()) return;
  if (AudioMixer* m = Mixer()) m->Play(id_);
}

void AudioVoice::Stop() {
  if (AudioMixer* m = Mixer()) m->Stop(id_);
}

void AudioVoice::Pause() {
  if (AudioMixer* m = Mixer()) m->Pause(id_);
}

void AudioVoice::Resume() {
  if (AudioMixer* m = Mixer()) m->Resume(id_);
}

bool AudioVoice::IsPlaying() const {
  AudioMixer* m = Mixer();
  return m && m->IsPlaying(id_);
}

bool AudioVoice::IsPaused() const {
  AudioMixer* m = Mixer();
  return m && m->IsPaused(id_);
}

double AudioVoice::Time() const {
  AudioMixer* m = Mixer();
  return m ? m->Position(id_) : 0.0;
}

}  // namespace engine
