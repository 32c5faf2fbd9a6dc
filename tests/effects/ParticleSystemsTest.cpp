// Blast and impact particles, sprayer jets and rocket and plasma effects.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "FakeGun.h"
#include "effects/VeduvezBlastVisuals.h"
#include "effects/VeduvezImpactVisuals.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using effects_test::EffectsFixture;
using effects_test::FakeGun;
using BK = VeduvezBlastVisuals::Kind;

using ParticleTest = EffectsFixture;

// Three centres show what the particle count depends on. The one at y = 0 adds 14 dust particles
// to the 65, while y = 5 with radius 6 adds none, so the centre's height decides and not whether
// the circle reaches down to y = 0.
TEST_F(ParticleTest, BlastBurstScaleDustAndDelays) {
  fx->PreparePressureBurst();
  VeduvezBlastVisuals& blast = *fx->BlastVisuals();
  struct Case {
    Vec2 centre;
    float radius;
    int count;     // 65 emissions, 79 with the ground dust
    float ring;    // ring size: twice the radius
  };
  for (const Case& c : {Case{{0, 0}, 6, 79, 12}, Case{{0, 5}, 6, 65, 12}, Case{{0, 20}, 40, 65, 80}}) {
    // Clears the burst of the previous case; otherwise the second case would count 79 + 65 active
    // particles.
    blast.ReleaseResources();
    blast.Burst(c.centre, c.radius);
    EXPECT_EQ(blast.ActiveCount(), c.count);
    const VeduvezBlastVisuals::Particle* ring = nullptr;
    for (int i = 0; i < VeduvezBlastVisuals::Limit; ++i)
      if (auto* p = blast.At(i); p && p->Active && p->Type == BK::Ring) ring = p;
    ASSERT_TRUE(ring);
    EXPECT_FLOAT_EQ(ring->Size.x, c.ring);
  }
  // At y = 0 the dust has alpha 0.52; smoke waits for its delay and stays hidden.
  blast.ReleaseResources();
  blast.Burst({0, 0}, 6);
  for (int i = 0; i < VeduvezBlastVisuals::Limit; ++i) {
    auto* p = blast.At(i);
    if (p && p->Active) {
      if (p->Type == BK::Dust) {
        EXPECT_FLOAT_EQ(p->Tint.a, 0.52f);
      }
      if (p->Type == BK::Smoke) {
        // A delay is kept as a negative age, so a particle that is not yet due is active and
        // counted but not drawn.
        EXPECT_LT(p->Age, 0);
        EXPECT_FALSE(p->Renderer->Enabled());
      }
    }
  }
  blast.Burst({0, 0}, -1);  // a bad radius changes nothing, not even the burst counter
  // Four valid bursts have run by now, yet the counter reads 1, because ReleaseResources sets it
  // back and the rejected burst adds nothing.
  EXPECT_EQ(blast.Sequence(), 1u);
}

TEST_F(ParticleTest, FullBlastSystemKeepsItsHigherPriorities) {
  fx->PreparePressureBurst();
  VeduvezBlastVisuals& blast = *fx->BlastVisuals();
  // Fills all 512 slots, so the next emission finds none free. The loops below can then read At(i)
  // without a null check.
  for (int i = 0; i < 512; ++i) blast.Emit(BK::Smoke, {0, 5}, {}, {1, 1}, Color::White(), 10, 0, 0, 0);
  blast.Emit(BK::Ember, {0, 5}, {}, {1, 1}, Color::White(), 1, 0, 0, 0);  // replaces the oldest smoke
  int embers = 0;
  for (int i = 0; i < 512; ++i) embers += blast.At(i)->Type == BK::Ember;
  EXPECT_EQ(embers, 1);
  // A second full round, of a higher-ranking kind, takes over the smoke and the one ember alike.
  for (int i = 0; i < 512; ++i) blast.Emit(BK::CloudSmoke, {0, 5}, {}, {1, 1}, Color::White(), 10, 0, 0, 0);
  // A dropped emission must leave both the cursor and the slots as they were, so both are checked.
  const int cursor = blast.Cursor();
  blast.Emit(BK::Fire, {0, 5}, {}, {1, 1}, Color::White(), 1, 0, 0, 0);
  EXPECT_EQ(blast.Cursor(), cursor);  // dropped: the nuclear cloud outranks fire
  for (int i = 0; i < 512; ++i) EXPECT_EQ(blast.At(i)->Type, BK::CloudSmoke);
}

