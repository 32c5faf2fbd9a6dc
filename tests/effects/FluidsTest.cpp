// Body fluid: spray piece counts and kinds, the per-frame budgets, supply from
// the piece's blood and frost, leaks, drops landing and leaving wet patches,
// patch merging, runs and retirement.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "EffectsFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezOpenWound.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezPartHealth.h"
#include "common/VeduvezBody.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::Vec2;
using effects_test::EffectsFixture;

struct FluidTest : EffectsFixture {
  const Color juice{70 / 255.0f, 200 / 255.0f, 121 / 255.0f, 1};
  VeduvezBody* person = nullptr;
  VeduvezPart* Chest() {
    if (!person) person = world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {0, 2.6f});
    return (*person->Parts())[1].Get();
  }
  VeduvezPartHealth& ChestHealth() {
    Chest();
    return const_cast<VeduvezPartHealth&>(person->Vitals()->State(1));  // the test sets the blood left
  }
};

TEST_F(FluidTest, SprayPieceCountsFollowSupplyAndEnergy) {
  // Full supply (a piece of no character) and energy >= 76: 49 pieces, 2 crowns, 7 clouds, 40 drops.
  ASSERT_TRUE(fx->ShowInjurySpray(nullptr, false, {0, 3}, {1, 0}, 90, juice));
  EXPECT_EQ(LiveOfKind(VeduvezShooting::FluidCrownEffect), 2);
  EXPECT_EQ(LiveOfKind(VeduvezShooting::FluidCloudEffect), 7);
  EXPECT_EQ(LiveOfKind(VeduvezShooting::BloodDropEffect), 40);
  EXPECT_EQ(fx->FluidBudgets().Spent, 49);
  // Which drops mark: multiples of 6 or 4 that are not fifth pieces; fifth pieces are mist.
  int marks = 0, splashless = 0;
  for (int i = 128; i < 256; ++i)
    if (auto* e = fx->SlotEffect(i); e && e->Live()) {
      marks += e->LeavesMark;
      splashless += !e->CanSplash;
    }
  EXPECT_EQ(splashless, 8);  // 10, 15, ..., 45
  EXPECT_EQ(marks, 10);      // 12 16 18 24 28 32 36 42 44 48: multiples of 6 or 4, fifth pieces excluded
  Frames(1);
  // A quarter supply: 12 pieces, 2 crowns, 2 clouds, 8 drops.
  ChestHealth().Blood = ChestHealth().MaxBlood() * 0.0625f;
  EXPECT_NEAR(VeduvezShooting::FluidSupply(Chest()), 0.25f, 1e-5f);
  const int drops = LiveOfKind(VeduvezShooting::BloodDropEffect), clouds = LiveOfKind(VeduvezShooting::FluidCloudEffect);
  ASSERT_TRUE(fx->ShowInjurySpray(Chest(), false, {0, 3}, {1, 0}, 90, juice));
  EXPECT_EQ(fx->FluidBudgets().Spent, 12);
  EXPECT_EQ(LiveOfKind(VeduvezShooting::FluidCloudEffect) - clouds, 2);
  EXPECT_EQ(LiveOfKind(VeduvezShooting::BloodDropEffect) - drops, 8);
  // Frozen for 0.85 s or more: no fluid at all.
  ChestHealth().FrostRemaining = 0.9f;
  EXPECT_FALSE(fx->ShowInjurySpray(Chest(), false, {0, 3}, {1, 0}, 90, juice));
}

