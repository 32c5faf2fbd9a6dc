// Ystrel's storm cloud and weather staff: their painted sprites by exact pixels
// and reviewed goldens, the cloud's pop-in, charge glow, bolt flash, rings of
// rain and ground flashes, dismissal and sorting, and the staff's pop-in,
// shrink, tip light and sorting; Release twice and a show after it; the one
// glow texture both draw.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezPyrrhelVisuals.h"
#include "attacks/pirate/VeduvezStormCloudVisuals.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Golden.h"
#include "support/PixelPng.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;
using Cloud = VeduvezStormCloudVisuals;
using Staff = VeduvezPyrrhelVisuals;

constexpr int S = 96;
engine::Color32 At(const std::vector<engine::Color32>& px, int column, int row) {
  return px[static_cast<size_t>(row * S + column)];
}

void Look(const char* name, const std::vector<engine::Color32>& px) {
  testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/" + name + ".png",
                              attack_test::OnDark(px), S, S, 2);
}

TEST(StormArt, CloudAndGlowByTheirFormulas) {
  const auto cloud = Cloud::Paint(0), glow = Cloud::Paint(1);
  ASSERT_EQ(cloud.size(), size_t(S * S));
  // The middle lies deep in the blobs and above the underside: the body colour at 0.97.
  EXPECT_EQ(At(cloud, 48, 48), engine::Color32(84, 94, 128, 247));
  EXPECT_EQ(At(cloud, 0, 0).a, 0);
  EXPECT_EQ(At(cloud, 48, 95).a, 0);
  // The underside is lit toward the rim colour; the top of the same column is not.
  const auto low = At(cloud, 48, 25), high = At(cloud, 48, 70);
  EXPECT_GT(low.b, high.b);
  EXPECT_EQ(high.r, 84);
  // The glow: alpha e^(-3.4 r^2), opaque in the middle, 9 at the middle of the left edge.
  EXPECT_EQ(At(glow, 48, 48), engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(At(glow, 0, 48).a, 9);
  EXPECT_EQ(At(glow, 0, 0).a, 0);
  Look("storm_cloud", cloud);
  Look("storm_glow", glow);
  std::map<std::string, uint64_t> hashes{{"storm_cloud", testsupport::PixelHash(cloud)},
                                         {"storm_glow", testsupport::PixelHash(glow)}};
  testsupport::ExpectGolden("attacks/storm.txt", hashes);
}

TEST(StormArt, StaffRodBandsKnobsAndSparkle) {
  const auto staff = Staff::Paint(0), glow = Staff::Paint(1), star = Staff::Paint(2);
  // The light strip down the middle of the rod, the gold band near its lower end, nothing beside it.
  EXPECT_EQ(At(staff, 47, 48), engine::Color32(140, 184, 255, 255));
  EXPECT_EQ(At(staff, 47, 15), engine::Color32(245, 199, 82, 255));
  EXPECT_EQ(At(staff, 30, 48).a, 0);
  EXPECT_EQ(At(staff, 47, 95).a, 0);
  // Both knobs are opaque glass, bluer than red; the upper one wider than the rod.
  for (int row : {86, 9}) {
    const auto k = At(staff, 47, row);
    EXPECT_EQ(k.a, 255) << row;
    EXPECT_GT(k.b, k.r) << row;
  }
  EXPECT_EQ(At(staff, 43, 86).a, 255);
  EXPECT_EQ(At(staff, 43, 48).a, 0);
  EXPECT_EQ(At(glow, 48, 48).a, 255);
  EXPECT_EQ(At(glow, 0, 48).a, 9);
  // The sparkle: an opaque core, a thin horizontal ray (128 at x = -0.3) brighter than the diagonal (43).
  EXPECT_EQ(At(star, 48, 48).a, 255);
  EXPECT_NEAR(At(star, 33, 48).a, 128, 2);
  EXPECT_NEAR(At(star, 33, 33).a, 43, 2);
  EXPECT_NEAR(At(star, 48, 33).a, 128, 2);
  Look("weather_staff", staff);
  Look("weather_staff_glow", glow);
  Look("weather_staff_sparkle", star);
  std::map<std::string, uint64_t> hashes{{"weather_staff", testsupport::PixelHash(staff)},
                                         {"weather_staff_glow", testsupport::PixelHash(glow)},
                                         {"weather_staff_sparkle", testsupport::PixelHash(star)}};
  testsupport::ExpectGolden("attacks/weather_staff.txt", hashes);
}

/// An owner with a sorting group and a reference renderer on sorting layer 3.
struct StormWorld : ::testing::Test {
  engine::Engine engine{testsupport::WorldEngine()};
  engine::SceneObject* owner = nullptr;
  engine::SortingGroup* group = nullptr;
  engine::SpriteRenderer* reference = nullptr;
  void SetUp() override {
    owner = engine::SceneObject::Create("Owner");
    group = owner->AddComponent<engine::SortingGroup>();
    group->SetSortingLayer(3);
    group->SetSortingOrder(40);
    reference = engine::SceneObject::Create("Forearm", owner)->AddComponent<engine::SpriteRenderer>();
    reference->SetSortingLayer(3);
  }
  static void Ticks(Cloud& c, int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) c.Tick(dt);
  }
  static void Ticks(Staff& s, int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) s.Tick(dt);
  }
};