TEST_F(ParticleTest, ImpactBurstScaleDelaysAndRidingGlow) {
  engine::SceneObject* crate = engine::SceneObject::Create("Crate");
  crate->SetPosition(Vec2(0, 4));
  auto* body = crate->AddComponent<engine::RigidBody>();
  auto* box = crate->AddComponent<engine::BoxCollider>();
  box->SetSize({1, 1});
  // This is ten times the cap on carried velocity, yet the glow has to keep up with the crate's
  // full speed.
  body->SetVelocity({20, 0});
  struct Case {
    float damage, scale;
  };
  for (const Case& c : {Case{10, 0.75f}, Case{40, 1.0f}, Case{90, 1.25f}}) {
    VeduvezHit hit;
    hit.Collider.Reset(box);
    // The crate is one unit wide around x = 0, so this point lies on its left face.
    hit.Point = {-0.5f, 4};
    hit.Normal = {1, 0};  // facing away from the shooter: drawn reversed
    fx->ShowSurfaceImpact(hit, {1, 0}, c.damage);
    // The cursor names the next of 32 slots, so the impact just shown is one behind it. Adding 31
    // instead of subtracting 1 keeps the index from going negative: cursor 1 gives slot 0, cursor
    // 0 gives slot 31.
    const auto* contact = fx->ImpactVisuals()->At((fx->ImpactVisuals()->Cursor() + 31) % 32);
    EXPECT_NEAR(contact->Particles[0].Size.x, 0.68f * c.scale, 1e-5f);
    EXPECT_EQ(contact->Normal, Vec2(-1, 0));
    // Soot shows 0.018, 0.053, 0.088 s after the hit; vapour 0.035 later; carried velocity capped at 2.
    EXPECT_NEAR(contact->Particles[2].Delay, 0.018f, 1e-6f);
    EXPECT_NEAR(contact->Particles[4].Delay, 0.088f, 1e-6f);
    EXPECT_NEAR(contact->Particles[7].Delay, 0.123f, 1e-6f);
  }
  Frames(3);
  // The three impacts took slots 0, 1 and 2, so this is the last one, with damage 90.
  const auto* contact = fx->ImpactVisuals()->At(2);
  const Vec2 glow = contact->Particles[0].Position;
  // From the crate's centre, 0.5 leads to the struck face and 0.055 stands off it. After three
  // frames, 0.05 s, the last term is 0.025 * 0.05 / 0.19, about 0.007.
  EXPECT_NEAR(glow.x, crate->Position().x - 0.5f - 0.055f - 0.025f * (3 / 60.0f) / 0.19f, 0.02f);  // rides the crate
  EXPECT_GT(fx->ImpactVisuals()->ActiveCount(), 0);
  VeduvezHit none;
  fx->ShowSurfaceImpact(none, {1, 0}, 50);  // no collider: nothing
  EXPECT_EQ(fx->ImpactVisuals()->Cursor(), 3);
}

TEST_F(ParticleTest, ImpactParticlesShowOnlyThroughTheirOwnLives) {
  // Each particle of a burst is shown from its delay until its life ends and hidden before and after,
  // frame by frame, whatever its neighbours do (the glow ends first, the soot last).
  engine::SceneObject* wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(0, 4));
  auto* box = wall->AddComponent<engine::BoxCollider>();
  box->SetSize({1, 1});
  VeduvezHit hit;
  hit.Collider.Reset(box);
  hit.Point = {-0.5f, 4};
  hit.Normal = {-1, 0};
  fx->ShowSurfaceImpact(hit, {1, 0}, 50);
  const auto* contact = fx->ImpactVisuals()->At((fx->ImpactVisuals()->Cursor() + 31) % 32);
  int shown = 0, hidden = 0;
  for (int frame = 1; frame <= 80; ++frame) {
    Frames(1);
    for (size_t j = 0; j < contact->Particles.size(); ++j) {
      const auto& p = contact->Particles[j];
      // Time on the particle's own clock. With a delay of 0.088, a contact aged 0.083 gives -0.005
      // and the particle is hidden; at 0.1 it gives 0.012 and the particle is showing if its life
      // is longer than that.
      const float local = contact->Age - p.Delay;
      const bool showing = contact->Active && local >= 0 && local < p.Life;
      EXPECT_EQ(p.Renderer->Enabled(), showing) << "frame " << frame << ", particle " << j;
      (showing ? shown : hidden) += 1;
    }
  }
  // Both counters must have moved, or the comparison above would also pass for a burst that never
  // showed or never hid anything.
  EXPECT_GT(shown, 0);
  EXPECT_GT(hidden, 0);
}

