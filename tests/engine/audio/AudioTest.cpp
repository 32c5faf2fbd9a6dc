#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

constexpr float kHalfPower = 0.70710678f;

// A ramp 0, 0.01, 0.02, ... so every sample tells where playback is.
std::shared_ptr<AudioClip> Ramp(int n, int rate = 1000) {
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = 0.01f * float(i);
  return AudioClip::Create("ramp", s, rate);
}

struct MixerFixture : ::testing::Test {
  AudioMixer mixer{1000};
  AudioMixer::VoiceId id = mixer.AddVoice();
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
  }
  void Settings(float volume, float pan, float pitch, bool loop = false) {
    mixer.SetSettings(id, VoiceSettings{volume, pan, pitch, loop});
  }
};

TEST_F(MixerFixture, PitchResamplesAndPanSharesPowerEqually) {
  mixer.SetClip(id, Ramp(50));
  mixer.Play(id);
  auto out = Mix(4);
  for (int f = 0; f < 4; ++f) {
    EXPECT_NEAR(out[2 * f], 0.01f * f * kHalfPower, 1e-6) << f;
    EXPECT_NEAR(out[2 * f + 1], 0.01f * f * kHalfPower, 1e-6) << f;
  }
  // Pitch 2 plays twice as fast: every second sample.
  Settings(1, -1, 2);
  out = Mix(3);
  for (int f = 0; f < 3; ++f) {
    EXPECT_NEAR(out[2 * f], 0.01f * (4 + 2 * f), 1e-6) << f;
    EXPECT_NEAR(out[2 * f + 1], 0.0f, 1e-6) << f;
  }
  // Pitch 0.5 interpolates between samples; hard right.
  Settings(0.5f, 1, 0.5f);
  out = Mix(2);  // positions 10 and 10.5
  EXPECT_NEAR(out[0], 0.0f, 1e-6);
  EXPECT_NEAR(out[1], 0.5f * 0.10f, 1e-6);
  EXPECT_NEAR(out[3], 0.5f * 0.105f, 1e-6);
  EXPECT_NEAR(mixer.Position(id), 0.011, 1e-9);
}

TEST_F(MixerFixture, PauseHoldsThePlaceAndResumeGoesOn) {
  mixer.SetClip(id, Ramp(20));
  Settings(1, -1, 1);
  mixer.Play(id);
  Mix(5);
  mixer.Pause(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_TRUE(mixer.IsPaused(id));
  auto out = Mix(3);
  for (float v : out) EXPECT_EQ(v, 0.0f);
  mixer.Resume(id);
  EXPECT_TRUE(mixer.IsPlaying(id));
  out = Mix(2);
  EXPECT_NEAR(out[0], 0.05f, 1e-6);
  EXPECT_NEAR(out[2], 0.06f, 1e-6);
  // Play restarts from the beginning; the end of the clip stops the voice.
  mixer.Play(id);
  out = Mix(25);
  EXPECT_NEAR(out[0], 0.0f, 1e-6);
  EXPECT_NEAR(out[2 * 19], 0.19f, 1e-6);
  EXPECT_EQ(out[2 * 20], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(id));
  // Resume of a finished voice does not restart it; Stop of a paused one clears it.
  mixer.Resume(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  mixer.Play(id);
  mixer.Pause(id);
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPaused(id));
}

TEST_F(MixerFixture, ListenerVolumeScalesAndALoudSumIsLimitedNotClipped) {
  mixer.SetClip(id, AudioClip::Create("loud", std::vector<float>(10, 0.8f), 1000));
  Settings(1, -1, 1, true);
  mixer.Play(id);
  mixer.SetListenerVolume(0.25f);
  auto out = Mix(2);
  EXPECT_NEAR(out[0], 0.2f, 1e-6);
  auto second = mixer.AddVoice();
  mixer.SetClip(second, AudioClip::Create("loud", std::vector<float>(10, 0.8f), 1000));
  mixer.SetSettings(second, VoiceSettings{1, -1, 1, true});
  mixer.Play(second);
  mixer.SetListenerVolume(1);
  out = Mix(30);  // looping: still sounding after the clip length
  // 1.6 is caught under full scale at once and settles at the threshold.
  EXPECT_NEAR(out[0], AudioMixer::kLimiterCeiling, 1e-6);
  EXPECT_NEAR(out[2 * 29], AudioMixer::kLimiterThreshold, 1e-4);
  EXPECT_TRUE(mixer.IsPlaying(id));
  // Once quiet again the gain comes back slowly, not in one jump.
  mixer.RemoveVoice(second);
  Mix(50);
  EXPECT_GT(mixer.LimiterGain(), 0.9f / 1.6f);
  EXPECT_LT(mixer.LimiterGain(), 1.0f);
  Mix(3000);
  EXPECT_NEAR(mixer.LimiterGain(), 1.0f, 1e-3);
  mixer.SetListenerVolume(NAN);
  mixer.SetListenerVolume(-3);
  EXPECT_EQ(mixer.ListenerVolume(), 0.0f);
  out = Mix(1);
  EXPECT_EQ(out[0], 0.0f);
}

// Two mixers given the same voices, one mixed and one only advanced, in uneven buffers: every voice
// must stand at the same position and stop on the same frame (pitches whose steps do not add up
// exactly, looping and not, one paused).
TEST(AudioMixerAdvance, MovesVoicesExactlyAsMixing) {
  struct Case {
    float pitch;
    bool loop;
    bool paused;
  };
  const Case cases[] = {{1, false, false}, {0.37f, false, false}, {1.913f, false, false}, {2.71f, true, false},
                        {0.999f, true, false}, {3.3f, false, true}, {7.77f, true, false}};
  AudioMixer mixed{1000}, advanced{1000};
  std::vector<AudioMixer::VoiceId> a, b;
  for (const Case& c : cases) {
    for (AudioMixer* m : {&mixed, &advanced}) {
      const AudioMixer::VoiceId id = m->AddVoice();
      m->SetClip(id, Ramp(97, 1337));
      m->SetSettings(id, VoiceSettings{0.5f, 0.2f, c.pitch, c.loop});
      m->Play(id);
      if (c.paused) m->Pause(id);
      (m == &mixed ? a : b).push_back(id);
    }
  }
  std::vector<float> out(2 * 61);
  bool someStopped = false;
  for (int buffer = 0; buffer < 12; ++buffer) {
    const int frames = 7 + 9 * (buffer % 7);
    mixed.Mix(out.data(), frames);
    advanced.Advance(frames);
    for (size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "voice " << i << " buffer " << buffer);
      EXPECT_EQ(mixed.Position(a[i]), advanced.Position(b[i]));
      EXPECT_EQ(mixed.IsPlaying(a[i]), advanced.IsPlaying(b[i]));
      EXPECT_EQ(mixed.IsPaused(a[i]), advanced.IsPaused(b[i]));
      someStopped |= !cases[i].loop && !cases[i].paused && !advanced.IsPlaying(b[i]);
    }
  }
  EXPECT_TRUE(someStopped);
  EXPECT_TRUE(advanced.IsPlaying(b[3]));
  EXPECT_TRUE(advanced.IsPaused(b[5]));
  EXPECT_EQ(advanced.LimiterGain(), 1.0f);
}