TEST_F(FluidTest, SprayAndLeakBudgetsPerRenderedFrame) {
  // 126 granted: the next spray gets exactly 2; 127 granted: the next gets nothing.
  for (float share : {0.9f, 29 / 31.0f}) {
    ASSERT_TRUE(fx->ShowInjurySpray(nullptr, false, {0, 3}, {1, 0}, 90, juice));
    ASSERT_TRUE(fx->ShowInjurySpray(nullptr, false, {0, 3}, {1, 0}, 90, juice));
    ChestHealth().Blood = ChestHealth().MaxBlood() * share * share;
    ASSERT_TRUE(fx->ShowInjurySpray(Chest(), false, {0, 3}, {1, 0}, 0.001f, juice));
    const int spent = fx->FluidBudgets().Spent;
    EXPECT_EQ(spent, share < 0.91f ? 126 : 127);
    EXPECT_EQ(fx->ShowInjurySpray(nullptr, false, {0, 3}, {1, 0}, 90, juice), spent == 126);
    EXPECT_EQ(fx->FluidBudgets().Spent, spent == 126 ? 128 : 127);
    Frames(1);
    ChestHealth().Blood = ChestHealth().MaxBlood();
  }
  // Leaks: 32 drops a frame, then refused.
  VeduvezOpenWound wound;
  wound.Severe = true;
  wound.OutflowAxis = {1, 0};
  int granted = 0;
  for (int i = 0; i < 40; ++i) granted += fx->ShowWoundLeak(Chest(), wound, 1.5f, juice);
  EXPECT_EQ(granted, 32);
  wound.Severe = false;
  Frames(1);
  EXPECT_FALSE(fx->ShowWoundLeak(Chest(), wound, 1.5f, juice));  // a closed wound does not leak
}

TEST_F(FluidTest, DropsLandOnTheGroundAndMarkIt) {
  fx->ShowBlood({2, 1}, 2.0f, juice, nullptr);
  for (int i = 0; i < 20; ++i) fx->ShowBlood({2 + 0.01f * i, 1}, 2.0f, juice, nullptr);  // every fifth drop marks
  Frames(90);
  EXPECT_EQ(LiveOfKind(VeduvezShooting::BloodDropEffect), 0);  // all landed (or splashed and ended)
  const int patches = LiveOfKind(VeduvezShooting::BloodMarkEffect);
  EXPECT_GE(patches, 1);
  EXPECT_LE(patches, 3);  // deposits on one spot merge
  auto* patch = fx->SlotEffect(0);
  ASSERT_TRUE(patch && patch->Live());
  EXPECT_EQ(patch->WetSurface.Get(), ground);
  EXPECT_FALSE(patch->WetRuns);
  EXPECT_NEAR(patch->Object()->Position().y, 0, 0.01f);  // the cut edge of its inner half on the ground line
  EXPECT_GT(patch->Renderer->GetColor().a, 0.5f);
}

namespace {
// The drawn corners of a patch's sprite in world space.
std::array<Vec2, 4> Corners(const VeduvezShooting::Effect& e) {
  const engine::SceneObject* o = e.Object();
  const engine::Rect b = e.Renderer->GetSprite()->Bounds();
  const Vec2 scale(o->LocalScale().x, o->LocalScale().y);
  std::array<Vec2, 4> out;
  const Vec2 local[4] = {{b.x, b.y}, {b.x + b.width, b.y}, {b.x, b.y + b.height}, {b.x + b.width, b.y + b.height}};
  for (int i = 0; i < 4; ++i)
    out[static_cast<size_t>(i)] = Vec2(o->Position().x, o->Position().y) + Vec2(local[i].x * scale.x, local[i].y * scale.y).Rotated(o->Rotation());
  return out;
}
}  // namespace

// Drawn as plain sprites, full patches stay within the surface they wet: no half of a
// ground stain above the ground line, no stain wider than a thin plank, no run standing
// out of a wall into the air.
TEST_F(FluidTest, PlainSpritePatchesStayWithinTheirSurface) {
  auto box = [](const char* name, Vec2 centre, Vec2 size) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->SetPosition(centre);
    auto* c = o->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    return c;
  };
  engine::BoxCollider* plank = box("Plank", {5, 1}, {0.5f, 0.3f});
  engine::BoxCollider* wall = box("Wall", {-3, 1.5f}, {0.4f, 3});
  struct Case {
    engine::Collider* surface;
    Vec2 point, normal;
    engine::Rect inside;  // the surface's box
    bool run;
  };
  const Case cases[] = {{ground, {0, 0}, {0, 1}, {-70, -4, 140, 4}, false},
                        {plank, {5, 1.15f}, {0, 1}, {4.75f, 0.85f, 0.5f, 0.3f}, false},
                        {wall, {-2.8f, 1.5f}, {1, 0}, {-3.2f, 0, 0.4f, 3}, true}};
  for (const Case& c : cases) {
    fx->ReleaseResources();
    Frames(1);
    fx->DepositWetPatch(c.surface, c.point, c.normal, juice, 5.5f);
    Frames(90);  // grown to its full size
    VeduvezShooting::Effect* patch = fx->SlotEffect(0);
    ASSERT_TRUE(patch && patch->Live()) << c.surface->Owner().Name();
    EXPECT_EQ(patch->WetRuns, c.run);
    EXPECT_TRUE(patch->WetCropped);
    const float slack = 0.035f;  // half a probe step
    for (const Vec2 q : Corners(*patch)) {
      EXPECT_GE(q.x, c.inside.x - slack) << c.surface->Owner().Name();
      EXPECT_LE(q.x, c.inside.x + c.inside.width + slack) << c.surface->Owner().Name();
      EXPECT_GE(q.y, c.inside.y - slack) << c.surface->Owner().Name();
      EXPECT_LE(q.y, c.inside.y + c.inside.height + 1e-3f) << c.surface->Owner().Name();
    }
  }
}

