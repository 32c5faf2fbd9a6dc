#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/weapons/VeduvezPistolArt.h"

namespace {

Pixel C(uint32_t rgb) { return PixelLandscape::Hex(rgb); }

/// Pixel (x, y) of a painter's fresh drawing.
template <class Art>
Pixel At(const std::vector<Pixel>& p, int x, int y) {
  return p[static_cast<size_t>(y) * Art::Width + x];
}

TEST(PistolArt, PointsAndGripRow) {
  using A = VeduvezPistolArt;
  const auto p = A::Paint();
  ASSERT_EQ(p.size(), 4560u);
  EXPECT_EQ(At<A>(p, 72, 45).a, 0);  // the muzzle point lies just beyond the muzzle cap
  EXPECT_EQ(At<A>(p, 44, 45).a, 255);
  EXPECT_EQ(At<A>(p, 23, 27).a, 255);
  // Row 16 of the grip (shift 2) carries the brass cross-line.
  for (int x = 12; x <= 17; ++x) EXPECT_EQ(At<A>(p, x, 16), C(A::BrassDeep)) << x;
  for (int x = 18; x <= 20; ++x) EXPECT_EQ(At<A>(p, x, 16), C(A::BrassLight)) << x;
  EXPECT_EQ(A::Size(), engine::Vec2(68.0f / 48 * 0.8f, 52.0f / 48 * 0.8f));
  // Each call paints a new array; changing one leaves the next call alone.
  auto first = A::Paint();
  first[0] = C(0xFFFFFF);
  EXPECT_EQ(A::Paint(), p);
  EXPECT_EQ(A::Shapes.size(), 28u);
  EXPECT_EQ(A::Shapes[9], (VeduvezIntRect{6, 7, 19, 4}));
  EXPECT_EQ(A::Shapes[16], (VeduvezIntRect{13, 35, 19, 4}));
}

}  // namespace
