#pragma once
// A voice: one playable sound source on a scene object. Always plain stereo (no
// distance model); it never starts by itself. Pitch is the playback speed.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

/// Component playing one clip at a time: volume 0..1, pan -1..1, pitch (speed factor 0..8), loop.
class AudioVoice : public Component {
 public:
  const char* TypeName() const override { return "AudioVoice"; }
  void Awake() override;
  /// A disabled voice goes silent, as if stopped.
  void OnDisable() override;
  void OnDestroy() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  /// Changing the clip stops the voice.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return settings_.volume; }
  void SetVolume(float v);
  float Pan() const { return settings_.pan; }
  void SetPan(float p);
  float Pitch() const { return settings_.pitch; }
  void SetPitch(float p);
  bool Loop() const { return settings_.loop; }
  void SetLoop(bool loop);

  /// From the start of the clip (also when paused or playing).
  void Play();
  void Stop();
  void Pause();
  /// Continues a paused voice from where it paused.
  void Resume();
  /// Sounding now: started, not finished, not paused.
  bool IsPlaying() const;
  bool IsPaused() const;
  /// Seconds into the clip.
  double Time() const;

 private:
  AudioMixer* Mixer() const;
  void Push();
  std::shared_ptr<AudioClip> clip_;
  VoiceSettings settings_;
  AudioSystem* system_ = nullptr;
  AudioMixer::VoiceId id_ = 0;
};

}  // namespace engine
