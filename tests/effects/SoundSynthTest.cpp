// Clip recipes: generator vectors, lengths, limits and the first sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/VeduvezSoundSynth.h"

using S = VeduvezSoundSynth;

// The state is compared exactly after three steps in a row. As a step starts from the state the
// last one left, a slip in the first also shows in the later ones.
TEST(SoundSynth, GeneratorsGiveTheirTestVectors) {
  S::GeneratorL l(41873);
  l.Next();
  EXPECT_EQ(l.State, 1993082812u);
  l.Next();
  EXPECT_EQ(l.State, 1362903019u);
  l.Next();
  EXPECT_EQ(l.State, 2615727182u);
  S::GeneratorX x(71993);
  x.Next();
  EXPECT_EQ(x.State, 1206074858u);
  x.Next();
  EXPECT_EQ(x.State, 731108709u);
  x.Next();
  EXPECT_EQ(x.State, 1993663162u);
}

TEST(SoundSynth, ClipLengthsLimitsAndSilentStart) {
  struct Case {
    const char* name;
    std::vector<float> samples;
    // The count is the clip's length times its sample rate: 3528 samples for the pistol are 0.16 s
    // at 22050 Hz, and 2640 for the cue are 0.11 s at 24000 Hz.
    size_t count;
    float limit;  // inclusive bound; soft-limited clips stay strictly inside 1
    bool strict;
  };
  // The flags select a recipe, and leaving them all false is a choice too: it gives the compact,
  // launcher and tissue clips.
  const Case cases[] = {
      {"rifle", S::GunReport(true, false, false), 6395, 0.92f, false},
      {"shotgun", S::GunReport(false, true, false), 8379, 0.92f, false},
      {"pistol", S::GunReport(false, false, true), 3528, 0.92f, false},
      {"compact", S::GunReport(false, false, false), 4631, 0.92f, false},
      {"energy", S::Special(true, false, false), 4410, 0.9f, false},
      {"hiss", S::Special(false, true, false), 2867, 0.9f, false},
      {"launcher", S::Special(false, false, false), 7056, 0.9f, false},
      {"detonation", S::Special(false, false, true), 14333, 0.9f, false},
      {"energy detonation", S::Special(true, false, true), 14333, 0.9f, false},
      {"ring", S::BladeContact(true, false), 4560, 0.8f, false},
      {"wood", S::BladeContact(false, true), 3120, 0.8f, false},
      {"tissue", S::BladeContact(false, false), 2760, 0.8f, false},
      {"knock", S::Timber(false), 3840, 0.9f, false},
      {"fracture", S::Timber(true), 10320, 0.9f, false},
      {"launch", S::Firework(0), 46800, 1, true},
      {"burst", S::Firework(1), 43200, 1, true},
      {"crackle", S::Firework(2), 18000, 1, true},
      {"cue", S::BlastFeedback(false), 2640, 0.4f, false},
      {"rumble", S::BlastFeedback(true), 43200, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops here on a wrong length, since the next line reads the first sample and an empty clip
    // has none.
    ASSERT_EQ(c.samples.size(), c.count);
    // A clip that began away from zero would jump there from silence and be heard as a click.
    EXPECT_EQ(c.samples[0], 0.0f);
    float peak = 0;
    for (float v : c.samples) peak = std::max(peak, std::fabs(v));
    if (c.strict) EXPECT_LT(peak, c.limit);
    else EXPECT_LE(peak, c.limit);
    EXPECT_GT(peak, 0.05f) << "a recipe that is silent is broken";
  }
}

TEST(SoundSynth, HardClippedReportsReachTheirLimit) {
  // The shotgun's body term drives it into the clip; a recipe that lost its gain would not.
  const auto s = S::GunReport(false, true, false);
  // Exact equality holds because clipping stores the limit itself.
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 0.92f);
}