TEST_F(FluidTest, PatchesMergeRunOnSteepSurfacesAndRetireWhenFull) {
  struct Case {
    Vec2 normal;
    bool run;
  };
  // |n.x| 0.52 is a stain, 0.53 a run.
  for (const Case& c : {Case{{0.52f, std::sqrt(1 - 0.52f * 0.52f)}, false}, Case{{0.53f, std::sqrt(1 - 0.53f * 0.53f)}, true}}) {
    fx->ReleaseResources();
    fx->DepositWetPatch(ground, {0, 0}, c.normal, juice, 1);
    ASSERT_NE(fx->SlotEffect(0), nullptr);
    EXPECT_EQ(fx->SlotEffect(0)->WetRuns, c.run);
  }
  fx->ReleaseResources();
  Frames(1);
  fx->DepositWetPatch(ground, {0, 0}, {0, 1}, juice, 5.5f);
  VeduvezShooting::Effect* first = fx->SlotEffect(0);
  first->InitialSize.x = 1.0f;  // limit 0.46: a deposit 0.5 away makes a new patch
  fx->DepositWetPatch(ground, {0.5f, 0}, {0, 1}, Color(1, 0, 0, 1), 0.55f);
  EXPECT_TRUE(fx->SlotEffect(1) && fx->SlotEffect(1)->Live());
  fx->SlotEffect(1)->Renderer->OwnerPtr()->SetActive(false);
  first->InitialSize.x = 1.2f;  // limit 0.52: it merges, the load stays at 5.5, the colour moves a tenth
  fx->DepositWetPatch(ground, {0.5f, 0}, {0, 1}, Color(1, 0, 0, 1), 0.55f);
  EXPECT_FLOAT_EQ(first->WetLoad, 5.5f);
  EXPECT_NEAR(first->InitialTint.r, juice.r + (1 - juice.r) * 0.1f, 1e-5f);
  // 48 live patches: the 49th deposit is dropped and the idlest patch starts to retire.
  for (int f = 0; f < 3; ++f) {
    Frames(1);
    for (int i = 0; i < 20; ++i) fx->DepositWetPatch(ground, {-50.0f + 1.5f * (20 * f + i), 0}, {0, 1}, juice, 1);
  }
  int retiring = 0;
  for (int i = 0; i < 48; ++i) retiring += fx->SlotEffect(i)->WetRetiring;
  EXPECT_EQ(retiring, 1);
  Frames(60);  // 0.85 s later its slot is free again
  EXPECT_LT(LiveOfKind(VeduvezShooting::BloodMarkEffect), 48);
}

TEST_F(FluidTest, FluidArtIsPaintedOnceAndReleasedTwice) {
  // Painted when the effects were installed, before any blood.
  ASSERT_NE(fx->FluidBead(), nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(fx->FluidClouds()[i], nullptr) << i;
    EXPECT_NE(fx->FluidStains()[i], nullptr) << i;
    EXPECT_NE(fx->FluidRunoffs()[i], nullptr) << i;
  }
  EXPECT_NE(fx->FluidSplash(), nullptr);
  const auto bead = fx->FluidBead();
  const auto stains = fx->FluidStains();
  fx->PrepareFluidArt();
  EXPECT_EQ(fx->FluidBead(), bead);
  for (size_t i = 0; i < stains.size(); ++i) {
    ASSERT_NE(stains[i], nullptr) << i;
    EXPECT_EQ(fx->FluidStains()[i], stains[i]) << "stain " << i << " painted again";
  }
  EXPECT_EQ(fx->FluidMaterialCount(), 0u);  // no liquid shader on this renderer
  EXPECT_EQ(bead->GeometryTriangles().size(), 96u);
  // The bead: opaque inside 0.82 x 0.86 of its half-width, clear from 0.86 on, brightest up-left.
  const auto& px = bead->GetTexture()->Pixels();
  EXPECT_EQ(px[20 * 40 + 20].a, 255);
  EXPECT_EQ(px[0].a, 0);
  EXPECT_EQ(px[20 * 40 + 38].a, 0);
  EXPECT_GT(px[25 * 40 + 16].r, px[14 * 40 + 24].r);
  fx->ReleaseFluidArt();
  fx->ReleaseFluidArt();
  EXPECT_EQ(fx->FluidBead(), nullptr);
  EXPECT_EQ(fx->FluidClouds()[0], nullptr);
}

