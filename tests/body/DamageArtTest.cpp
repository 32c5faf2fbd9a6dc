#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "body/VeduvezDamageArt.h"
#include "body/VeduvezInjuryMath.h"

namespace {

TEST(DamageArtNoise, IsTheLowbias32Hash) {
  EXPECT_EQ(VeduvezDamageArt::Hash(0), 0u);
  EXPECT_EQ(VeduvezDamageArt::Noise(0), 0.0f);
  // Reference values of lowbias32.
  EXPECT_EQ(VeduvezDamageArt::Hash(1), 0x688990c0u);
  EXPECT_EQ(VeduvezDamageArt::Hash(77), 0x0a2dc151u);
  EXPECT_EQ(VeduvezDamageArt::Hash(123456789), 0xa8f1db88u);
  EXPECT_NEAR(VeduvezDamageArt::Noise(1), 0.5654383f, 1e-6f);
  for (uint32_t seed : {1u, 77u, 123456789u, 0xFFFFFFFFu}) {
    const float n = VeduvezDamageArt::Noise(seed);
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
    EXPECT_EQ(n, static_cast<float>(VeduvezDamageArt::Hash(seed) & 0xffff) / 65535.0f);
    EXPECT_EQ(n, VeduvezDamageArt::Noise(seed));
  }
}

TEST(InjuryMath, FiniteRejectsInfinityAndNaN) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(VeduvezInjuryMath::Finite(0.0f));
  EXPECT_TRUE(VeduvezInjuryMath::Finite(-3.4e38f));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(inf));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(-inf));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(nan));
  EXPECT_TRUE(VeduvezInjuryMath::Finite(engine::Vec2(1, 2)));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(engine::Vec2(1, nan)));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(engine::Vec2(inf, 2)));
}

}  // namespace
