#pragma once
// Our software mixer: voices play clips with volume, equal-power pan and pitch as
// playback speed (linear resampling), summed, scaled by the listener volume and
// passed through a limiter into interleaved stereo floats, so loud sounds that
// coincide get quieter together instead of clipping. The game thread changes voices
// and the audio thread mixes; one lock guards the handover and is held only for
// a short update or one buffer's mixing.
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Playback settings of one voice: volume 0..1, pan -1 (left) .. 1 (right), pitch as a speed factor.
struct VoiceSettings {
  float volume = 1;
  float pan = 0;
  float pitch = 1;
  bool loop = false;
};

/// Thread-safe stereo mixer at a fixed output rate (frames per second).
class AudioMixer {
 public:
  using VoiceId = uint32_t;
  explicit AudioMixer(int outputRate);

  int OutputRate() const { return rate_; }
  VoiceId AddVoice();
  void RemoveVoice(VoiceId id);
  /// Gives the voice a clip (or none); the voice stops.
  void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
  /// Out-of-range values are clamped, non-finite ones ignored.
  void SetSettings(VoiceId id, const VoiceSettings& s);
  /// Starts the clip from its beginning (also from pause).
  void Play(VoiceId id);
  /// Stops and rewinds.
  void Stop(VoiceId id);
  /// Holds the position; a paused voice is not playing.
  void Pause(VoiceId id);
  /// Continues a paused voice from where it was.
  void Resume(VoiceId id);
  bool IsPlaying(VoiceId id) const;
  bool IsPaused(VoiceId id) const;
  /// Playback position in seconds of the clip.
  double Position(VoiceId id) const;

  /// Global gain 0..1 over every voice.
  void SetListenerVolume(float v);
  float ListenerVolume() const;

  /// Mixes `frames` stereo frames into `out` (2 floats per frame), replacing its content.
  void Mix(float* out, int frames);
  /// Moves every playing voice on by `frames` output frames exactly as Mix does, without summing
  /// samples: for a device nobody hears. The limiter's gain stays as it is.
  void Advance(int frames);

  /// Limiter: the sum is held under `kLimiterThreshold` by a gain that falls within
  /// `kLimiterAttack` seconds and recovers over `kLimiterRelease`; a sudden peak is
  /// caught at once under `kLimiterCeiling`, so no sample reaches full scale.
  static constexpr float kLimiterThreshold = 0.9f;
  static constexpr float kLimiterCeiling = 0.98f;
  static constexpr float kLimiterAttack = 0.002f;
  static constexpr float kLimiterRelease = 0.25f;
  /// The limiter's gain after the last mixed frame (1 when nothing is loud).
  float LimiterGain() const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double position = 0;  ///< in clip samples
    bool playing = false;
    bool paused = false;
  };
  /// The clip samples per output frame at the voice's pitch.
  double Step(const Voice& v) const { return double(v.clip->Rate()) / rate_ * v.settings.pitch; }
  /// One output frame on: false when the voice ran out (then stopped and rewound).
  static bool Move(Voice& v, double step, double n) {
    v.position += step;
    if (v.position < n) return true;
    if (v.settings.loop) {
      v.position = std::fmod(v.position, n);
      return true;
    }
    v.playing = false;
    v.position = 0;
    return false;
  }
  mutable std::mutex mutex_;
  int rate_;
  VoiceId nextId_ = 1;
  std::unordered_map<VoiceId, Voice> voices_;
  float listener_ = 1;
  float limiterGain_ = 1;
  float attackStep_, releaseStep_;
};

}  // namespace engine
