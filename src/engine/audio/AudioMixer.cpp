/*
 * Keeps the playback state of every voice in a map under one mutex and turns it into stereo
 * frames. The control methods look a voice up by id and do nothing for an unknown one, so a late
 * call after RemoveVoice is harmless. Mix resamples and sums the running voices, then applies the
 * listener volume and the limiter, whose gain carries over from one buffer to the next. Advance
 * moves the same positions without producing sound.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kMaxPitch = 8;
}

AudioMixer::AudioMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 48000) {
  // One-pole steps per frame towards the wanted gain.
  attackStep_ = 1.0f - std::exp(-1.0f / (kLimiterAttack * float(rate_)));
  // At 48000 frames per second the attack spans 96 frames and the release 12000, so each frame
  // closes about 1% of the gap going down and 0.008% going up.
  releaseStep_ = 1.0f - std::exp(-1.0f / (kLimiterRelease * float(rate_)));
}

float AudioMixer::LimiterGain() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return limiterGain_;
}

AudioMixer::VoiceId AudioMixer::AddVoice() {
  std::lock_guard<std::mutex> lock(mutex_);
  VoiceId id = nextId_++;
  // Id 0 is skipped on wrap-around because AudioVoice uses it for "no voice".
  if (nextId_ == 0) nextId_ = 1;
  voices_[id] = Voice{};
  return id;
}

void AudioMixer::RemoveVoice(VoiceId id) {
  std::shared_ptr<const AudioClip> last;  // released outside the lock
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  last = std::move(it->second.clip);
  voices_.erase(it);
}

// The swap leaves the old clip in the parameter, which outlives the lock, so its samples are not
// freed while the mutex is held. Rewinding keeps the position valid for a shorter clip.
void AudioMixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  std::swap(it->second.clip, clip);
  it->second.playing = it->second.paused = false;
  it->second.position = 0;
}

void AudioMixer::SetSettings(VoiceId id, const VoiceSettings& s) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  VoiceSettings& v = it->second.settings;
  if (std::isfinite(s.volume)) v.volume = std::clamp(s.volume, 0.0f, 1.0f);
  if (std::isfinite(s.pan)) v.pan = std::clamp(s.pan, -1.0f, 1.0f);
  // The lower bound of 0 keeps positions from running backwards past the first sample; at pitch 0
  // a voice stays playing on one spot.
  if (std::isfinite(s.pitch)) v.pitch = std::clamp(s.pitch, 0.0f, kMaxPitch);
  v.loop = s.loop;
}

void AudioMixer::Play(VoiceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.clip) return;
  it->second.position = 0;
  it->second.playing = true;
  it->second.paused = false;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.position = 0;
  it->second.playing = it->second.paused = false;
}

void AudioMixer::Pause(VoiceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  if (it != voices_.end() && it->second.playing) it->second.paused = true;
}

void AudioMixer::Resume(VoiceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  // Only the pause flag is cleared, so a stopped voice stays stopped.
  if (it != voices_.end()) it->second.paused = false;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.playing && !it->second.paused;
}

bool AudioMixer::IsPaused(VoiceId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.playing && it->second.paused;
}

double AudioMixer::Position(VoiceId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.clip) return 0;
  return it->second.position / it->second.clip->Rate();
}

void AudioMixer::SetListenerVolume(float v) {
  if (!std::isfinite(v)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  listener_ = std::clamp(v, 0.0f, 1.0f);
}

float AudioMixer::ListenerVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return listener_;
}

void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused || !v.clip) continue;
    const std::vector<float>& s = v.clip->Samples();
    const double n = double(s.size());
    const double step = Step(v);
    // Equal-power pan: the summed power stays the same across the field.
    const float angle = (v.settings.pan + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    // Pan 0 gives an angle of 45 degrees and about 0.707 of the volume on both sides; pan -1 gives
    // all of it to the left.
    const float gl = v.settings.volume * std::cos(angle), gr = v.settings.volume * std::sin(angle);
    for (int f = 0; f < frames; ++f) {
      // Move and SetClip keep the position below the sample count, so this index is in range. A
      // 24000 Hz clip at 48000 output steps by 0.5, and position 10.5 reads halfway between
      // samples 10 and 11.
      size_t i = static_cast<size_t>(v.position);
      float frac = float(v.position - double(i));
      float a = s[i];
      // The last sample blends into the first when looping, which avoids a jump at the seam, and
      // into silence otherwise.
      float b = i + 1 < s.size() ? s[i + 1] : (v.settings.loop ? s[0] : 0.0f);
      float x = a + (b - a) * frac;
      out[2 * f] += x * gl;
      out[2 * f + 1] += x * gr;
      // A voice that ran out is already stopped and rewound; the rest of the buffer gets nothing
      // from it.
      if (!Move(v, step, n)) break;
    }
  }
  float g = limiterGain_;
  for (int f = 0; f < frames; ++f) {
    float& l = out[2 * f];
    float& r = out[2 * f + 1];
    l *= listener_;
    r *= listener_;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const float wanted = peak > kLimiterThreshold ? kLimiterThreshold / peak : 1.0f;
    // From gain 1, a peak of 1.8 wants 0.5, but one attack step only reaches about 0.995. The
    // ceiling check then cuts the gain to 0.98 / 1.8, about 0.544.
    g += (wanted - g) * (wanted < g ? attackStep_ : releaseStep_);
    // The attack may lag a sharp onset; never let it through at full scale.
    if (peak * g > kLimiterCeiling) g = kLimiterCeiling / peak;
    l = std::clamp(l * g, -1.0f, 1.0f);
    r = std::clamp(r * g, -1.0f, 1.0f);
  }
  // Stored so the next buffer continues the same curve instead of jumping back to full gain.
  limiterGain_ = g;
}

void AudioMixer::Advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused || !v.clip) continue;
    // The loop must end at Move's first false: the voice is rewound by then, and more steps would
    // shift a stopped voice off zero.
    const double n = double(v.clip->Samples().size()), step = Step(v);
    // The same additions as Mix, so the voice ends on the same frame.
    for (int f = 0; f < frames && Move(v, step, n); ++f) {
    }
  }
}

}  // namespace engine