TEST_F(StormWorld, CloudPopsInWithAnOvershootAndShowDuringADismissalKeepsIt) {
  Cloud cloud(owner, reference);
  cloud.Tick(0.02f);  // nothing made yet: nothing happens
  EXPECT_FALSE(cloud.Prepared());
  cloud.Show({1, 5}, 0.5f);
  ASSERT_TRUE(cloud.Prepared());
  float peak = 0;
  for (int i = 0; i < 16; ++i) {
    cloud.Show({1, 5}, 0.5f);
    cloud.Tick(0.02f);
    peak = std::max(peak, cloud.AppearScale());
  }
  EXPECT_GT(peak, 1.08f);
  EXPECT_FLOAT_EQ(cloud.AppearScale(), 1);
  // The back and main masses carry the pop-in; the sorting group sits one order above the owner's.
  ASSERT_TRUE(cloud.Mass()->Enabled());
  EXPECT_EQ(cloud.Mass()->SortingLayer(), 3);
  EXPECT_EQ(cloud.Sorting()->SortingLayer(), 3);
  EXPECT_EQ(cloud.Sorting()->SortingOrder(), 41);
  cloud.Dismiss();
  Ticks(cloud, 10);
  EXPECT_NEAR(cloud.Fade(), 0.25f / 0.45f, 1e-4f);
  const float alpha = cloud.Mass()->GetColor().a;
  EXPECT_NEAR(alpha, 0.25f / 0.45f, 1e-4f);
  cloud.Show({1, 5}, 0.5f);
  EXPECT_FALSE(cloud.Dismissing());
  EXPECT_FLOAT_EQ(cloud.Fade(), 1);
  EXPECT_FLOAT_EQ(cloud.AppearScale(), 1);  // no second pop-in
  cloud.Release();
}

TEST_F(StormWorld, StrikingGlowBeforeEachExpectedBoltAndTheFlashSwell) {
  Cloud cloud(owner, reference);
  cloud.Show({0, 4}, 1);
  Ticks(cloud, 20);
  cloud.SetStriking(0.32f);
  // Striking glow at once (0.7) plus 0.2 of the charge, whatever the flicker adds.
  EXPECT_GE(cloud.InteriorGlow(), 0.9f - 1e-4f);
  cloud.OnBolt();
  cloud.Tick(0.02f);
  const float after = cloud.InteriorGlow();
  // Right after a bolt only the charge and an ambient flicker light it.
  EXPECT_LE(after, 0.2f + 0.5f + 1e-4f);
  // Over the last 0.18 s before the next expected bolt (0.32 s after this one) it rises back to 0.9.
  Ticks(cloud, 15);  // cycle 0.32
  EXPECT_GE(cloud.InteriorGlow(), 0.9f - 1e-4f);
  // The flash: the main mass swells by up to 12 % and the flash layer peaks, then decays in 0.16 s.
  cloud.Tick(0.02f);
  const float width = cloud.Mass()->Owner().LocalScale().x;
  cloud.Flash();
  EXPECT_FLOAT_EQ(cloud.FlashStrength(), 1);
  cloud.Tick(0.0001f);
  EXPECT_NEAR(cloud.Mass()->Owner().LocalScale().x / width, 1.12f, 0.025f);
  EXPECT_TRUE(cloud.FlashLayer()->Enabled());
  Ticks(cloud, 8);
  EXPECT_FLOAT_EQ(cloud.FlashStrength(), 0);
  EXPECT_FALSE(cloud.FlashLayer()->Enabled());
  // A cadence below 0.25 s is raised to it.
  cloud.SetStriking(0.1f);
  EXPECT_GE(cloud.InteriorGlow(), 0.7f);
  cloud.Release();
}

