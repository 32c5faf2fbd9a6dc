// Sound makers: paused requests, the round-robin pool, loudness, pan and pitch,
// the blast feedback's pause, and the clips written to WAV files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "EffectsFixture.h"
#include "effects/VeduvezBlastVisuals.h"
#include "effects/VeduvezFireworkAudio.h"
#include "effects/VeduvezShotAudio.h"
#include "effects/VeduvezSoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using engine::Vec2;
using effects_test::EffectsFixture;

// Puts the main camera over (2, 8), where most sounds here are played, so they are heard at the
// recipe's own loudness and without pan. The camera's z of -10 does not count towards the
// distance.
struct SoundTest : EffectsFixture {
  engine::Camera* camera = nullptr;
  void SetUp() override {
    EffectsFixture::SetUp();
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
    cam->SetPosition(engine::Vec3(2, 8, -10));
    camera = cam->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
  }
  // The time scale is static and outlives the fixture, so a test that paused or slowed it would
  // otherwise pass that on to the next one.
  void TearDown() override { engine::Time::SetTimeScale(1); }
};

TEST_F(SoundTest, PausedShotsBuildNothingAndNinthReportCutsTheOldest) {
  VeduvezShotAudio& audio = fx->ShotAudio();
  engine::Time::SetTimeScale(0);
  audio.Report({2, 8}, true, false, false);
  // A request made while paused is dropped before a clip is synthesized or a voice made. The cache
  // index follows the flags: 1 rifle, 2 shotgun, 3 pistol.
  EXPECT_EQ(audio.CachedClip(1), nullptr);
  EXPECT_EQ(audio.Voices().Voice(0), nullptr);
  engine::Time::SetTimeScale(1);
  // Eight reports take the eight voices in turn and bring the cursor back round to 0.
  for (int i = 0; i < 8; ++i) audio.Report({2, 8}, false, false, true);
  ASSERT_NE(audio.CachedClip(3), nullptr);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(audio.Voices().Voice(i)->IsPlaying()) << i;
  EXPECT_EQ(audio.Voices().CursorPosition(), 0);
  audio.Report({2, 8}, false, true, false);  // all playing: the voice at the cursor is cut off
  EXPECT_EQ(audio.Voices().Voice(0)->Clip(), audio.CachedClip(2));
  EXPECT_EQ(audio.Voices().CursorPosition(), 1);
  // Loudness at the camera is the recipe's, pitch in 0.96..1.04.
  EXPECT_NEAR(audio.Voices().Voice(0)->Volume(), 0.55f, 1e-6f);
  EXPECT_GE(audio.Voices().PitchFactor(0), 0.96f);
  EXPECT_LE(audio.Voices().PitchFactor(0), 1.04f);
}

TEST_F(SoundTest, LoudnessPanAndPitchFollowTheCameraAndTimeScale) {
  VeduvezShotAudio& audio = fx->ShotAudio();
  struct Case {
    Vec2 point;
    // Loudness is divided by 1 + 0.07 * distance and pan is the sideways offset over 26, held
    // within 0.7 either way. Ten units to the right give 0.42 / 1.7, about 0.247, and a pan of
    // 0.385; 40 to the left would give -1.54 and is held at -0.7.
    float volume, pan;
  };
  // Rifle report 0.42; 10 units away gives loudness / 1.7; 18.2 to the side pans to the limit.
  const Case cases[] = {{{2, 8}, 0.42f, 0}, {{12, 8}, 0.42f / 1.7f, 10 / 26.0f}, {{2 + 18.2f, 8}, 0.42f / (1 + 0.07f * 18.2f), 0.7f},
                        {{2 - 40, 8}, 0.42f / (1 + 0.07f * 40), -0.7f}};
  for (const Case& c : cases) {
    audio.Report(c.point, true, false, false);
    // The voice used last is one behind the cursor; adding 7 modulo 8 steps back without going
    // below zero.
    engine::AudioVoice* v = audio.Voices().Voice((audio.Voices().CursorPosition() + 7) % 8);
    EXPECT_NEAR(v->Volume(), c.volume, 1e-5f);
    EXPECT_NEAR(v->Pan(), c.pan, 1e-5f);
  }
  engine::Time::SetTimeScale(0.05f);
  // Tick passes the new time scale on to voices already playing. The scale is held between 0.1 and
  // 2, so 0.05 counts as 0.1 and the 3 below counts as 2, each times the voice's own pitch factor.
  audio.Tick();
  EXPECT_NEAR(audio.Voices().Voice(0)->Pitch(), 0.1f * audio.Voices().PitchFactor(0), 1e-5f);
  engine::Time::SetTimeScale(3);
  audio.Tick();
  EXPECT_NEAR(audio.Voices().Voice(0)->Pitch(), 2 * audio.Voices().PitchFactor(0), 1e-5f);
}