TEST(AudioClip, RejectsBadInputAndCleansSamples) {
  EXPECT_EQ(AudioClip::Create("x", {0.1f}, 0), nullptr);
  EXPECT_EQ(AudioClip::Create("x", {}, 22050), nullptr);
  auto c = AudioClip::Create("x", {NAN, 0.5f, INFINITY}, 24000);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Samples(), (std::vector<float>{0, 0.5f, 0}));
  EXPECT_EQ(AudioClip::Create("c", std::vector<float>(6395), 22050)->SampleCount(), 6395);
}

TEST(AudioVoice, HeadlessVoicesPlayInFrameTime) {
  Engine eng;
  EXPECT_FALSE(eng.GetModule<AudioSystem>().HasDevice());
  auto* obj = SceneObject::Create("Weapon report 0");
  auto* voice = obj->AddComponent<AudioVoice>();
  EXPECT_FALSE(voice->IsPlaying());
  voice->Play();  // no clip: nothing
  EXPECT_FALSE(voice->IsPlaying());
  voice->SetClip(AudioClip::Create("tone", std::vector<float>(4800, 0.1f), 24000));  // 0.2 s
  voice->SetPitch(2);  // 0.1 s
  voice->Play();
  EXPECT_TRUE(voice->IsPlaying());
  for (int i = 0; i < 3; ++i) eng.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(voice->IsPlaying());
  voice->Pause();
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_TRUE(voice->IsPaused());
  for (int i = 0; i < 30; ++i) eng.RunFrame(1.0 / 60.0);
  voice->Resume();
  EXPECT_TRUE(voice->IsPlaying());
  for (int i = 0; i < 4; ++i) eng.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(voice->IsPlaying());

  AudioListener::SetVolume(0.4f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.4f);
  voice->SetVolume(NAN);
  EXPECT_EQ(voice->Volume(), 1.0f);
  voice->SetPan(-7);
  EXPECT_EQ(voice->Pan(), -1.0f);
  voice->SetLoop(true);
  voice->Play();
  obj->SetActive(false);  // a disabled voice stops
  EXPECT_FALSE(voice->IsPlaying());
}

}  // namespace
