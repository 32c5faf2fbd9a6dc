// The kept decay against std::exp, to the bit, over a run of arguments in turn:
// the same step again, two steps alternating, neighbouring floats, both zeros,
// infinities, a NaN and a subnormal.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "effects/VeduvezEffectMath.h"

TEST(KeptExp, AnswersAsExpForEveryArgumentInTurn) {
  const float step = -0.72f / 60, other = -4.6f / 60;
  const std::vector<float> arguments = {step,
                                        step,
                                        other,
                                        step,
                                        other,
                                        std::nextafter(step, 0.0f),
                                        step,
                                        0.0f,
                                        -0.0f,
                                        0.0f,
                                        std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::denorm_min(),
                                        88.5f,
                                        step};
  effect_math::KeptExp kept;
  for (size_t i = 0; i < arguments.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "argument " << i << ": " << arguments[i]);
    const float want = std::exp(arguments[i]), got = kept(arguments[i]);
    if (std::isnan(want)) EXPECT_TRUE(std::isnan(got));
    else EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want));
  }
}
