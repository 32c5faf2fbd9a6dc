/*
 * Pins the plain numbers behind injuries, with no engine or person running: the tuning's scale
 * lookups, a piece's health record, the rate of an open wound, and the impact, crushing and blast
 * formulas. The first three tests read the default tuning through T(), while the last passes its
 * numbers in directly. Most cases sit at a limit, such as zero, NaN, an unknown index or a cap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "body/VeduvezCharacterTuning.h"
#include "body/VeduvezInjuryFormulas.h"
#include "body/VeduvezPartHealth.h"

namespace {
// The reference relies on Defaults() handing out one shared object, which the identity check in
// the first test pins.
const VeduvezCharacterTuning& T() { return *VeduvezCharacterTuning::Defaults(); }
}

TEST(InjuryRecords, KindAndPartScales) {
  EXPECT_FLOAT_EQ(T().KindMultiplier(VeduvezInjuryKind::Stab), 0.8f);
  EXPECT_FLOAT_EQ(T().KindMultiplier(VeduvezInjuryKind::Burn), 0.8f);
  EXPECT_FLOAT_EQ(T().KindMultiplier(VeduvezInjuryKind::Frost), 0.65f);
  EXPECT_FLOAT_EQ(T().KindMultiplier(static_cast<VeduvezInjuryKind>(42)), T().PunctureScale);
  EXPECT_FLOAT_EQ(T().PartScale(0), 0.6f);
  EXPECT_FLOAT_EQ(T().PartScale(2), 0.4f);
  // A negative index gets 0.34, the same limb scale as index 14.
  EXPECT_FLOAT_EQ(T().PartScale(-3), 0.34f);
  // Row 13 is equipment; index 14 borrows that row for health but scales as a limb.
  EXPECT_FLOAT_EQ(T().PartScale(13), 0.3f);
  EXPECT_FLOAT_EQ(T().PartScale(14), 0.34f);
  EXPECT_TRUE(T().RowFor(14).Equipment);
  EXPECT_EQ(&*VeduvezCharacterTuning::Defaults(), &T());
}

TEST(InjuryRecords, PartHealthFromRowsAndRatios) {
  // A row of 0 and -5 is raised to 1 durability and 0 blood, and the blood ratio then answers 0
  // instead of dividing 0 by 0.
  VeduvezPartHealth zero(3, {0, -5, false});
  EXPECT_FLOAT_EQ(zero.MaxDurability(), 1);
  EXPECT_FLOAT_EQ(zero.MaxBlood(), 0);
  EXPECT_FLOAT_EQ(zero.BloodRatio(), 0);

  VeduvezPartHealth thigh(7, T().RowFor(7));
  EXPECT_FLOAT_EQ(thigh.Durability, 70);
  EXPECT_FLOAT_EQ(thigh.Blood, 85);
  thigh.Durability = 35;
  EXPECT_FLOAT_EQ(thigh.DurabilityRatio(), 0.5f);
  // Necrosis overrides the stored value: Durability is still 35 of 70, yet the ratio reads 0.
  thigh.Necrotic = true;
  EXPECT_FLOAT_EQ(thigh.DurabilityRatio(), 0);
}

TEST(InjuryRecords, WoundActiveRate) {
  VeduvezOpenWound w;
  w.Rate = 1.3f;
  EXPECT_FLOAT_EQ(w.ActiveRate(T()), 0);  // closed
  w.Severe = true;
  EXPECT_FLOAT_EQ(w.ActiveRate(T()), 1.3f);
  w.Stump = true;
  w.Rate = 2.4f;
  // At age 10 a stump is halfway to its settled rate: 2.4 - 2.1 * 0.5 = 1.35.
  w.Age = 10;
  EXPECT_NEAR(w.ActiveRate(T()), 2.4f + (0.3f - 2.4f) * 0.5f, 1e-5f);
  w.Age = 100;
  EXPECT_NEAR(w.ActiveRate(T()), 0.3f, 1e-6f);
  w.Rate = 0.2f;  // below the settled rate it stays
  EXPECT_NEAR(w.ActiveRate(T()), 0.2f, 1e-6f);
}

TEST(InjuryRecords, Formulas) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The excess over the threshold is squared: 5 - 2.6 = 2.4, giving 5.76, and the factor of 10 is
  // capped at 1.6, so 9.216.
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CollisionImpact(5, 1, 10, true, 2.6f), 2.4f * 2.4f * 1.6f);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CollisionImpact(5, 1, 0, false, 2.6f), 2.4f * 2.4f * 1.6f);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CollisionImpact(5, 1, 0.5f, true, 2.6f), 2.4f * 2.4f * 0.5f);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CollisionImpact(2.6f, 1, 1, true, 2.6f), 0);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CollisionImpact(nan, 1, 1, true, 2.6f), 0);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CollisionImpact(5, 0, 1, true, 2.6f), 0);

  // One step's weight is 9.81 * 0.02 = 0.1962, so pressing counts only above 2.5 * 0.1962 =
  // 0.4905; a push of 1 gives 0.5095 * 2.6, about 1.32.
  const float dt = 0.02f, weight = 9.81f * 1.0f * dt;
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CrushingDose(2.5f * weight, 1, 1, dt), 0);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CrushingDose(1e6f, 1, 1, dt), 4000 * dt);
  EXPECT_NEAR(VeduvezInjuryFormulas::CrushingDose(1, 1, 1, dt), (1 - 2.5f * weight) * 2.6f, 1e-5f);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::CrushingDose(1, 1, 1, 0), 0);

  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::BlastFalloff(0, 4), 1);
  // Halfway out, 1 - (2/4)^2 = 0.75, squared to 0.5625.
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::BlastFalloff(2, 4), 0.75f * 0.75f);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::BlastFalloff(4, 4), 0);
  EXPECT_FLOAT_EQ(VeduvezInjuryFormulas::BlastFalloff(1, 0), 0);
}