TEST_F(ParticleTest, SprayerJetCounts) {
  auto* gun = engine::SceneObject::Create("Gun")->AddComponent<FakeGun>();
  struct Case {
    VeduvezRoundKind kind;
    float length;
    int kindShown, count;
  };
  const Case cases[] = {{VeduvezRoundKind::Flame, 0.5f, 11, 2}, {VeduvezRoundKind::Flame, 2, 11, 3},
                        {VeduvezRoundKind::Flame, 10, 11, 7},   {VeduvezRoundKind::Foam, 10, 10, 7},
                        {VeduvezRoundKind::Water, 10, 12, 16},  {VeduvezRoundKind::Water, 0.005f, 12, 0}};
  for (const Case& c : cases) {
    // Several rows share a kind, so effects left from the previous row would be counted again.
    fx->ReleaseResources();
    gun->kind = c.kind;
    // The jet starts at x = 0 and runs level, so the end point's x is its length.
    fx->ShowSpray(*gun, {0, 8}, VeduvezHit::Empty({c.length, 8}));
    EXPECT_EQ(LiveOfKind(c.kindShown), c.count) << int(c.kind) << " " << c.length;
  }
}

TEST_F(ParticleTest, FlamePuffMeetingAWallLiesFlatAgainstIt) {
  engine::SceneObject* wall = engine::SceneObject::Create("Wall");
  wall->SetPosition(Vec2(3, 5));
  wall->AddComponent<engine::BoxCollider>()->SetSize({1, 10});
  auto* gun = engine::SceneObject::Create("Gun")->AddComponent<FakeGun>();
  gun->kind = VeduvezRoundKind::Flame;
  // The wall's near face is at x = 2.5 and the spray's end point is 0.3 short of it, so a puff
  // meets the wall through its own later motion.
  fx->ShowSprayPuffs(*gun, {0, 5}, VeduvezHit::Empty({2.2f, 5}));
  Frames(30);
  bool flat = false;
  for (int i = 256; i < 384; ++i)
    if (auto* e = fx->SlotEffect(i); e && e->Live() && e->Kind == 11) {
      EXPECT_LT(e->Object()->Position().x, 2.5f);  // never inside the wall
      // A normal other than zero marks a puff that has met the wall; puffs still in flight skip
      // the checks on shape.
      if (e->SurfaceNormal.SqrLength() > 0) {
        flat = true;
        EXPECT_NEAR(e->SurfaceNormal.x, -1, 1e-4f);
        const Vec2 scale = e->Object()->LocalScale();
        EXPECT_GT(scale.x, scale.y);  // 1.4 x 0.6 against the surface
      }
    }
  EXPECT_TRUE(flat);
}

TEST_F(ParticleTest, RocketTrailPuffCountsAndPlasmaRingRadius) {
  struct Case {
    float length;
    int puffs;
  };
  for (const Case& c : {Case{3, 11}, Case{4, 12}, Case{0.1f, 1}}) {
    fx->ReleaseResources();
    fx->ShowRocketTrail({0, 8}, {c.length, 8});
    EXPECT_EQ(LiveOfKind(13), c.puffs);
    EXPECT_EQ(LiveOfKind(14), 1);
  }
  fx->ReleaseResources();
  fx->ShowPlasmaBurst({0, 8}, 1);
  EXPECT_EQ(LiveOfKind(15), 2);
  EXPECT_EQ(LiveOfKind(16), 2);
  EXPECT_EQ(LiveOfKind(18), 16);
  for (int i = 256; i < 384; ++i) {
    auto* e = fx->SlotEffect(i);
    // The wide ring's bright circle has radius 1 at full size.
    if (e && e->Live() && e->Kind == 16 && e->InitialTint.a > 0.8f) {
      // The bright circle spans 0.83 of the sprite's width, so a radius of 1 needs a sprite about
      // 2.41 wide: 2.41 * 0.83 / 2 = 1.
      EXPECT_NEAR(e->InitialSize.x * 0.83f / 2, 1, 1e-5f);
    }
  }
}
