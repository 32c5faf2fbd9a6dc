// The reinforced palm's effects: the eight painted sprites by exact pixels and
// reviewed hashes, the arm art by charge (nothing at 0, hooves from 0.01,
// ribbons from 0.05), the gathering rings only while charging and turning
// their two ways, the person and object impact bursts, the take-off dust
// drifting to negative x, the rings of motes and after-images reusing their
// oldest entry, and Release twice.
#include <cmath>
#include <limits>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezPlimmetVisuals.h"
#include "body/VeduvezCharacterLayout.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ContentPacks.h"
#include "support/Golden.h"
#include "support/PixelPng.h"
#include "world/VeduvezObjectCatalog.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezPlimmetVisuals;
using Art = V::Art;

engine::Color32 At(const std::vector<engine::Color32>& px, int x, int y) {
  return px[static_cast<size_t>(y * V::Side + x)];
}

TEST(PlimmetArt, SpritesByTheirFormulas) {
  std::map<std::string, uint64_t> hashes;
  const std::string out = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/";
  for (int a = 0; a < V::ArtCount; ++a) {
    const auto px = V::Paint(static_cast<Art>(a));
    ASSERT_EQ(px.size(), static_cast<size_t>(V::Side * V::Side));
    const std::string name = std::string("plimmet_") + V::Name(static_cast<Art>(a));
    hashes[name] = testsupport::PixelHash(px);
    testsupport::WritePixelsPng(out + name + ".png", OnDark(px), V::Side, V::Side, 3);
  }
  const auto arm = V::Paint(Art::Arm), hoof = V::Paint(Art::Hoof), glow = V::Paint(Art::Glow), ring = V::Paint(Art::Ring),
             flower = V::Paint(Art::Flower), petal = V::Paint(Art::Petal), spark = V::Paint(Art::Spark),
             flash = V::Paint(Art::Flash);
  // The arm: a dark rim outside d = 0.85, nothing beyond 0.98.
  EXPECT_EQ(At(arm, 86, 48), engine::Color32(89, 51, 43, 255));
  EXPECT_EQ(At(arm, 0, 0).a, 0);
  EXPECT_GT(At(arm, 47, 48).r, At(arm, 60, 48).r);  // the light band
  // The hoof: the dark cleft up the middle, the lower part, the pale top.
  EXPECT_EQ(At(hoof, 48, 48), engine::Color32(56, 36, 51, 255));
  EXPECT_EQ(At(hoof, 30, 15), engine::Color32(97, 64, 71, 255));
  EXPECT_EQ(At(hoof, 48, 75), engine::Color32(237, 189, 133, 255));
  EXPECT_EQ(At(hoof, 1, 1).a, 0);
  EXPECT_GE(At(glow, 48, 48).a, 250);
  EXPECT_EQ(At(glow, 0, 48).a, 0);
  EXPECT_GE(At(ring, 86, 48).a, 250);  // ρ = 0.8
  EXPECT_EQ(At(ring, 48, 48).a, 0);
  EXPECT_GE(At(flower, 88, 48).a, 250);  // a petal's bright tip at ρ = 0.84
  EXPECT_NEAR(At(flower, 48, 48).a, 71, 1);  // the soft fill
  EXPECT_EQ(At(petal, 48, 90).a, 0);  // the notch
  EXPECT_EQ(At(petal, 48, 44).a, 255);
  EXPECT_EQ(At(petal, 48, 2).a, 0);
  EXPECT_EQ(At(spark, 48, 48).a, 255);
  EXPECT_EQ(At(spark, 48, 85).a, 0);
  EXPECT_EQ(At(spark, 2, 48).a, 0);
  EXPECT_EQ(At(flash, 71, 48).a, 255);  // along an arm of the star
  EXPECT_EQ(At(flash, 65, 65).a, 0);    // between two arms
  EXPECT_EQ(At(flash, 48, 48).a, 255);
  testsupport::ExpectGolden("attacks/plimmet.txt", hashes);
}

struct PlimmetFx : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"pirate_crew"});
    person = Stand(0, "pirate_plimmet");
    ASSERT_TRUE(person);
    Frames(5);
    fx = std::make_unique<V>(person, VeduvezObjectCatalog::CharacterLayout(person->DefinitionIndex));
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
};

TEST_F(PlimmetFx, TheArmArtFollowsTheCharge) {
  struct Case {
    float charge;
    bool arms, hooves, ribbons;
  };
  for (const Case& c : {Case{0, false, false, false}, Case{0.008f, true, false, false}, Case{0.03f, true, true, false},
                        Case{0.5f, true, true, true}}) {
    fx->Show(c.charge, {1, 0}, true, false);
    EXPECT_EQ(fx->ArmRenderer(0)->Enabled(), c.arms) << c.charge;
    EXPECT_EQ(fx->ArmRenderer(3)->Enabled(), c.arms) << c.charge;
    EXPECT_EQ(fx->HaloRenderer(1)->Enabled(), c.arms) << c.charge;
    EXPECT_EQ(fx->HoofRenderer(0)->Enabled(), c.hooves) << c.charge;
    EXPECT_EQ(fx->Ribbon(1)->Enabled(), c.ribbons) << c.charge;
  }
  // A bad charge or axis hides the arm art instead.
  fx->Show(std::numeric_limits<float>::quiet_NaN(), {1, 0}, true, false);
  EXPECT_FALSE(fx->Showing());
  EXPECT_FALSE(fx->ArmRenderer(0)->Enabled());
}