TEST_F(SoundTest, FireworkVoicesKeepTheirShowAndBurstPitches) {
  VeduvezFireworkAudio audio(&world->Owner());
  // The first five bursts belong to show 0 and the other five to show 1, in voices 0 to 9.
  for (int i = 0; i < 10; ++i) audio.Play({2, 8}, VeduvezFireworkAudio::Cue::Burst, i < 5 ? 0 : 1, 1);
  EXPECT_FLOAT_EQ(audio.Voices().PitchFactor(0), 0.97f);
  // The burst pitches repeat every four voices and do not depend on the show: voice 4 belongs to
  // show 0 and voice 7 to show 1, yet they match voices 0 and 3.
  EXPECT_FLOAT_EQ(audio.Voices().PitchFactor(4), 0.97f);
  EXPECT_FLOAT_EQ(audio.Voices().PitchFactor(3), 1.03f);
  EXPECT_FLOAT_EQ(audio.Voices().PitchFactor(7), 1.03f);
  audio.Stop(0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(audio.Voices().Voice(i)->IsPlaying(), i >= 5) << i;
  audio.Play({2, 8}, VeduvezFireworkAudio::Cue::Launch, 2, 0.5f);  // takes voice 0, now show 2's
  EXPECT_EQ(audio.OwnerOf(0), 2);
  // A launch plays at its plain pitch, so the burst factor this voice had before must not stay
  // behind.
  EXPECT_FLOAT_EQ(audio.Voices().PitchFactor(0), 1);
  EXPECT_NEAR(audio.Voices().Voice(0)->Volume(), 0.38f * 0.5f, 1e-6f);
  audio.Release();
  // A second release must find nothing left to do and pass quietly.
  audio.Release();
}

TEST_F(SoundTest, BlastWhilePausedStartsPausedAndSoundsOnResume) {
  VeduvezBlastFeedback* feedback = world->BlastFeedback();
  ASSERT_NE(feedback, nullptr);
  EXPECT_NE(feedback->Rumble(), nullptr);  // made at initialization
  EXPECT_EQ(feedback->Cue()->SampleCount(), 2640);
  engine::Time::SetTimeScale(0);
  // Unlike a shot report, a blast during a pause is not dropped: its voice is made and held
  // paused.
  feedback->Burst({2, 8}, 6);
  engine::AudioVoice* voice = feedback->Voices()->Voice(0);
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->IsPaused());
  EXPECT_NEAR(voice->Volume(), 0.72f, 1e-6f);
  EXPECT_GT(fx->BlastVisuals()->ActiveCount(), 60);  // the burst visual came with it
  engine::Time::SetTimeScale(1);
  // The voice is checked after a frame has run, which is when it takes up the changed time scale.
  Frames(1);
  EXPECT_FALSE(voice->IsPaused());
  EXPECT_TRUE(voice->IsPlaying());
}

namespace {

// Writes a 44-byte header and then 16-bit mono samples. Numbers go out in the machine's own byte
// order, which has to be little-endian to match the format. The stream closes on return, so the
// file is complete when ReadWav opens it.
void WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's head make 36.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(rate));
  u32(uint32_t(rate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // Clamping comes before the conversion because a sample beyond 1 would not fit in 16 bits. For
  // example, 0.92 is stored as 30146.
  for (float s : samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

/// Sample count and peak (0..1) read back from a 16-bit mono WAV file.
std::pair<size_t, float> ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(in)), {});
  // A file too short for the header reads as no samples and no peak, which fails the callers'
  // count check.
  if (data.size() < 44) return {0, 0};
  uint32_t bytes;
  // The data chunk's byte size sits at offset 40, so the count returned is what the header claims,
  // while the peak comes from the samples themselves.
  std::memcpy(&bytes, data.data() + 40, 4);
  float peak = 0;
  for (size_t i = 44; i + 1 < data.size(); i += 2) {
    int16_t v;
    std::memcpy(&v, data.data() + i, 2);
    peak = std::max(peak, std::fabs(v / 32767.0f));
  }
  return {bytes / 2, peak};
}

}  // namespace