TEST_F(StormWorld, RainAndGroundFlashesAreRingsThatOutliveTheDismissalByTheirOwnRules) {
  Cloud cloud(owner, reference);
  cloud.Show({0, 4}, 1);
  cloud.SetStriking(0.32f);
  // 0.028 s per streak while striking: a long frame of 0.2 s emits all seven due.
  cloud.Tick(0.2f);
  EXPECT_EQ(cloud.StreakCursor(), 7);
  Ticks(cloud, 30, 0.028f);
  EXPECT_EQ(cloud.StreakCursor(), (7 + 30) % 24);
  EXPECT_LE(cloud.ActiveStreaks(), 24);
  for (int i = 0; i < 6; ++i) cloud.GroundFlash({float(i), 0});
  // The sixth flash took the first slot again.
  EXPECT_EQ(cloud.GroundCursor(), 1);
  ASSERT_TRUE(cloud.GroundAt(0));
  EXPECT_FLOAT_EQ(cloud.GroundAt(0)->Point.x, 5);
  EXPECT_EQ(cloud.ActiveGrounds(), 5);
  cloud.Dismiss();
  Ticks(cloud, 23);  // 0.46 s: the cloud is gone, its rain with it
  EXPECT_FALSE(cloud.Visible());
  EXPECT_FALSE(cloud.Mass()->Enabled());
  EXPECT_EQ(cloud.ActiveStreaks(), 0);
  // Ground flashes run their 0.38 s after the cloud vanished as well.
  cloud.GroundFlash({9, 0});
  Ticks(cloud, 10);
  EXPECT_EQ(cloud.ActiveGrounds(), 1);
  EXPECT_TRUE(cloud.GroundAt(1)->Pillar->Enabled());
  Ticks(cloud, 10);
  EXPECT_EQ(cloud.ActiveGrounds(), 0);
  cloud.Dismiss();  // hidden: nothing
  EXPECT_FALSE(cloud.Dismissing());
  cloud.Release();
}

TEST_F(StormWorld, CloudHideReleaseTwiceAndAShowAfterIt) {
  Cloud cloud(owner, reference);
  cloud.Hide();  // before anything was made: only the state
  cloud.Show({0, 4}, 1);
  cloud.SetStriking(0.32f);
  cloud.GroundFlash({0, 0});
  Ticks(cloud, 5);
  cloud.Hide();
  EXPECT_FALSE(cloud.Visible());
  EXPECT_FALSE(cloud.Striking());
  EXPECT_EQ(cloud.ActiveStreaks() + cloud.ActiveGrounds(), 0);
  EXPECT_FALSE(cloud.Mass()->Enabled());
  cloud.Release();
  cloud.Release();
  EXPECT_FALSE(cloud.Prepared());
  engine.RunFrame(0.02);  // the released objects go
  cloud.Show({0, 4}, 1);
  cloud.Tick(0.02f);
  ASSERT_TRUE(cloud.Mass());
  EXPECT_TRUE(cloud.Mass()->Enabled());
  cloud.Release();
}

TEST_F(StormWorld, StaffPopsOutOvershootsAndSettlesAtTheTip) {
  Staff staff(owner, reference);
  const Vec2 hand{2, 1};
  // The first show: the tip only 0.56 x 0.02 from the hand; the direction becomes the given axis.
  const Vec2 tip = staff.Show(hand, {0, 3}, 0);
  EXPECT_NEAR(Vec2::Distance(tip, hand), 0.0112f, 1e-5f);
  EXPECT_NEAR(staff.Direction().y, 1, 1e-6f);
  float farthest = 0;
  for (int i = 0; i < 7; ++i) {
    staff.Show(hand, {1, 0}, 0);
    staff.Tick(0.02f);
    farthest = std::max(farthest, Vec2::Distance(staff.Tip(), hand));
  }
  EXPECT_GT(farthest, 0.56f * 1.08f);
  EXPECT_NEAR(Vec2::Distance(staff.Tip(), hand), 0.56f, 1e-4f);
  EXPECT_NEAR(staff.Tip().x, 2.56f, 1e-4f);
  // A tiny axis keeps the direction.
  staff.Show(hand, {0, 0.001f}, 0);
  EXPECT_NEAR(staff.Direction().x, 1, 1e-6f);
  // Drawn two orders above the owner's group, on its layer.
  EXPECT_EQ(staff.Sorting()->SortingOrder(), 42);
  EXPECT_EQ(staff.Sorting()->SortingLayer(), 3);
  EXPECT_TRUE(staff.RodRenderer()->Enabled());
  staff.Release();
}