TEST_F(FluidTest, ASprayWithNothingToDrawItIsNotReportedAsShown) {
  fx->ReleaseFluidArt();
  fx->FailFluidArtForTesting(true);
  Frames(1);
  EXPECT_FALSE(fx->ShowInjurySpray(nullptr, false, {0, 1}, {1, 0}, 40, engine::Color(0.7f, 0.05f, 0.05f, 1)));
  EXPECT_EQ(fx->FluidBudgets().Spent, 0);  // the frame's allowance is not used up either
  fx->FailFluidArtForTesting(false);
  EXPECT_TRUE(fx->ShowInjurySpray(nullptr, false, {0, 1}, {1, 0}, 40, engine::Color(0.7f, 0.05f, 0.05f, 1)));
  EXPECT_GT(fx->FluidBudgets().Spent, 0);
}

// A drop's surface is the nearest hit of its step's ray, triggers and the body it left passed
// through: worked out here from the ray's whole list, over a table of drops.
TEST_F(FluidTest, DropRaysFindTheNearestSurfaceTheirSourceAside) {
  Chest();
  engine::SceneObject* slope = engine::SceneObject::Create("Slope");
  slope->SetPosition(Vec2(12, 1));
  slope->SetRotation(30);
  auto* slopeBox = slope->AddComponent<engine::BoxCollider>();
  slopeBox->SetSize({4, 0.4f});
  engine::SceneObject* mist = engine::SceneObject::Create("Mist");
  mist->SetPosition(Vec2(-8, 1));
  auto* mistBox = mist->AddComponent<engine::BoxCollider>();
  mistBox->SetSize({2, 2});
  mistBox->SetTrigger(true);
  Frames(2);
  const Vec2 chest = Chest()->OwnerPtr()->Position().xy();

  // The ray's whole list, the first that is no trigger and not of the source.
  auto reference = [&](Vec2 start, Vec2 travel, const VeduvezBody* ignored, engine::RaycastHit& out) {
    std::vector<engine::RaycastHit> hits(32);
    const int n = engine::Physics::Raycast(start, travel.Normalized(), travel.Length(), engine::QueryFilter::All(), hits);
    for (int i = 0; i < n; ++i) {
      engine::Collider* c = hits[size_t(i)].collider;
      if (c->IsTrigger()) continue;
      const VeduvezPart* part = c->Owner().GetComponentInParent<VeduvezPart>(true);
      if (ignored && ((part && part->Owner.Get() == ignored) || c->Owner().IsChildOf(ignored->OwnerPtr()))) continue;
      out = hits[size_t(i)];
      return true;
    }
    return false;
  };
  struct Drop {
    const char* name;
    Vec2 start, travel;
    bool fromPerson, hits;
    engine::Collider* lands;  // null with a hit: a piece of the person
  };
  const Drop drops[] = {
      {"onto the floor", {20, 0.1f}, {0.05f, -0.3f}, false, true, ground},
      {"short of the floor", {20, 0.5f}, {0, -0.3f}, false, false, nullptr},
      {"onto the slope", {12, 2.5f}, {0.1f, -2.5f}, false, true, slopeBox},
      {"up into the slope from below", {12.5f, 0.3f}, {0, 1.5f}, false, true, slopeBox},
      {"through the mist onto the floor", {-8, 1.5f}, {0, -1.8f}, false, true, ground},
      {"in the mist, missing", {-8, 1.5f}, {0.2f, 0}, false, false, nullptr},
      {"onto the person from above", chest + Vec2(0, 4), {0, -4.2f}, false, true, nullptr},
      {"from inside the person, not its source", chest, {0.1f, -0.2f}, false, true, nullptr},
      {"from inside its source, through to the floor", chest, {0, -chest.y - 0.2f}, true, true, ground},
      {"from inside its source, short of everything", chest, {0.05f, -0.1f}, true, false, nullptr},
      {"high in the air", {30, 20}, {0.3f, -0.3f}, false, false, nullptr},
  };
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.name);
    const VeduvezBody* ignored = d.fromPerson ? person : nullptr;
    engine::RaycastHit want, got;
    const bool expected = reference(d.start, d.travel, ignored, want);
    ASSERT_EQ(expected, d.hits);
    ASSERT_EQ(fx->TraceLiquidSurface(d.start, d.travel, ignored, got), expected);
    if (!expected) continue;
    EXPECT_EQ(got.collider, want.collider);
    EXPECT_EQ(got.point, want.point);
    EXPECT_EQ(got.normal, want.normal);
    EXPECT_EQ(got.distance, want.distance);
    if (d.lands) {
      EXPECT_EQ(got.collider, d.lands);
    }
    const bool onPerson = got.collider->Owner().GetComponentInParent<VeduvezPart>(true) != nullptr;
    EXPECT_EQ(onPerson, !d.fromPerson && !d.lands);
  }
  engine::RaycastHit none;
  EXPECT_FALSE(fx->TraceLiquidSurface({20, 0.1f}, {0, 0}, nullptr, none));
  EXPECT_FALSE(fx->TraceLiquidSurface({NAN, 0.1f}, {0, -1}, nullptr, none));
}

