/*
 * Computes each sound as a sum of decaying layers: raw noise, low-passed noise and sine tones,
 * shaped by an attack ramp and a closing fade. The recipes share one pattern: pick constants from
 * the flags, size the buffer with SampleCount, then walk it once in time order. That order
 * matters, because the noise generator, the filter value and the phases all carry over from one
 * sample to the next. These states are local to each call, so recipes do not affect one another.
 * Limit or Soft then bounds the sum, except in the light blast cue, whose gain already keeps it
 * within 0.4.
 */
#include "effects/VeduvezSoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace {

constexpr float TwoPi = 6.28318530717958647692f;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Limit(float v, float limit) { return std::clamp(v, -limit, limit); }
// Squeezes any finite value towards the range -1 to 1 without a hard corner: 1 becomes 0.5 and 3
// becomes 0.75.
float Soft(float x) { return x / (1 + std::fabs(x)); }

}  // namespace

// Rounds up so that a partial last sample is kept: 0.29 s at 22050 gives about 6394.5, hence 6395
// samples.
int VeduvezSoundSynth::SampleCount(float duration, int rate) {
  return static_cast<int>(std::ceil(duration * static_cast<float>(rate)));
}

std::shared_ptr<engine::AudioClip> VeduvezSoundSynth::Clip(const std::string& name, std::vector<float> samples,
                                                           int rate) {
  return engine::AudioClip::Create(name, std::move(samples), rate);
}

std::vector<float> VeduvezSoundSynth::GunReport(bool rifle, bool shotgun, bool pistol) {
  struct Recipe {
    float d;
    uint32_t seed;
    float f0, kn, B, kb, T, kt;
  };
  // In field order: duration, noise seed, the pitch the tone settles at, noise decay, body gain
  // and decay, tone gain and decay. Decays are per second, so a larger one dies sooner. The seed
  // must not be zero, since xorshift would then stay at zero and the noise would be a constant -1.
  const Recipe r = shotgun  ? Recipe{0.38f, 93563, 82, 75, 1.65f, 14, 0.48f, 24}
                   : rifle  ? Recipe{0.29f, 71993, 118, 110, 1.1f, 19, 0.32f, 38}
                   : pistol ? Recipe{0.16f, 46271, 215, 145, 0.85f, 35, 0.26f, 48}
                            : Recipe{0.21f, 28547, 174, 110, 1.1f, 27, 0.32f, 38};
  const int rate = 22050;
  std::vector<float> out(SampleCount(r.d, rate));
  GeneratorX gen(r.seed);
  float phase = 0, lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    const float n = gen.Next();
    // The pitch glides, so phase is summed step by step; sin(TwoPi * f * t) with a changing f
    // would bend the pitch wrongly. The rifle starts at 118 + 210 = 328 Hz and falls towards 118.
    phase += TwoPi * (r.f0 + 210 * std::exp(-47 * t)) / float(rate);
    // One-pole low-pass: a smaller factor follows the noise more slowly and sounds duller.
    lp += 0.12f * (n - lp);
    const float burst = 0.65f * n * std::exp(-r.kn * t);
    const float body = r.B * lp * std::exp(-r.kb * t);
    const float tone = r.T * std::sin(phase) * std::exp(-r.kt * t);
    // The ramp starts at zero and is full after 1/1900 s, about 12 samples, and the fade covers
    // the last 1/45 s, so neither end clicks.
    out[i] = Limit(std::min(1.0f, 1900 * t) * Clamp01(45 * (r.d - t)) * (burst + body + tone), 0.92f);
  }
  return out;
}

// Flags combine: explosion, then spray, then energy decides the length, while energy alone selects
// the tone branch. Energy with explosion therefore gives a 0.65 s pulse that decays at 7 instead
// of 18.
std::vector<float> VeduvezSoundSynth::Special(bool energy, bool spray, bool explosion) {
  const float d = explosion ? 0.65f : spray ? 0.13f : energy ? 0.2f : 0.32f;
  const float c = spray ? 0.32f : 0.07f;
  const float q = explosion ? 7.0f : 18.0f;
  const int rate = 22050;
  std::vector<float> out(SampleCount(d, rate));
  GeneratorL gen(79331);
  float phase = 0, lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    const float n = gen.Next();
    lp += c * (n - lp);
    float v, E;
    if (energy) {
      phase += TwoPi * (1500 * std::exp(-18 * t) + 180) / float(rate);
      v = 0.46f * std::sin(phase) + 0.08f * n;
      E = spray ? 1 : std::exp(-q * t);
    } else {
      phase += TwoPi * (95 * std::exp(-30 * t) + 65) / float(rate);
      if (spray) {
        v = 0.8f * lp;
        // A spray holds its level, leaving only the ramp and the fade to shape it.
        E = 1;
      } else {
        v = 0.3f * std::sin(phase) + 1.8f * lp;
        E = std::exp(-q * t);
      }
    }
    out[i] = Limit(Clamp01(60 * (d - t)) * std::min(1.0f, 700 * t) * v * E, 0.9f);
  }
  return out;
}

