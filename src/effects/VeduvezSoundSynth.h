#pragma once
// Clip synthesis shared by every sound maker: the two small seeded noise
// generators and the recipes of the weapon, contact, wood, firework and
// blast-feedback sounds. Everything is computed in single precision, sample
// by sample, so a recipe always gives the same samples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

/// Mono sample recipes; rates in samples per second, durations in seconds.
class VeduvezSoundSynth {
 public:
  /// Linear congruential noise: state x <- 1664525 x + 1013904223 (mod 2^32).
  struct GeneratorL {
    uint32_t State;
    explicit GeneratorL(uint32_t seed) : State(seed) {}
    /// Advances, then gives (x mod 65536) / 32767.5 - 1.
    float Next() {
      State = 1664525u * State + 1013904223u;
      return float(State % 65536u) / 32767.5f - 1.0f;
    }
  };
  /// Xorshift noise for the gun reports: x ^= x << 13, x ^= x >> 17, x ^= x << 5.
  struct GeneratorX {
    uint32_t State;
    explicit GeneratorX(uint32_t seed) : State(seed) {}
    float Next() {
      State ^= State << 13;
      State ^= State >> 17;
      State ^= State << 5;
      return float(State % 65536u) / 32767.5f - 1.0f;
    }
  };

  /// ceil(duration x rate) in single precision.
  static int SampleCount(float duration, int rate);

  static std::vector<float> GunReport(bool rifle, bool shotgun, bool pistol);
  static std::vector<float> Special(bool energy, bool spray, bool explosion);
  static std::vector<float> BladeContact(bool hard, bool wood);
  static std::vector<float> Timber(bool shattered);
  /// Firework cue 0 launch, 1 burst, 2 crackle.
  static std::vector<float> Firework(int cue);
  /// The pressure rumble (heavy) or the charge cue.
  static std::vector<float> BlastFeedback(bool heavy);

  /// A finished clip named `name`; null for no samples.
  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, std::vector<float> samples, int rate);
};