// A tick's splashes into a full drop partition take the slots whole searches give at their drop's
// turn: the landed drop's own slot (free now), then the busy drops furthest through their lives, by
// the ages the turns before gave them (turns run in slot order), never a slot a splash just took.
TEST_F(FluidTest, SplashesInAFullPartitionTakeTheSlotsOfWholeSearchesAtTheirTurn) {
  fx->PrepareFluidArt();
  std::vector<VeduvezShooting::Effect*> drops;
  for (int i = 0; i < 128; ++i) {
    VeduvezShooting::Effect* e =
        fx->Emit(fx->FluidBead(), {-30 + 0.1f * i, 60}, {0.05f, 0.05f}, juice, 10, VeduvezShooting::BloodDropEffect);
    ASSERT_NE(e, nullptr);
    e->Velocity = {};
    e->Age = 0.01f * float(i % 37);
    e->LeavesMark = e->CanSplash = false;
    drops.push_back(e);
  }
  std::sort(drops.begin(), drops.end(), [](auto* a, auto* b) { return a->PoolSlot < b->PoolSlot; });
  ASSERT_EQ(drops.front()->PoolSlot, 128);
  ASSERT_EQ(drops.back()->PoolSlot, 255);
  // Two drops about to land and splash, three drops each: the first splash takes its drop's slot,
  // then A (aged by its turn before) and B; the second its drop's, then C, which its own turn carried
  // past D, then D.
  VeduvezShooting::Effect *first = drops[20], *second = drops[90], *a = drops[5], *b = drops[70], *c = drops[50],
                          *d = drops[110];
  for (VeduvezShooting::Effect* landing : {first, second}) {
    landing->Object()->SetPosition(Vec2(landing == first ? -2.0f : 2.0f, 0.02f));
    landing->Velocity = {0, -5};
    landing->CanSplash = true;
  }
  a->Age = 9;
  b->Age = 8.5f;
  c->Age = 7.09f;
  d->Age = 7.1f;
  fx->TickEffects(0.02f);
  std::vector<int> fresh;
  for (VeduvezShooting::Effect* e : drops)
    if (e->Age == 0 && e->Live() && e->Kind == VeduvezShooting::BloodDropEffect) fresh.push_back(e->PoolSlot);
  std::vector<int> expected{first->PoolSlot, second->PoolSlot, a->PoolSlot, b->PoolSlot, c->PoolSlot, d->PoolSlot};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(fresh, expected);
  EXPECT_EQ(fx->Cursor(), d->PoolSlot + 1);  // D was the last taken
}