TEST(SoundFiles, SynthesizedClipsWrittenAsWav) {
  const std::string dir = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/effects";
  std::filesystem::create_directories(dir);
  struct Clip {
    const char* name;
    std::vector<float> samples;
    int rate;
    size_t count;
    float peakLimit;
  };
  const Clip clips[] = {{"pistol_report", VeduvezSoundSynth::GunReport(false, false, true), 22050, 3528, 0.92f},
                        {"compact_report", VeduvezSoundSynth::GunReport(false, false, false), 22050, 4631, 0.92f},
                        {"charge_cue", VeduvezSoundSynth::BlastFeedback(false), 24000, 2640, 0.4f},
                        {"firework_crackle", VeduvezSoundSynth::Firework(2), 24000, 18000, 1},
                        {"pressure_rumble", VeduvezSoundSynth::BlastFeedback(true), 24000, 43200, 1}};
  for (const Clip& c : clips) {
    const std::string path = dir + "/" + c.name + ".wav";
    WriteWav(path, c.samples, c.rate);
    const auto [count, peak] = ReadWav(path);
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_GT(peak, 0.05f) << c.name;
    // The allowance covers rounding to 16 bits, which moves a sample by at most half a step, about
    // 0.000015.
    EXPECT_LE(peak, c.peakLimit + 1e-4f) << c.name;
  }
}

// Loud reports that coincide: three shotguns at once, then eight with a blast, mixed
// as the game mixes them. The limiter makes the volley quieter instead of clipping it.
TEST(SoundFiles, AVolleyIsLimitedNotClipped) {
  const std::string dir = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/effects";
  std::filesystem::create_directories(dir);
  const auto shotgun = VeduvezSoundSynth::Clip("Shotgun report", VeduvezSoundSynth::GunReport(false, true, false), 22050);
  const auto blast = VeduvezSoundSynth::Clip("Weapon detonation", VeduvezSoundSynth::Special(false, false, true), 22050);
  struct Case {
    const char* name;
    int shotguns;
    bool withBlast;
  };
  for (const Case c : {Case{"volley_three_shotguns", 3, false}, Case{"volley_eight_shotguns_blast", 8, true}}) {
    engine::AudioMixer mixer(48000);
    auto play = [&](const std::shared_ptr<engine::AudioClip>& clip, float volume) {
      const auto id = mixer.AddVoice();
      mixer.SetClip(id, clip);
      mixer.SetSettings(id, engine::VoiceSettings{volume, 0, 1, false});
      mixer.Play(id);
    };
    // The copies start together, so their peaks line up: three at 0.55 with a peak of 0.92 add up
    // to about 1.52, well past full scale without the limiter.
    for (int i = 0; i < c.shotguns; ++i) play(shotgun, 0.55f);  // the report's loudness at the camera
    if (c.withBlast) play(blast, 0.62f);
    // One second of interleaved left and right samples. Mix is given the number of frames, half
    // the number of floats.
    std::vector<float> stereo(48000 * 2);
    mixer.Mix(stereo.data(), 48000);
    std::vector<float> left(48000);
    int clipped = 0;
    float peak = 0;
    for (size_t i = 0; i < left.size(); ++i) {
      left[i] = stereo[2 * i];
      // Clipping is counted on the mixer's own output, in both channels, because WriteWav clamps
      // to 1 and would hide any excess.
      clipped += std::fabs(stereo[2 * i]) >= 1.0f;
      clipped += std::fabs(stereo[2 * i + 1]) >= 1.0f;
      peak = std::max(peak, std::fabs(stereo[2 * i]));
    }
    const std::string path = dir + "/" + c.name + ".wav";
    WriteWav(path, left, 48000);
    const auto [count, filePeak] = ReadWav(path);
    EXPECT_EQ(count, 48000u) << c.name;
    EXPECT_EQ(clipped, 0) << c.name;
    EXPECT_LT(filePeak, 0.99f) << c.name;
    EXPECT_GT(peak, 0.5f) << c.name;  // still a loud volley
  }
}