TEST_F(StormWorld, StaffShrinksAwayAShowBringsItBackAndClearHidesAtOnce) {
  Staff staff(owner, reference);
  staff.Hide();  // nothing made: only hidden
  EXPECT_FALSE(staff.Visible());
  staff.Show({0, 0}, {0, 1}, 1);
  Ticks(staff, 10);
  staff.Hide();
  Ticks(staff, 3);
  EXPECT_TRUE(staff.Shrinking());
  EXPECT_NEAR(staff.AppearScale(), 0.06f / 0.12f, 1e-4f);
  // A show during the shrink: full size at once, no new pop-in.
  staff.Show({0, 0}, {0, 1}, 1);
  EXPECT_FLOAT_EQ(staff.AppearScale(), 1);
  staff.Hide();
  Ticks(staff, 7);
  EXPECT_FALSE(staff.Visible());
  EXPECT_FALSE(staff.RodRenderer()->Enabled());
  EXPECT_FALSE(staff.Halo()->Enabled());
  staff.Show({0, 0}, {0, 1}, 1);
  Ticks(staff, 3);
  staff.Clear();
  EXPECT_FALSE(staff.Visible());
  EXPECT_FALSE(staff.Sparkle()->Enabled());
  staff.Release();
  staff.Release();
  EXPECT_FALSE(staff.Prepared());
}

TEST_F(StormWorld, StaffTipLightGrowsThreefoldWithTheCharge) {
  // At a clock where sin(47 t) = 0 the pulse is 1: the halo is 2.9 e across, e from 0.14 to 0.42.
  Staff weak(owner, reference), strong(owner, reference);
  weak.Show({0, 0}, {0, 1}, 0);
  strong.Show({0, 0}, {0, 1}, 1);
  const float t = engine::kPi / 47;
  weak.Tick(t);
  strong.Tick(t);
  EXPECT_NEAR(weak.Halo()->Owner().LocalScale().x, 2.9f * 0.14f, 2e-3f);
  EXPECT_NEAR(strong.Halo()->Owner().LocalScale().x, 2.9f * 0.42f, 4e-3f);
  EXPECT_NEAR(strong.Sparkle()->Owner().LocalScale().y, 0.5f * 0.42f, 2e-3f);
  EXPECT_GT(strong.Charge()->GetColor().a, weak.Charge()->GetColor().a * 2);
  weak.Release();
  strong.Release();
}

}  // namespace

TEST_F(StormWorld, CloudAndStaffDrawOneGlowTextureThatOutlivesEitherRelease) {
  Cloud cloud(owner, reference);
  Staff staff(owner, reference);
  cloud.Show({0, 5}, 1);
  staff.Show({0, 1}, {0, 1}, 1);
  cloud.Tick(0.02f);
  staff.Tick(0.02f);
  ASSERT_TRUE(cloud.InteriorLayer()->GetSprite() && staff.Halo()->GetSprite());
  const std::shared_ptr<engine::Texture> glow = cloud.InteriorLayer()->GetSprite()->GetTexture();
  ASSERT_TRUE(glow);
  EXPECT_EQ(staff.Halo()->GetSprite()->GetTexture(), glow);
  // The cloud going first leaves the staff's glow painted.
  cloud.Release();
  EXPECT_FALSE(glow->IsDestroyed());
  EXPECT_EQ(glow->Pixels().size(), static_cast<size_t>(S * S));
  staff.Tick(0.02f);
  EXPECT_TRUE(staff.Halo()->Enabled());
  staff.Release();
}