TEST_F(FluidTest, DropsSteppedTogetherLandWhereEachDropsOwnRayLands) {
  Chest();
  engine::SceneObject* slope = engine::SceneObject::Create("Slope");
  slope->SetPosition(Vec2(12, 1));
  slope->SetRotation(30);
  slope->AddComponent<engine::BoxCollider>()->SetSize({4, 0.4f});
  engine::SceneObject* mist = engine::SceneObject::Create("Mist");
  mist->SetPosition(Vec2(-8, 1));
  auto* mistBox = mist->AddComponent<engine::BoxCollider>();
  mistBox->SetSize({2, 2});
  mistBox->SetTrigger(true);
  VeduvezBody* other = world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {1.2f, 2.6f});
  ASSERT_NE(other, nullptr);
  Frames(2);
  fx->PrepareFluidArt();
  const Vec2 chest = Chest()->OwnerPtr()->Position().xy();
  struct Drop {
    Vec2 start, velocity;
    VeduvezBody* source;
  };
  // One step's travel is about a fiftieth of the speed.
  std::vector<Drop> drops = {
      {{20, 0.1f}, {2.5f, -15}, nullptr},    {{20, 0.5f}, {0, -15}, nullptr},      {{12, 2.5f}, {5, -125}, nullptr},
      {{12.5f, 0.3f}, {0, 75}, nullptr},     {{-8, 1.5f}, {0, -90}, nullptr},      {{-8, 1.5f}, {10, 0}, nullptr},
      {chest + Vec2(0, 4), {0, -210}, nullptr}, {chest, {5, -10}, nullptr},      {chest, {0, -50 * chest.y - 10}, person},
      {chest, {2.5f, -5}, person},           {{30, 20}, {15, -15}, nullptr},       {{20, 0.1f}, {0, 0}, nullptr},
  };
  // A spray's worth round the two people, from the first, from the second and from no one, mixed:
  // each source turns away its own pieces only, though the rays of both meet the same ones.
  engine::RandomGenerator rng(5);
  for (int i = 0; i < 90; ++i)
    drops.push_back({chest + Vec2(rng.Range(-1.0f, 2.2f), rng.Range(-2.4f, 1.5f)),
                     Vec2(rng.Range(-12.0f, 12.0f), rng.Range(-14.0f, 8.0f)),
                     i % 3 == 0 ? nullptr : i % 3 == 1 ? person : other});
  struct Expected {
    VeduvezShooting::Effect* drop;
    Vec2 start, velocity;
    bool lands;
    engine::RaycastHit hit;
  };
  std::vector<Expected> expected;
  const float dt = 0.02f;
  for (const Drop& d : drops) {
    VeduvezShooting::Effect* e = fx->Emit(fx->FluidBead(), d.start, {0.05f, 0.05f}, juice, 2, VeduvezShooting::BloodDropEffect);
    ASSERT_NE(e, nullptr);
    e->Velocity = d.velocity;
    e->BloodSource.Reset(d.source);
    e->CanSplash = expected.size() < 6;  // within the frame's splash allowance
    // The drop's own step asked alone: its speed after this step's drag and fall, then its ray.
    Vec2 v = d.velocity;
    v *= std::exp(-0.72f * dt);
    v += Vec2(0, -8.1f) * dt;
    Expected x{e, e->Object()->Position().xy(), v, false, {}};
    x.lands = fx->TraceLiquidSurface(x.start, v * dt, e->BloodSource.Get(), x.hit);
    expected.push_back(x);
  }
  fx->TickEffects(dt);
  int landed = 0, flew = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "drop " << i);
    const Expected& x = expected[i];
    ASSERT_EQ(!x.drop->Live(), x.lands);
    EXPECT_EQ(x.drop->Velocity, x.velocity);
    if (!x.lands) {
      EXPECT_EQ(x.drop->Object()->Position().xy(), x.start + x.velocity * dt);
      ++flew;
      continue;
    }
    ++landed;
    if (!x.drop->CanSplash) continue;
    // Its splash crown stands on the point the drop's own ray found.
    const Vec2 crown = x.hit.point + 0.018f * x.hit.normal.Normalized();
    bool found = false;
    for (int s = 0; s < VeduvezShooting::EffectLimit; ++s)
      if (auto* c = fx->SlotEffect(s); c && c->Live() && c->Kind == VeduvezShooting::FluidCrownEffect)
        found = found || Vec2::Distance(c->Object()->Position().xy(), crown) < 1e-4f;
    EXPECT_TRUE(found);
  }
  EXPECT_GT(landed, 12);
  EXPECT_GT(flew, 12);
}