// Hard takes precedence over wood for length, seed and tone. The tones have fixed frequencies, so
// they are computed straight from t without a running phase.
std::vector<float> VeduvezSoundSynth::BladeContact(bool hard, bool wood) {
  const float d = hard ? 0.19f : wood ? 0.13f : 0.115f;
  const uint32_t seed = hard ? 51377 : wood ? 80683 : 14767;
  const float c = wood ? 0.23f : 0.09f;
  const int rate = 24000;
  std::vector<float> out(SampleCount(d, rate));
  GeneratorL gen(seed);
  float lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    const float n = gen.Next();
    lp += c * (n - lp);
    float tone, noise;
    if (hard) {
      tone = std::exp(-31 * t) * (std::sin(TwoPi * 1873 * t) + 0.42f * std::sin(TwoPi * 3217 * t));
      noise = n * std::exp(-155 * t);
    } else {
      tone = std::exp(-54 * t) * std::sin(TwoPi * (wood ? 367.0f : 143.0f) * t);
      noise = 1.8f * lp * std::exp(-42 * t);
    }
    out[i] = Limit(std::min(1.0f, 1800 * t) * Clamp01(85 * (d - t)) * (0.28f * tone + 0.5f * noise), 0.8f);
  }
  return out;
}

std::vector<float> VeduvezSoundSynth::Timber(bool shattered) {
  const float d = shattered ? 0.43f : 0.16f;
  const float k = shattered ? 13.0f : 48.0f;
  const int rate = 24000;
  std::vector<float> out(SampleCount(d, rate));
  GeneratorL gen(92381);
  float lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    const float n = gen.Next();
    lp += 0.16f * (n - lp);
    const float tone = 0.35f * std::exp(-38 * t) * std::sin(TwoPi * 213 * t);
    const float body = 1.5f * lp * std::exp(-k * t);
    float crack = 0;
    if (shattered)
      for (int j = 0; j <= 4; ++j) {
        const float tau = t - 0.047f * float(j);
        if (tau >= 0) crack += n * std::exp(-96 * tau) / (1 + 0.4f * float(j));
      }
    out[i] = Limit(std::min(1.0f, 2400 * t) * Clamp01(55 * (d - t)) * (tone + body + 0.4f * crack), 0.9f);
  }
  return out;
}

std::vector<float> VeduvezSoundSynth::Firework(int cue) {
  // Any cue other than 0 and 1 is treated as the crackle.
  const float d = cue == 0 ? 1.95f : cue == 1 ? 1.8f : 0.75f;
  const int rate = 24000;
  std::vector<float> out(SampleCount(d, rate));
  GeneratorL gen(45691u + 971u * static_cast<uint32_t>(cue));
  float phase = 0, lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    const float n = gen.Next();
    lp += 0.085f * (n - lp);
    const float env = std::min(1.0f, 900 * t) * Clamp01(24 * (d - t));
    float o = 0;
    if (cue == 0) {
      const float u = t / d;
      // The whistle climbs from 780 Hz to about 2380 Hz as u goes from 0 to 1, with a wobble of up
      // to 24 Hz; the half sine in its gain silences it at both ends.
      phase += TwoPi * (1600 * u + 780 + 24 * std::sin(25 * t)) / float(rate);
      o = 0.45f * std::exp(-24 * t) * std::sin(TwoPi * 93 * t) + 0.17f * std::sin(3.14159265f * u) * std::sin(phase) +
          (1 - 0.75f * u) * (0.2f * n + 1.1f * lp);
    } else if (cue == 1) {
      phase += TwoPi * (120 * std::exp(-16 * t) + 43) / float(rate);
      // A second layer of dull noise that enters 0.17 s after the burst.
      const float w = t > 0.17f ? 0.65f * lp * std::exp(-7 * (t - 0.17f)) : 0;
      o = 0.7f * n * std::exp(-65 * t) + 0.65f * std::sin(phase) * std::exp(-8 * t) + 2.1f * lp * std::exp(-3.3f * t) + w;
    } else {
      o = 0.25f * lp * std::exp(-6 * t);
      for (int k = 0; k <= 11; ++k) {
        // Pops come 52 ms apart, shifted by up to 12 ms either way to break the even beat; the
        // shift is too small to reorder them. The last starts near 0.573 s, before the closing
        // fade begins at about 0.708 s.
        const float tau = t - (0.052f * float(k) + 0.012f * std::sin(7.13f * float(k)));
        if (tau >= 0) o += (0.8f - 0.035f * float(k)) * n * std::exp(-(120 + 7 * float(k)) * tau);
      }
    }
    out[i] = Soft(env * o);
  }
  return out;
}

std::vector<float> VeduvezSoundSynth::BlastFeedback(bool heavy) {
  const float d = heavy ? 1.8f : 0.11f;
  const int rate = 24000;
  std::vector<float> out(SampleCount(d, rate));
  GeneratorL gen(41873);
  float phase1 = 0, phase2 = 0, lp = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / float(rate);
    const float f1 = heavy ? 86 * std::exp(-14 * t) + 42 : 1560.0f;
    phase1 += TwoPi * f1 / float(rate);
    const float n = gen.Next();
    lp += 0.075f * (n - lp);
    phase2 += TwoPi * (25 * std::exp(-9 * t) + 34) / float(rate);
    const float env = std::min(1.0f, 700 * t) * Clamp01(18 * (d - t));
    if (!heavy) {
      out[i] = 0.4f * env * std::sin(phase1) * std::exp(-17 * t);
    } else {
      // Time since the second rumble began, held at zero for the first 70 ms. Its gain grows from
      // zero with tau and is fully open 40 ms later, so it enters without a step.
      const float tau = std::max(0.0f, t - 0.07f);
      const float x = env * (0.44f * n * std::exp(-32 * t) + 1.6f * lp * std::exp(-3.1f * t) +
                             0.42f * std::sin(phase1) * std::exp(-7 * t) +
                             0.3f * std::min(1.0f, 25 * tau) * std::exp(-3.8f * tau) * std::sin(phase2));
      out[i] = Soft(x);
    }
  }
  return out;
}
