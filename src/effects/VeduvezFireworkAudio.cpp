/*
 * Plays the firework cues, synthesizing each clip when it is first needed and keeping it until
 * Release. Play notes the show slot of the voice it takes in owners_, and Stop(display) reads
 * those notes to silence one show while the others sound on.
 */
#include "effects/VeduvezFireworkAudio.h"

#include <algorithm>

#include "effects/VeduvezSoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

using engine::Vec2;

VeduvezFireworkAudio::VeduvezFireworkAudio(engine::SceneObject* parent)
    : voices_({VoiceCount, "Firework voice ", 0.055f, 26, 0.7f, true}, parent) {
  // -1 keeps a voice that has never played from matching show slot 0.
  owners_.fill(-1);
}

std::shared_ptr<engine::AudioClip> VeduvezFireworkAudio::Synthesize(Cue cue) {
  static constexpr const char* Names[] = {"Firework Launch", "Firework Burst", "Firework Crackle"};
  return VeduvezSoundSynth::Clip(Names[int(cue)], VeduvezSoundSynth::Firework(int(cue)), 24000);
}

void VeduvezFireworkAudio::Play(Vec2 point, Cue cue, int display, float gain) {
  if (engine::Time::timeScale() <= 0) return;
  auto& clip = clips_[int(cue)];
  if (!clip) clip = Synthesize(cue);
  const int index = voices_.Choose();
  const float loudness = cue == Cue::Launch ? 0.38f : cue == Cue::Burst ? 0.6f : 0.22f;
  // Detunes bursts and crackles by voice: voices 0 to 3 give 0.97, 0.99, 1.01 and 1.03, and voice
  // 4 starts over.
  const float pitch = cue == Cue::Launch ? 1.0f : 0.97f + 0.02f * float(index % 4);
  owners_[index] = display;
  voices_.Play(index, point, clip, loudness * std::clamp(gain, 0.0f, 1.0f), pitch);
}

void VeduvezFireworkAudio::Tick() { voices_.Follow(); }

void VeduvezFireworkAudio::Stop(int display) {
  for (int i = 0; i < VoiceCount; ++i)
    if (owners_[i] == display) voices_.Stop(i);
}

void VeduvezFireworkAudio::Stop() {
  voices_.StopAll();
  voices_.SetPaused(false);
}

void VeduvezFireworkAudio::Release() {
  Stop();
  // Read before the release and put back after it, so the voice rotation carries on where it was.
  const int cursor = voices_.CursorPosition();
  voices_.Release();
  voices_.SetCursor(cursor);
  for (auto& c : clips_) c.reset();
}