// The drops' rays remember whose piece each collider is through one tick only: a piece that
// changes hands between two ticks turns away the drops of its new owner, not of its old one.
TEST_F(FluidTest, APieceThatChangesHandsBetweenTicksIsItsNewOwnersToDrops) {
  VeduvezPart* chest = Chest();
  VeduvezBody* other = world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {6, 2.6f});
  ASSERT_NE(other, nullptr);
  Frames(2);
  fx->PrepareFluidArt();
  const float dt = 0.02f;
  // A drop of the other person's falling into the chest, stepped in a tick of its own.
  auto dropInto = [&](engine::RaycastHit& alone) {
    const Vec2 start = chest->OwnerPtr()->Position().xy() + Vec2(0, 0.3f);
    VeduvezShooting::Effect* e = fx->Emit(fx->FluidBead(), start, {0.05f, 0.05f}, juice, 2,
                                          VeduvezShooting::BloodDropEffect);
    EXPECT_NE(e, nullptr);
    if (!e) return false;
    e->Velocity = {0, -30};
    e->BloodSource.Reset(other);
    Vec2 v = e->Velocity;
    v *= std::exp(-0.72f * dt);
    v += Vec2(0, -8.1f) * dt;
    const bool lands = fx->TraceLiquidSurface(e->Object()->Position().xy(), v * dt, other, alone);
    fx->TickEffects(dt);
    EXPECT_EQ(!e->Live(), lands);
    return lands;
  };
  engine::RaycastHit first, second;
  ASSERT_TRUE(dropInto(first));
  EXPECT_EQ(first.collider, chest->Collider.Get()) << "the person's chest stops the other's drop";
  chest->Owner.Reset(other);
  const bool lands = dropInto(second);
  EXPECT_TRUE(!lands || second.collider != chest->Collider.Get()) << "now the other's own piece";
}

TEST_F(FluidTest, AFullSetOfPatchesFreesASlotTheMomentAPatchGoes) {
  // 48 patches with one retiring answer "no slot" to every deposit elsewhere, until one of them goes.
  enum class Way { SwitchedOff, AgedOut, Destroyed, SwitchedOffUnderADarkHolder };
  for (Way way : {Way::SwitchedOff, Way::AgedOut, Way::Destroyed, Way::SwitchedOffUnderADarkHolder}) {
    SCOPED_TRACE(static_cast<int>(way));
    fx->ReleaseResources();
    Frames(1);
    for (int f = 0; f < 3; ++f) {
      Frames(1);
      for (int i = 0; i < 20; ++i) fx->DepositWetPatch(ground, {-50.0f + 1.5f * (20 * f + i), 0}, {0, 1}, juice, 1);
    }
    ASSERT_EQ(LiveOfKind(VeduvezShooting::BloodMarkEffect), 48);
    int retiring = -1;
    for (int i = 0; i < 48; ++i)
      if (fx->SlotEffect(i)->WetRetiring) retiring = i;
    ASSERT_GE(retiring, 0);
    const int victim = retiring == 17 ? 18 : 17;
    Frames(1);
    fx->DepositWetPatch(ground, {40, 0}, {0, 1}, juice, 1);
    EXPECT_EQ(LiveOfKind(VeduvezShooting::BloodMarkEffect), 48);
    engine::SceneObject* obj = fx->SlotEffect(victim)->Object();
    switch (way) {
      case Way::SwitchedOff: obj->SetActive(false); break;
      case Way::AgedOut:
        fx->SlotEffect(victim)->Life = fx->SlotEffect(victim)->Age + 0.001f;
        fx->TickEffects(0.002f);
        break;
      case Way::Destroyed:
        engine::Destroy(obj);
        Frames(1);
        break;
      case Way::SwitchedOffUnderADarkHolder:
        // Under a switched-off holder the marks say nothing: a patch switched off then writes none.
        fx->Owner().SetActive(false);
        fx->DepositWetPatch(ground, {42, 0}, {0, 1}, juice, 1);
        obj->SetActive(false);
        break;
    }
    fx->DepositWetPatch(ground, {44, 0}, {0, 1}, juice, 1);
    const VeduvezShooting::Effect* made = fx->SlotEffect(victim);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->Live());
    EXPECT_EQ(made->Age, 0);
    EXPECT_NEAR(made->Renderer->OwnerPtr()->Position().x, 44, 0.3f);
    fx->Owner().SetActive(true);
  }
}