TEST_F(PlimmetFx, TheGatheringRingsShowOnlyWhileChargingAndTurnTheirTwoWays) {
  fx->Show(0.5f, {1, 0}, true, false);
  fx->Tick(0.1f);
  fx->Show(0.5f, {1, 0}, true, false);
  ASSERT_TRUE(fx->GatherRing(0)->Enabled());
  EXPECT_NEAR(fx->GatherRing(0)->Owner().Rotation(), 100 * 0.1f, 0.01f);
  EXPECT_NEAR(fx->GatherRing(1)->Owner().Rotation(), -110 * 0.1f, 0.01f);
  EXPECT_NEAR(fx->GatherRing(0)->Owner().LocalScale().x, 1.2f, 1e-4f);  // 1.7 − charge across
  fx->Show(0.5f, {1, 0}, false, true);
  EXPECT_FALSE(fx->GatherRing(0)->Enabled());
  EXPECT_FALSE(fx->GatherRing(1)->Enabled());
  EXPECT_TRUE(fx->Ribbon(0)->Enabled());  // trailing now
  fx->Hide();
  EXPECT_FALSE(fx->Ribbon(0)->Enabled());
  EXPECT_FALSE(fx->HoofRenderer(1)->Enabled());
}

TEST_F(PlimmetFx, APersonImpactBlossomsAndAnObjectImpactOnlySparks) {
  struct Case {
    bool person;
    int motes;
    float ringGrowth;
  };
  for (const Case& c : {Case{true, 34, 3.1f}, Case{false, 16, 1.3f}}) {
    fx->Clear();
    fx->Impact({1, 3}, {1, 0}, c.person);
    EXPECT_EQ(fx->ActiveMotes(), c.motes);
    EXPECT_EQ(fx->Flower()->Enabled(), c.person);
    EXPECT_EQ(fx->Imprint()->Enabled(), c.person);
    // In the person spray motes 0, 3, 6 … are sparks and the rest petals; 0, 4, 8 … are pale.
    int sparks = 0, pale = 0;
    for (int k = 0; k < c.motes; ++k) {
      const V::Mote* m = fx->FindMote((fx->MoteCursor() - c.motes + k + V::MoteCount) % V::MoteCount);
      ASSERT_NE(m, nullptr);
      const bool spark = m->Renderer->GetSprite()->Name().find("Spark") != std::string::npos;
      sparks += spark ? 1 : 0;
      EXPECT_EQ(spark, !c.person || k % 3 == 0) << k;
      pale += m->Tint.g > 0.8f ? 1 : 0;
      EXPECT_EQ(m->Tint.g > 0.8f, k % 4 == 0) << k;
    }
    EXPECT_EQ(sparks, c.person ? 12 : 16);
    EXPECT_EQ(pale, (c.motes + 3) / 4);
    fx->Tick(0.3f);
    const float z = std::sqrt(0.3f / 0.55f) * c.ringGrowth + 0.5f;
    EXPECT_NEAR(fx->ShockRing()->Owner().LocalScale().x, z, 1e-3f);
    fx->Tick(0.3f);
    EXPECT_FALSE(fx->ImpactActive());
    EXPECT_FALSE(fx->ShockRing()->Enabled());
  }
  fx->Impact({std::numeric_limits<float>::quiet_NaN(), 0}, {1, 0}, true);
  EXPECT_FALSE(fx->ImpactActive());
}

TEST_F(PlimmetFx, TakeOffDustDriftsToNegativeXAndThePoolsReuseTheirOldest) {
  fx->Launch({0, 0}, {0, 1});
  ASSERT_EQ(fx->ActiveMotes(), 12);
  for (int k = 0; k < 12; ++k) EXPECT_LT(fx->FindMote(k)->Velocity.x, 0) << k;
  EXPECT_EQ(fx->ActiveGhosts(), 1);
  for (int i = 0; i < 3; ++i) fx->Launch({0, 0}, {0, 1});
  EXPECT_EQ(fx->ActiveGhosts(), 3);
  EXPECT_EQ(fx->GhostCursor(), 1);  // the fourth took the first slot again
  EXPECT_EQ(fx->ActiveMotes(), 48);
  fx->Launch({0, 0}, {0, 1});
  EXPECT_EQ(fx->ActiveMotes(), 60);
  fx->Launch({0, 0}, {0, 1});
  EXPECT_EQ(fx->ActiveMotes(), 64);  // the last eight took the oldest slots again
  EXPECT_EQ(fx->MoteCursor(), 8);
  fx->Tick(0.4f);
  EXPECT_EQ(fx->ActiveMotes(), 0);  // the dust lives 0.38 s
  EXPECT_EQ(fx->ActiveGhosts(), 0);  // an after-image 0.18 s
}

TEST_F(PlimmetFx, ReleaseTwiceIsHarmless) {
  V idle(nullptr, nullptr);
  idle.Hide();
  idle.Clear();
  idle.Tick(0.1f);
  idle.Release();
  EXPECT_FALSE(idle.Prepared());
  fx->Show(0.6f, {1, 0}, false, true);
  fx->Tick(0.1f);
  EXPECT_GT(fx->ActiveGhosts(), 0);
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Prepared());
  EXPECT_EQ(fx->ActiveMotes(), 0);
}

}  // namespace
}  // namespace attack_test