TEST_F(FluidTest, APatchMergesOnlyWithPatchesOnItsOwnCollider) {
  // A second collider on the ground's own object: the same surface, point and normal, another collider.
  engine::BoxCollider* other = ground->Owner().AddComponent<engine::BoxCollider>();
  other->SetSize({140, 4});
  fx->ReleaseResources();
  Frames(1);
  fx->DepositWetPatch(ground, {3, 0}, {0, 1}, juice, 1);
  ASSERT_EQ(LiveOfKind(VeduvezShooting::BloodMarkEffect), 1);
  fx->DepositWetPatch(other, {3, 0}, {0, 1}, juice, 1);
  ASSERT_EQ(LiveOfKind(VeduvezShooting::BloodMarkEffect), 2);
  EXPECT_EQ(fx->SlotEffect(1)->WetSurface.Get(), other);
  fx->DepositWetPatch(ground, {3, 0}, {0, 1}, juice, 1);
  fx->DepositWetPatch(other, {3, 0}, {0, 1}, juice, 0.5f);
  EXPECT_EQ(LiveOfKind(VeduvezShooting::BloodMarkEffect), 2);
  EXPECT_FLOAT_EQ(fx->SlotEffect(0)->WetLoad, 2);
  EXPECT_FLOAT_EQ(fx->SlotEffect(1)->WetLoad, 1.5f);
  // Released and made again, the slots start with no collider of their own.
  fx->ReleaseResources();
  Frames(1);
  fx->DepositWetPatch(other, {3, 0}, {0, 1}, juice, 1);
  fx->DepositWetPatch(ground, {3, 0}, {0, 1}, juice, 1);
  EXPECT_EQ(LiveOfKind(VeduvezShooting::BloodMarkEffect), 2);
  EXPECT_EQ(fx->SlotEffect(0)->WetSurface.Get(), other);
}

TEST_F(FluidTest, ATickStepsEveryEffectOfEveryPartitionOnceToTheLastSlot) {
  // Every slot from the clouds' first to the pool's last holds an effect, each with its own age;
  // a tick must age each exactly once by its step, the last slots of the pool and of the drops'
  // partition too (the walks ask for lines ahead of them and must not stop short with them).
  fx->PrepareFluidArt();
  struct Fill {
    int kind, count;
  };
  const Fill fills[] = {{VeduvezShooting::FluidCloudEffect, 56},
                        {VeduvezShooting::FluidCrownEffect, 24},
                        {VeduvezShooting::BloodDropEffect, VeduvezShooting::DropSlotCount},
                        {VeduvezShooting::DebrisEffect, 128}};
  std::vector<std::pair<VeduvezShooting::Effect*, float>> made;
  for (const Fill& fill : fills)
    for (int i = 0; i < fill.count; ++i) {
      VeduvezShooting::Effect* e =
          fx->Emit(fx->FluidBead(), {-30 + 0.1f * float(i), 60}, {0.05f, 0.05f}, juice, 50, fill.kind);
      ASSERT_NE(e, nullptr);
      e->Velocity = {};
      e->LeavesMark = e->CanSplash = false;
      e->Age = 0.001f * float(made.size() % 97);
      made.emplace_back(e, e->Age);
    }
  std::vector<int> slots;
  for (const auto& m : made) slots.push_back(m.first->PoolSlot);
  std::sort(slots.begin(), slots.end());
  ASSERT_EQ(slots.front(), 48);
  ASSERT_EQ(slots.back(), VeduvezShooting::EffectLimit - 1);
  ASSERT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end());
  const float dt = 0.02f;
  for (int tick = 1; tick <= 2; ++tick) {
    fx->TickEffects(dt);
    for (auto& [e, age] : made) {
      age += dt;
      SCOPED_TRACE(::testing::Message() << "tick " << tick << " slot " << e->PoolSlot);
      EXPECT_TRUE(e->Live());
      EXPECT_EQ(e->Age, age);
    }
  }
}
