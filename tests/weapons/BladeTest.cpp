// Melee blows, bites and the collision leases of stuck blades; the knife's
// impale, release and slash; the energy sword's cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "WeaponsFixture.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"
#include "weapons/VeduvezBladeFrame.h"
#include "weapons/VeduvezKnife.h"
#include "weapons/VeduvezMeleeProfile.h"
#include "weapons/VeduvezMeleeWeapon.h"
#include "weapons/VeduvezZephrion.h"

namespace weapons_test {
namespace {

using engine::Vec2;
using I = VeduvezInjuryKind;

struct Blades : WeaponsFixture {
  std::map<VeduvezBody*, std::vector<VeduvezInjurySpec>> injuries;
  VeduvezBody* person = nullptr;

  void SetUp() override {
    WeaponsFixture::SetUp();
    person = Spawn("vonnel_person", {0, 1.6f});
    ASSERT_TRUE(person);
    auto* out = &injuries[person];
    person->Vitals()->PartInjured.Subscribe(
        [out](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) { out->push_back(spec); });
    Steps(1);
  }
  /// A weapon floating free (dynamic, no gravity) somewhere out of the way.
  VeduvezBody* Weapon(const char* id, Vec2 at = {10, 8}) {
    VeduvezBody* b = Spawn(id, at);
    EXPECT_TRUE(b) << id;
    if (b) VeduvezPart::RigidBodyOf(*b)->SetGravityScale(0);
    return b;
  }
  VeduvezHit HitOn(VeduvezPart* piece) {
    VeduvezHit h = VeduvezHit::Empty(piece->OwnerPtr()->Position().xy());
    h.Collider = piece->Collider;
    h.Normal = {-1, 0};
    return h;
  }
  const std::vector<VeduvezInjurySpec>& Wounds() { return injuries[person]; }
  /// A free knife pointing along +x with its tip at `tip`, flying at `speed` along its blade.
  VeduvezKnife* ThrowKnife(Vec2 tip, float speed) {
    VeduvezBody* body = Weapon("knife", tip - Vec2(6, -4));
    VeduvezKnife* knife = body ? body->Primary()->OwnerPtr()->GetComponent<VeduvezKnife>() : nullptr;
    if (!knife) return nullptr;
    engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
    engine::SceneObject* o = body->Primary()->OwnerPtr();
    const Vec2 axis = knife->BladeAxis();
    rb->SetRotation(rb->Rotation() - std::atan2(axis.y, axis.x) * engine::kRad2Deg);
    o->SetRotation(rb->Rotation());
    const Vec2 shift = tip - knife->Tip();
    rb->SetPosition(rb->Position() + shift);
    o->SetPosition(o->Position().xy() + shift);
    rb->SetVelocity(knife->BladeAxis() * speed);
    rb->SetAngularVelocity(0);
    return knife;
  }
  /// Turns a free knife's blade along x with its edge down (a slash from above) and gives its axis.
  Vec2 TurnEdgeDown(VeduvezKnife& knife, engine::RigidBody& rb, engine::SceneObject& o) {
    Vec2 axis = knife.BladeAxis();
    rb.SetRotation(rb.Rotation() - std::atan2(axis.y, axis.x) * engine::kRad2Deg);
    o.SetRotation(rb.Rotation());
    if (knife.EdgeOutward().y > 0) {
      rb.SetRotation(rb.Rotation() + 180);
      o.SetRotation(rb.Rotation());
    }
    return knife.BladeAxis();
  }
};

TEST_F(Blades, SwordBlowEnergyBySpeed) {
  VeduvezMeleeWeapon* sword = Weapon("sword")->Melee();
  ASSERT_TRUE(sword);
  struct Case {
    int piece;
    float speed, energy;  // 0: no blow
  };
  for (const Case& c : {Case{0, 1.0f, 0}, Case{1, 1.1f, 48 * 0.12f}, Case{2, 11.1f, 48 * 2.2f}, Case{7, 20, 48 * 2.2f}}) {
    const size_t before = Wounds().size();
    const bool dealt = sword->Strike(HitOn(PartOf(person, c.piece)), {0, -c.speed}, false, Vec2(90, 30));
    EXPECT_EQ(dealt, c.energy > 0) << c.speed;
    if (c.energy > 0) {
      ASSERT_EQ(Wounds().size(), before + 1) << c.speed;
      EXPECT_NEAR(Wounds().back().Amount, c.energy, 1e-3f) << c.speed;
      EXPECT_EQ(Wounds().back().Kind, I::Cut);
      EXPECT_TRUE(Wounds().back().Edged);
    }
  }
  // The same target within the interval: refused at the same point, allowed a stroke's spacing away.
  EXPECT_FALSE(sword->Strike(HitOn(PartOf(person, 1)), {0, -5}, false, Vec2(90, 30)));
  VeduvezHit away = HitOn(PartOf(person, 1));
  away.Point += Vec2(0, 0.2f);
  EXPECT_TRUE(sword->Strike(away, {0, -5}, false, Vec2(90, 30)));
  // In battle a slow blow still lands with factor 1.
  EXPECT_TRUE(sword->Strike(HitOn(PartOf(person, 10)), {0, -0.1f}, true, std::nullopt));
  EXPECT_NEAR(Wounds().back().Amount, 48, 1e-3f);
}

TEST_F(Blades, KindsOfBlowByHeadPixelAndMotion) {
  const VeduvezMeleeProfile* hammerAxe = VeduvezMeleeProfile::For("hammer_axe");
  const VeduvezMeleeProfile* axe = VeduvezMeleeProfile::For("axe");
  const VeduvezMeleeProfile* spear = VeduvezMeleeProfile::For("spear");
  ASSERT_TRUE(hammerAxe && axe && spear);
  EXPECT_EQ(hammerAxe->KindAt({100, 41}, {1, 0}), I::Blunt);
  EXPECT_EQ(hammerAxe->KindAt({100, 42}, {1, 0}), I::Cut);
  EXPECT_EQ(axe->KindAt({100, 41}, {1, 0}), I::Blunt);
  EXPECT_EQ(axe->KindAt({100, 40}, {1, 0}), I::Cut);
  EXPECT_EQ(spear->KindAt({160, 30}, {1, 0.1f}), I::Stab);
  EXPECT_EQ(spear->KindAt({160, 30}, {0.1f, 1}), I::Cut);
  EXPECT_FLOAT_EQ(spear->SpeedThreshold, 0.45f);
  EXPECT_FLOAT_EQ(VeduvezMeleeProfile::For("circular_saw")->Interval, 0.12f);
  EXPECT_FLOAT_EQ(VeduvezMeleeProfile::For("kaltheris")->Interval, 0.3f);
  EXPECT_FLOAT_EQ(VeduvezMeleeProfile::For("flame_staff")->Interval, 0.4f);
  EXPECT_EQ(VeduvezMeleeProfile::Table().size(), 15u);
}

TEST_F(Blades, ProbePixelsOfTheThreeLayouts) {
  const auto grid = VeduvezMeleeWeapon::ProbePixels(*VeduvezMeleeProfile::For("sword"));
  EXPECT_EQ(grid[0], Vec2(44, 23));
  EXPECT_EQ(grid[4], Vec2(140, 23));
  EXPECT_EQ(grid[14], Vec2(140, 42));
  const auto chain = VeduvezMeleeWeapon::ProbePixels(*VeduvezMeleeProfile::For("ostrivel"));
  EXPECT_EQ(chain[5], Vec2(166, 18));
  EXPECT_EQ(chain[11], Vec2(166, 54));
  EXPECT_NEAR(chain[8].x, 184, 1e-3f);
  const auto saw = VeduvezMeleeWeapon::ProbePixels(*VeduvezMeleeProfile::For("circular_saw"));
  EXPECT_LT(saw[7].y, 35);  // the lower rim, below the head centre (72, 35)
}

TEST_F(Blades, SwordThrustSticksAboveBiteSpeedAndLeasesRestore) {
  VeduvezBody* body = Weapon("sword");
  VeduvezMeleeWeapon* sword = body->Melee();
  ASSERT_TRUE(sword);
  VeduvezPart* chest = PartOf(person, 1);
  VeduvezPart* pelvis = PartOf(person, 2);
  VeduvezPart* head = PartOf(person, 0);
  const VeduvezMeleeWeapon::EdgeGeometry edge = sword->ReadEdge();
  const Vec2 point = (edge.Heel + edge.Tip) * 0.5f;
  engine::Collider* blade = sword->Head();
  engine::Collider* victim = chest->Collider.Get();
  // The pelvis already ignored the blade before any bite: that state must come back.
  engine::Physics::IgnoreCollision(*blade, *pelvis->Collider.Get(), true);
  EXPECT_FALSE(sword->TryBite(*chest, point, edge.Axis * 0.24f));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*blade, *victim));
  ASSERT_TRUE(sword->TryBite(*chest, point, edge.Axis * 0.25f));
  ASSERT_FALSE(Wounds().empty());
  EXPECT_EQ(Wounds().back().Kind, I::Stab);
  EXPECT_NEAR(Wounds().back().Amount, (0.25f * 0.05f + 0.32f) * 48, 1e-3f);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*blade, *victim));
  ASSERT_TRUE(sword->TryBite(*pelvis, point, edge.Axis * 20.0f));
  EXPECT_NEAR(Wounds().back().Amount, 1.05f * 48, 1e-3f);
  EXPECT_FALSE(sword->TryBite(*head, point, edge.Axis * 5.0f));  // a third bite while two hold
  EXPECT_EQ(sword->Entrapments().Count(), 2);
  sword->WithdrawBites();
  EXPECT_EQ(sword->Entrapments().Count(), 0);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*blade, *victim));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*blade, *pelvis->Collider.Get()));
  EXPECT_TRUE(sword->Entrapments().Leases().empty());
  // Released pieces cannot be bitten again for 0.18 s.
  EXPECT_FALSE(sword->TryBite(*chest, point, edge.Axis * 5.0f));
}

TEST(BladeEntrapment, CutDoseByDragSpeed) {
  VeduvezBladeEntrapment e;
  // Nothing below the sideways floor (1.15), then 9 per unit of sideways travel, at most 3.2 a step.
  EXPECT_FLOAT_EQ(e.CutDose({1, 0}, {0, 1.1f}, {}, 0.02f), 0);
  EXPECT_NEAR(e.CutDose({1, 0}, {5, 2}, {}, 0.02f), 2 * 0.02f * 9, 1e-5f);
  EXPECT_NEAR(e.CutDose({1, 0}, {0, 3}, {0, 1}, 0.02f), 2 * 0.02f * 9, 1e-5f);
  EXPECT_FLOAT_EQ(e.CutDose({1, 0}, {0, 100}, {}, 0.02f), 3.2f);
  EXPECT_FLOAT_EQ(e.CutDose({1, 0}, {0, 100}, {}, 0), 0);
  EXPECT_FLOAT_EQ(e.CutDose({0, 0}, {0, 100}, {}, 0.02f), 0);
}

TEST_F(Blades, KnifeImpalesTissueAndLetsGo) {
  VeduvezBody* body = Weapon("knife");
  ASSERT_TRUE(body);
  VeduvezKnife* knife = body->Primary()->OwnerPtr()->GetComponent<VeduvezKnife>();
  ASSERT_TRUE(knife);
  VeduvezPart* chest = PartOf(person, 1);
  // Put the tip inside the chest.
  const Vec2 target = chest->OwnerPtr()->Position().xy();
  const Vec2 shift = target - knife->Tip();
  VeduvezPart::RigidBodyOf(*body)->SetPosition(VeduvezPart::RigidBodyOf(*body)->Position() + shift);
  body->Primary()->OwnerPtr()->SetPosition(body->Primary()->OwnerPtr()->Position().xy() + shift);
  const Vec2 axis = knife->BladeAxis();
  ASSERT_GT(axis.Length(), 0.9f);
  const Vec2 tip = knife->Tip();
  EXPECT_FALSE(knife->Bite(*chest, tip, axis * 0.15f, {}));
  EXPECT_EQ(knife->ImpaleCount(), 0);
  Vec2 impaledAt{1e9f, 0};
  knife->Impaled = [&](Vec2 p) { impaledAt = p; };
  ASSERT_TRUE(knife->Bite(*chest, tip, axis * 0.16f, {}));
  EXPECT_EQ(knife->ImpaleCount(), 1);
  ASSERT_FALSE(Wounds().empty());
  EXPECT_EQ(Wounds().back().Kind, I::Stab);
  const float travel = knife->Entrapments().List().front().Travel;
  EXPECT_NEAR(Wounds().back().Amount, std::min(7.4f + knife->DepthWork(travel), 126.0f), 1e-3f);
  EXPECT_LT((impaledAt - tip).Length(), 1.0f);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*knife->BladeCollider(), *chest->Collider.Get()));
  int released = 0;
  knife->Released = [&](Vec2) { ++released; };
  knife->Withdraw(chest);
  EXPECT_EQ(knife->ImpaleCount(), 0);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*knife->BladeCollider(), *chest->Collider.Get()));
  // No new contact with the same piece for 0.13 s.
  EXPECT_FALSE(knife->Bite(*chest, tip, axis * 2.0f, {}));
}

TEST_F(Blades, AFramesFlipsAloneAreTheWholeFramesFlips) {
  // FlipsOf answers Of's flips, and none just where Of has no frame: a knife as spawned and mirrored
  // either way or both, then without its sprite, its renderer or its rigid body.
  VeduvezBody* body = Weapon("knife");
  ASSERT_TRUE(body && body->Primary());
  VeduvezPart* piece = body->Primary();
  engine::SpriteRenderer* r = piece->Renderer.Get();
  ASSERT_TRUE(r);
  auto same = [&] {
    const auto frame = VeduvezBladeFrame::Of(*body);
    const auto flips = VeduvezBladeFrame::FlipsOf(*body);
    EXPECT_EQ(frame.has_value(), flips.has_value());
    if (frame && flips) {
      EXPECT_EQ(flips->X, frame->FlipX);
      EXPECT_EQ(flips->Y, frame->FlipY);
    }
    return frame.has_value();
  };
  for (const bool x : {false, true})
    for (const bool y : {false, true}) {
      SCOPED_TRACE(testing::Message() << x << y);
      r->SetFlipX(x);
      r->SetFlipY(y);
      EXPECT_TRUE(same());
    }
  const auto sprite = r->GetSprite();
  r->SetSprite(nullptr);
  EXPECT_FALSE(same());
  r->SetSprite(sprite);
  const engine::Ref<engine::SpriteRenderer> renderer = piece->Renderer;
  piece->Renderer.Reset();
  EXPECT_FALSE(same());
  piece->Renderer = renderer;
  const engine::Ref<engine::RigidBody> rb = piece->RigidBody;
  piece->RigidBody.Reset();
  EXPECT_FALSE(same());
  piece->RigidBody = rb;
  EXPECT_TRUE(same());
}

// The knife's probe turns a piece away by its box (or, in the probe, its shapes' boxes one by one)
// before the exact closest points: neither may ever turn away a piece that the tip or an edge point
// reaches, whatever the poses and mirroring.
TEST_F(Blades, TheKnifeReachPreCheckKeepsEveryPieceTheBladeReaches) {
  VeduvezBody* body = Weapon("knife");
  ASSERT_TRUE(body);
  const auto base = VeduvezBladeFrame::Of(*body);
  ASSERT_TRUE(base);
  VeduvezVonnelPerson* mover = person->Person();
  ASSERT_TRUE(mover);
  // A rifle of many boxes, turned, beside the person's pieces.
  VeduvezBody* rifle = Weapon("automatic_rifle", {2.5f, 1.8f});
  ASSERT_TRUE(rifle && rifle->Primary() && rifle->Primary()->Shapes && rifle->Primary()->Shapes->size() > 4);
  VeduvezPart::RigidBodyOf(*rifle)->SetRotation(23);
  rifle->Primary()->OwnerPtr()->SetRotation(23);
  auto reached = [](const VeduvezPart& piece, const VeduvezBladeFrame& f) {
    for (int i = 0; i < 6; ++i) {
      const Vec2 p = f.PixelPoint(i == 0 ? VeduvezKnife::TipPixel : VeduvezKnife::EdgePixel(i - 1));
      if ((piece.ClosestPoint(p) - p).Length() <= VeduvezKnife::ContactReach) return true;
    }
    return false;
  };
  // The probe's test: the tip's and edge points' box, grown by the reach and a centimetre, against
  // each shape's box.
  auto shapesNear = [](const VeduvezPart& piece, const VeduvezBladeFrame& f) {
    Vec2 lo = f.PixelPoint(VeduvezKnife::TipPixel), hi = lo;
    for (int s = 0; s < 5; ++s) {
      const Vec2 p = f.PixelPoint(VeduvezKnife::EdgePixel(s));
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return piece.ShapeBoxNear(lo, hi, VeduvezKnife::ContactReach + 0.01f);
  };
  const char* poses[] = {"standing", "pieces turned", "mirrored"};
  int kept = 0, turnedAway = 0, missed = 0, shapesMissed = 0, shapesKept = 0, widerThanTheBox = 0;
  for (int pose = 0; pose < 3; ++pose) {
    if (pose == 1)
      for (size_t i = 0; i < person->Parts()->size(); ++i)
        if (VeduvezPart* p = (*person->Parts())[i].Get()) {
          const float r = p->OwnerPtr()->Rotation() + 37.0f * static_cast<float>(i + 1);
          p->OwnerPtr()->SetRotation(r);
          p->RigidBody.Get()->SetRotation(r);
        }
    if (pose == 2) {
      ASSERT_TRUE(mover->Flip());
    }
    std::vector<const VeduvezPart*> pieces{rifle->Primary()};
    for (const auto& ref : *person->Parts()) pieces.push_back(ref.Get());
    for (const VeduvezPart* piece : pieces) {
      if (!piece) continue;
      const Vec2 c = piece->OwnerPtr()->Position().xy();
      for (float rotation : {0.0f, 61.0f, 148.0f, 270.0f})
        for (int flips = 0; flips < 3; ++flips)
          for (float dx = -0.9f; dx <= 0.9f; dx += 0.075f)
            for (float dy = -0.9f; dy <= 0.9f; dy += 0.075f) {
              VeduvezBladeFrame f = base->On(c + Vec2(dx, dy), rotation);
              f.FlipX = flips == 1;
              f.FlipY = flips == 2;
              const bool exact = reached(*piece, f), boxed = VeduvezKnife::MayReach(*piece, f);
              const bool shaped = shapesNear(*piece, f);
              if (exact && !boxed) ++missed;
              if (exact && !shaped) ++shapesMissed;
              if (shaped) ++shapesKept;
              if (shaped && !boxed) ++widerThanTheBox;
              if (boxed) ++kept;
              else ++turnedAway;
            }
    }
    EXPECT_EQ(missed, 0) << poses[pose];
    EXPECT_EQ(shapesMissed, 0) << poses[pose];
    // Each shape's box lies within the piece's box.
    EXPECT_EQ(widerThanTheBox, 0) << poses[pose];
  }
  // The shapes one by one turn away pieces the whole box keeps (the rifle's gaps).
  EXPECT_GT(shapesKept, 0);
  EXPECT_LT(shapesKept, kept);
  // The check does turn pieces away, and keeps those near the blade.
  EXPECT_GT(turnedAway, kept / 4);
  EXPECT_GT(kept, 0);
}

// The probe skips a thrust or a slash whose probe point cannot approach any point of the piece within
// reach fast enough; the piece's motion is a move plus a turn about its centre. Over a table of
// motions, every point that does approach fast enough must keep the check true.
TEST(KnifeApproach, ThePreCheckKeepsEveryFastEnoughApproach) {
  struct Motion {
    Vec2 knife, piece;
    float turn;  // degrees per second
    Vec2 centre;
  };
  const Motion motions[] = {{{0, 0}, {0, 0}, 0, {0, 0}},        {{1.5f, 0}, {0, 0}, 0, {0, 0}},
                            {{0.2f, -0.1f}, {0, 0}, 0, {3, 1}}, {{0, 0}, {-1.2f, 0.3f}, 0, {0, 0}},
                            {{0.5f, 0.5f}, {0.1f, 0}, 400, {0.3f, -0.2f}},
                            {{-2, 1}, {0.4f, -0.6f}, -900, {-0.05f, 0.02f}},
                            {{0.1f, 0}, {0, 0}, 1500, {1.4f, 0.1f}}, {{3, -3}, {2.9f, -3.1f}, 35, {0, 2}}};
  const Vec2 probe{0.2f, 0.1f};
  int kept = 0, skipped = 0, missed = 0;
  for (const Motion& m : motions) {
    const float w = m.turn * 3.14159265f / 180;
    auto at = [&](Vec2 p) { return m.piece + Vec2(-(p - m.centre).y, (p - m.centre).x) * w; };
    for (float a = 0; a < 360; a += 22.5f) {
      const Vec2 u(std::cos(a * 3.14159265f / 180), std::sin(a * 3.14159265f / 180));
      for (float least : {VeduvezKnife::EngageSpeed, VeduvezKnife::EdgeSpeed}) {
        const bool may = VeduvezKnife::MayApproach(m.knife, at(probe), at(probe + Vec2(1, 0)), u, least);
        bool fast = false;
        for (float r : {0.0f, 0.5f * VeduvezKnife::ContactReach, VeduvezKnife::ContactReach})
          for (float b = 0; b < 360 && !fast; b += 7.5f) {
            const Vec2 q = probe + Vec2(std::cos(b * 3.14159265f / 180), std::sin(b * 3.14159265f / 180)) * r;
            fast = Vec2::Dot(m.knife - at(q), u) >= least;
          }
        if (fast && !may) ++missed;
        (may ? kept : skipped) += 1;
      }
    }
  }
  EXPECT_EQ(missed, 0);
  EXPECT_GT(skipped, 0);
  EXPECT_GT(kept, 0);
}

TEST_F(Blades, AWoundThatWithdrawsTheKnifeMidStepLeavesNothingBehind) {
  VeduvezBody* body = Weapon("knife");
  VeduvezKnife* knife = body->Primary()->OwnerPtr()->GetComponent<VeduvezKnife>();
  ASSERT_TRUE(knife);
  VeduvezPart* chest = PartOf(person, 1);
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
  const Vec2 shift = chest->OwnerPtr()->Position().xy() - knife->Tip();
  rb->SetPosition(rb->Position() + shift);
  body->Primary()->OwnerPtr()->SetPosition(body->Primary()->OwnerPtr()->Position().xy() + shift);
  const Vec2 axis = knife->BladeAxis();
  ASSERT_TRUE(knife->Bite(*chest, knife->Tip(), axis * 0.16f, {}));
  ASSERT_EQ(knife->ImpaleCount(), 1);
  int released = 0, withdrawals = 0;
  knife->Released = [&](Vec2) { ++released; };
  // A wound's listener that pulls the knife out: it runs inside the entrapment's own step.
  const uint32_t token = person->Vitals()->PartInjured.Subscribe([&](int, const VeduvezInjurySpec&, const VeduvezInjuryOutcome&) {
    if (knife->ImpaleCount() == 0) return;
    ++withdrawals;
    knife->WithdrawAll();
  });
  rb->SetPosition(rb->Position() + axis * 0.2f);  // driven deeper: the next step deals depth work
  Steps(1);
  person->Vitals()->PartInjured.Unsubscribe(token);
  EXPECT_EQ(withdrawals, 1);
  EXPECT_EQ(knife->ImpaleCount(), 0);
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(knife->Entrapments().Leases().empty());
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*knife->BladeCollider(), *chest->Collider.Get()));
  Steps(3);
  EXPECT_EQ(knife->ImpaleCount(), 0);
}

TEST_F(Blades, AThrownKnifeBitesByTheSpeedItCameInWith) {
  // A free knife driven point first at a standing person's head: the stab's entry work follows the
  // approach speed the knife came in with, not the speed left after the solver stopped it.
  struct Case {
    float speed, x;
  };
  for (const Case& c : {Case{2.5f, -45}, Case{6, -30}, Case{12, 30}}) {  // clear of the fixture's person
    SCOPED_TRACE(c.speed);
    VeduvezBody* target = Spawn("vonnel_person", {c.x, 1.6f});
    ASSERT_TRUE(target);
    std::vector<VeduvezInjurySpec> wounds;
    target->Vitals()->PartInjured.Subscribe(
        [&wounds](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) { wounds.push_back(spec); });
    Steps(2);
    // The tip a quarter unit short of the back of the head where it stands out farthest, so that the
    // tip and not the blade's side meets it first.
    VeduvezPart* head = PartOf(target, 0);
    const Vec2 middle = head->OwnerPtr()->Position().xy();
    Vec2 back = head->ClosestPoint(middle - Vec2(3, 0));
    for (float dy = -0.6f; dy <= 0.6f; dy += 0.01f)
      if (const Vec2 q = head->ClosestPoint(middle + Vec2(-3, dy)); q.x < back.x) back = q;
    VeduvezKnife* knife = ThrowKnife(back - Vec2(0.25f, 0), c.speed);
    ASSERT_TRUE(knife && knife->BladeAxis().x > 0.999f);
    for (int i = 0; i < 40 && wounds.empty(); ++i) Steps(1);
    ASSERT_FALSE(wounds.empty()) << "the thrust did nothing";
    ASSERT_GE(knife->ImpaleCount(), 1);
    EXPECT_EQ(wounds.front().Kind, I::Stab);
    // The person stands nearly still, so the approach is the throw's speed to within a little sway.
    const float work = std::min(VeduvezKnife::EntryWork(c.speed) + knife->DepthWork(knife->Entrapments().List().front().Travel),
                                VeduvezKnife::TissueWorkCeiling);
    EXPECT_NEAR(wounds.front().Amount, work, 0.4f);
    world->Remove(knife->Owner().GetComponentInParent<VeduvezBody>(true));
    world->Remove(target);
    Steps(2);
  }
}

TEST_F(Blades, ThrustsOneAfterTheOtherThroughTheArmIntoTheChestBiteByTheirApproach) {
  // Thrusts at the chest from behind, where the far arm hangs in the way, one after the other at the
  // same person, who still sways from the last one. The blade meets the arm and the chest in one step,
  // so by the time the chest's contact is heard the arm has already slowed the blade.
  std::vector<std::pair<int, VeduvezInjurySpec>> wounds;
  person->Vitals()->PartInjured.Subscribe(
      [&wounds](int piece, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) { wounds.push_back({piece, spec}); });
  for (const float speed : {2.5f, 6.0f, 12.0f}) {
    SCOPED_TRACE(speed);
    wounds.clear();
    VeduvezKnife* knife = ThrowKnife(PartOf(person, 1)->OwnerPtr()->Position().xy() + Vec2(-0.5f, 0.1f), speed);
    ASSERT_TRUE(knife && knife->BladeAxis().x > 0.999f);
    const Vec2 axis = knife->BladeAxis();
    for (int i = 0; i < 40 && wounds.empty(); ++i) Steps(1);
    ASSERT_FALSE(wounds.empty()) << "the thrust did nothing";
    const auto& [index, wound] = wounds.front();
    EXPECT_EQ(wound.Kind, I::Stab);
    ASSERT_GE(knife->ImpaleCount(), 1);
    // The approach is the knife's speed less the struck piece's own motion as the step began; the
    // person sways, but slowly.
    const Vec2 sway = PartOf(person, index)->RigidBody.Get()->GetPointVelocityBeforeStep(wound.Point);
    EXPECT_LT(sway.Length(), 2.0f);
    const float approach = speed - Vec2::Dot(sway, axis);
    const float travel = knife->Entrapments().List().front().Travel;
    EXPECT_NEAR(wound.Amount, std::min(VeduvezKnife::EntryWork(approach) + knife->DepthWork(travel), 126.0f), 0.3f);
    EXPECT_GE(wound.Amount, VeduvezKnife::EntryWork(speed - 2.0f));
    world->Remove(knife->Owner().GetComponentInParent<VeduvezBody>(true));
    Steps(10);
  }
}

TEST_F(Blades, AProbeBitesExactlyWhereABiteGivenItsClosestPointDoes) {
  // The probe asks Bite only within the contact reach of the chest's closest point to the tip. At a
  // table of tips in front of, at and inside the chest's back, a knife that hears the chest bites just
  // where the same knife asked to bite there with the motions the probe reads does.
  VeduvezPart* chest = PartOf(person, 1);
  engine::RigidBody* chestBody = chest->RigidBody.Get();
  const Vec2 middle = chest->OwnerPtr()->Position().xy();
  const Vec2 back = chest->ClosestPoint(middle - Vec2(3, 0));
  int bites = 0, refusals = 0;
  for (float offset : {0.2f, 0.1f, 0.09f, 0.08f, 0.05f, 0.02f, 0.0f, -0.03f, -0.1f}) {
    SCOPED_TRACE(offset);
    int impales[2] = {0, 0};
    for (int heard = 0; heard < 2; ++heard) {
      VeduvezKnife* knife = ThrowKnife(back - Vec2(offset, 0), 3);
      ASSERT_TRUE(knife && knife->BladeAxis().x > 0.999f);
      engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*knife->Owner().GetComponentInParent<VeduvezBody>(true));
      if (heard) {
        knife->NoteContact(chest->Collider.Get());
      } else {
        const Vec2 p = chest->ClosestPoint(knife->Tip());
        knife->Bite(*chest, p, rb->GetPointVelocityBeforeStep(p), chestBody->GetPointVelocityBeforeStep(p));
      }
      impales[heard] = knife->ImpaleCount();
      knife->WithdrawAll();
      world->Remove(knife->Owner().GetComponentInParent<VeduvezBody>(true));
      Steps(1);
    }
    EXPECT_EQ(impales[1], impales[0]);
    (impales[0] ? bites : refusals)++;
  }
  EXPECT_GT(bites, 0);
  EXPECT_GT(refusals, 0);
}

TEST_F(Blades, AKnifeMovedBetweenTwoProbesOfOneStepProbesFromWhereItIsNow) {
  // A knife keeps the points it probes from while its frame stays the same. One that heard the chest
  // from afar, or from the right place turned away from it, and was then put by hand where a thrown
  // knife bites (nothing steps between) bites as that one does. Both first probes reach the blade's
  // points: a tissue piece the contact test lets through.
  VeduvezPart* chest = PartOf(person, 1);
  const Vec2 back = chest->ClosestPoint(chest->OwnerPtr()->Position().xy() - Vec2(3, 0));
  const Vec2 tip = back - Vec2(0.02f, 0);
  auto bodyOf = [](VeduvezKnife* k) { return k->Owner().GetComponentInParent<VeduvezBody>(true); };
  auto remove = [&](VeduvezKnife* k) {
    k->WithdrawAll();
    world->Remove(bodyOf(k));
    Steps(1);
  };
  VeduvezKnife* thrown = ThrowKnife(tip, 3);
  ASSERT_TRUE(thrown);
  thrown->NoteContact(chest->Collider.Get());
  EXPECT_EQ(thrown->ImpaleCount(), 1);
  remove(thrown);
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned);
    VeduvezKnife* knife = ThrowKnife(turned ? tip : back - Vec2(0.5f, 0), 3);
    ASSERT_TRUE(knife);
    engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*bodyOf(knife));
    engine::SceneObject* o = bodyOf(knife)->Primary()->OwnerPtr();
    const float rotation = rb->Rotation();
    if (turned) {
      rb->SetRotation(rotation + 180);
      o->SetRotation(rb->Rotation());
    }
    knife->NoteContact(chest->Collider.Get());
    EXPECT_EQ(knife->ImpaleCount(), 0);
    if (turned) {
      rb->SetRotation(rotation);
      o->SetRotation(rotation);
    } else {
      const Vec2 shift = tip - knife->Tip();
      rb->SetPosition(rb->Position() + shift);
      o->SetPosition(o->Position().xy() + shift);
    }
    knife->NoteContact(chest->Collider.Get());
    EXPECT_EQ(knife->ImpaleCount(), 1);
    remove(knife);
  }
}

TEST_F(Blades, AKnifeHearingAPieceAgainInTheReportProbesAfreshOnceALoudCallbackRan) {
  // A knife that heard the chest (or the head) from afar changed nothing, and keeps that answer and
  // its own reads for the rest of the report's quiet run. Then the chest's piece is heard and the knife
  // is put by hand where a thrown knife bites, and the knife hears the chest: when that callback was
  // not quiet, it probes afresh and bites; when it said it was (wrongly), the knife passes the chest by,
  // or probes it from where it was. The report is stood in for.
  VeduvezPart* chest = PartOf(person, 1);
  VeduvezPart* head = PartOf(person, 0);
  const Vec2 back = chest->ClosestPoint(chest->OwnerPtr()->Position().xy() - Vec2(3, 0));
  const Vec2 tip = back - Vec2(0.02f, 0);
  auto bodyOf = [](VeduvezKnife* k) { return k->Owner().GetComponentInParent<VeduvezBody>(true); };
  for (VeduvezPart* first : {chest, head})
    for (const bool loud : {false, true}) {
      SCOPED_TRACE(testing::Message() << (first == chest ? "chest" : "head") << (loud ? " loud" : " quiet"));
      VeduvezKnife* knife = ThrowKnife(back - Vec2(0.5f, 0), 3);
      ASSERT_TRUE(knife);
      engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*bodyOf(knife));
      engine::SceneObject* o = bodyOf(knife)->Primary()->OwnerPtr();
      auto hear = [&](VeduvezPart* piece) {
        engine::ContactReport::Hear(knife);
        knife->OnTriggerStay(*piece->Collider.Get());
        engine::ContactReport::Heard();
      };
      const engine::Component* outer = engine::ContactReport::Begin();
      hear(first);
      hear(first);  // the same run: nothing has changed
      EXPECT_EQ(knife->ImpaleCount(), 0);
      engine::ContactReport::Hear(chest);
      const Vec2 shift = tip - knife->Tip();
      rb->SetPosition(rb->Position() + shift);
      o->SetPosition(o->Position().xy() + shift);
      if (!loud) engine::ContactReport::Quiet(chest);
      engine::ContactReport::Heard();
      hear(chest);
      engine::ContactReport::End(outer);
      EXPECT_EQ(knife->ImpaleCount(), loud ? 1 : 0);
      knife->WithdrawAll();
      world->Remove(bodyOf(knife));
      Steps(1);
    }
}

TEST_F(Blades, ASegmentMeetsSomethingOnlyWhereTheServiceSaysItMay) {
  // A sweep leaves its rays uncast when nothing they could meet lies about its moves: wherever a
  // segment's query meets something, its box must be said to be one it may meet in, and a segment
  // whose ray is left uncast must come back as the cast one does.
  VeduvezPart* head = PartOf(person, 0);
  const Vec2 m = head->OwnerPtr()->Position().xy();
  const Vec2 left = head->ClosestPoint(m - Vec2(3, 0)), top = head->ClosestPoint(m + Vec2(0, 3));
  VeduvezWeaponService::IdSet everyone;
  for (const auto& ref : *person->Parts())
    if (VeduvezPart* p = ref.Get()) everyone.insert(p->InstanceId());
  struct Case {
    const char* name;
    Vec2 from, to;
    bool refuseThePerson;
  };
  const Case cases[] = {
      {"through the head", m - Vec2(1, 0), m + Vec2(1, 0), false},
      {"from inside the head", m, m + Vec2(1, 0), false},
      {"ending on the head", left - Vec2(1, 0), left, false},
      {"ending just inside the head", left - Vec2(1, 0), left + Vec2(0.01f, 0), false},
      {"from the head's surface", left, left - Vec2(1, 0), false},
      {"just over the head", top + Vec2(-1, 0.004f), top + Vec2(1, 0.004f), false},
      {"into the floor", Vec2(5, 0.5f), Vec2(5, -0.5f), false},
      {"in the air", Vec2(20, 8), Vec2(21, 8.5f), false},
      {"through the head, the person refused", m - Vec2(1, 0), m + Vec2(1, 0), true},
  };
  int hits = 0, clear = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VeduvezWeaponService::IdSet* visited = c.refuseThePerson ? &everyone : nullptr;
    const Vec2 lo(std::min(c.from.x, c.to.x), std::min(c.from.y, c.to.y));
    const Vec2 hi(std::max(c.from.x, c.to.x), std::max(c.from.y, c.to.y));
    const float d = (c.to - c.from).Length();
    VeduvezHit cast, uncast;
    const bool met = service->QuerySegment(nullptr, c.from, c.to - c.from, d, visited, cast, nullptr, nullptr, {});
    const bool may = service->SegmentsMayMeet(lo, hi, nullptr, visited, nullptr, {});
    if (met) {
      ++hits;
      EXPECT_TRUE(may);
    }
    if (may) continue;
    ++clear;
    EXPECT_FALSE(service->QuerySegment(nullptr, c.from, c.to - c.from, d, visited, uncast, nullptr, nullptr, {}, false));
    EXPECT_EQ(met, false);
  }
  EXPECT_GE(hits, 5);  // all but the two that stop short and the two with nothing
  EXPECT_GE(clear, 2);
}

TEST_F(Blades, AFreeKnifeCutsWithTheEdgeEvenWhenItsTipMovesThroughAir) {
  // A free knife comes down edge first on the head with its tip past the head's side, in the air:
  // only the edge points' moves nearer the heel cross the head. The sweep asks once, for all its
  // moves, whether they may meet anything; that must take in the later moves, not the tip's alone.
  Freeze(person);
  VeduvezPart* head = PartOf(person, 0);
  const Vec2 c = head->OwnerPtr()->Position().xy();
  const float top = head->ClosestPoint(c + Vec2(0, 3)).y;
  VeduvezBody* body = Weapon("knife");
  ASSERT_TRUE(body);
  VeduvezKnife* knife = body->Primary()->OwnerPtr()->GetComponent<VeduvezKnife>();
  ASSERT_TRUE(knife);
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
  engine::SceneObject* o = body->Primary()->OwnerPtr();
  const Vec2 axis = TurnEdgeDown(*knife, *rb, *o);
  ASSERT_LT(knife->EdgeOutward().y, -0.99f);
  // The tip 8 cm past the head's side, so the last edge points pass it by and the first ones cross it.
  const float side = axis.x > 0 ? head->ClosestPoint(c + Vec2(3, 0)).x : head->ClosestPoint(c - Vec2(3, 0)).x;
  const Vec2 shift = Vec2(side + axis.x * 0.08f, top + 0.25f) - knife->Tip();
  rb->SetPosition(rb->Position() + shift);
  o->SetPosition(o->Position().xy() + shift);
  ASSERT_GT(knife->BladeLength(), 0.2f);
  // No contact may tell the blade of the head: only the sweep can.
  for (const auto& ref : *body->Parts())
    for (const auto& own : *person->Parts())
      if (VeduvezPart* k = ref.Get(); k && own.Get())
        for (engine::Collider* a : k->OwnerPtr()->GetComponentsInChildren<engine::Collider>())
          for (engine::Collider* b : own->OwnerPtr()->GetComponentsInChildren<engine::Collider>())
            engine::Physics::IgnoreCollision(*a, *b, true);
  for (int i = 0; i < 12 && Wounds().empty(); ++i) {
    rb->SetVelocity({0, -4});
    rb->SetAngularVelocity(0);
    Steps(1);
  }
  ASSERT_FALSE(Wounds().empty()) << "the edge crossed the head unheard";
  EXPECT_GT(knife->Tip().x * axis.x, side * axis.x);  // the tip is still past the head's side
}

TEST_F(Blades, AProbeSlashesWithTheEdgeWhileItsTipIsOutOfReach) {
  // A free knife heard by the head, edge down and moving down onto it, its tip well past the head's
  // side: the tip can neither bite nor thrust, so only an edge point nearer the heel can land. Lowered
  // a centimetre at a time, the knife slashes the head before the blade passes its top, its tip out
  // of reach all the while; a probe that left the edge points unasked after the bite's turn would not.
  VeduvezPart* head = PartOf(person, 0);
  const Vec2 c = head->OwnerPtr()->Position().xy();
  const float top = head->ClosestPoint(c + Vec2(0, 3)).y;
  VeduvezBody* body = Weapon("knife");
  ASSERT_TRUE(body);
  VeduvezKnife* knife = body->Primary()->OwnerPtr()->GetComponent<VeduvezKnife>();
  ASSERT_TRUE(knife);
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
  engine::SceneObject* o = body->Primary()->OwnerPtr();
  const Vec2 axis = TurnEdgeDown(*knife, *rb, *o);
  ASSERT_LT(knife->EdgeOutward().y, -0.99f);
  const float side = axis.x > 0 ? head->ClosestPoint(c + Vec2(3, 0)).x : head->ClosestPoint(c - Vec2(3, 0)).x;
  bool slashed = false;
  for (int i = 0; i <= 30 && !slashed; ++i) {
    const Vec2 shift = Vec2(side + axis.x * 0.15f, top + 0.2f - 0.01f * static_cast<float>(i)) - knife->Tip();
    rb->SetPosition(rb->Position() + shift);
    o->SetPosition(o->Position().xy() + shift);
    rb->SetVelocity({0, -4});
    rb->SetAngularVelocity(0);
    knife->NoteContact(head->Collider.Get());
    slashed = !Wounds().empty();
    if (slashed) {
      EXPECT_EQ(Wounds().back().Kind, I::Cut);
    }
    EXPECT_GT((head->ClosestPoint(knife->Tip()) - knife->Tip()).Length(), VeduvezKnife::ContactReach);
  }
  EXPECT_TRUE(slashed) << "the edge came down on the head unheard";
  EXPECT_EQ(knife->ImpaleCount(), 0);
}

TEST_F(Blades, KnifeWorkFormulas) {
  EXPECT_FLOAT_EQ(VeduvezKnife::EntryWork(0.16f), 7.4f);
  EXPECT_FLOAT_EQ(VeduvezKnife::EntryWork(100), 17.6f);
  EXPECT_NEAR(VeduvezKnife::PropThrustWork(1), 4.25f, 1e-5f);
  EXPECT_NEAR(VeduvezKnife::SlashDose(10), 16.8f, 1e-5f);
  EXPECT_NEAR(VeduvezKnife::SlashDose(1.45f), 1.755f, 1e-4f);
  EXPECT_EQ(VeduvezKnife::EdgePixel(0), Vec2(38, 8));
  EXPECT_NEAR(VeduvezKnife::EdgePixel(4).y, 8 + (107 - 74) * 8 / 33.0f, 1e-4f);
}

TEST_F(Blades, OnlyASwordMakesPiecesLookForABladeThatClaimsTheirContact) {
  // A piece's contact skips the blade lookup while no live blade can claim one: knives and energy swords
  // never do, a sword's head does, and a gone sword leaves no claim behind.
  EXPECT_FALSE(VeduvezBladeContact::AnyClaims());
  VeduvezBody* knifeBody = Weapon("knife", {4, 6});
  VeduvezBody* energyBody = Weapon("zephrion", {-4, 6});
  ASSERT_TRUE(knifeBody && energyBody);
  VeduvezKnife* knife = knifeBody->Primary()->OwnerPtr()->GetComponent<VeduvezKnife>();
  VeduvezZephrion* energy = energyBody->Primary()->OwnerPtr()->GetComponent<VeduvezZephrion>();
  ASSERT_TRUE(knife && energy);
  EXPECT_FALSE(knife->OwnsDamageContact(knife->BladeCollider(), knife->Tip()));
  EXPECT_FALSE(energy->OwnsDamageContact(energy->BladeCollider(), energy->BladeCollider()->Owner().Position().xy()));
  EXPECT_FALSE(VeduvezBladeContact::AnyClaims());
  VeduvezBody* swordBody = Weapon("sword");
  VeduvezMeleeWeapon* sword = swordBody ? swordBody->Melee() : nullptr;
  ASSERT_TRUE(sword);
  const VeduvezMeleeWeapon::EdgeGeometry edge = sword->ReadEdge();
  bool claimed = false;
  for (int i = 0; i <= 20; ++i)
    claimed = claimed || sword->OwnsDamageContact(sword->Head(), edge.Heel + (edge.Tip - edge.Heel) * (i / 20.0f));
  EXPECT_TRUE(claimed);
  EXPECT_TRUE(VeduvezBladeContact::AnyClaims());
  engine::Destroy(&swordBody->Owner());
  Steps(2);
  EXPECT_FALSE(VeduvezBladeContact::AnyClaims());
}

TEST_F(Blades, EnergySwordCutsAtLeast60AndSplitsFastSwings) {
  VeduvezBody* body = Weapon("zephrion", {0, 6});
  VeduvezZephrion* sword = body->Primary()->OwnerPtr()->GetComponent<VeduvezZephrion>();
  ASSERT_TRUE(sword);
  EXPECT_TRUE(sword->BladeCollider()->IsTrigger());
  // Lay the blade still across the chest: it cuts every 0.08 s for 60.
  VeduvezPart* chest = PartOf(person, 1);
  const Vec2 c = chest->OwnerPtr()->Position().xy();
  VeduvezPart::RigidBodyOf(*body)->SetPositionAndRotation(c - Vec2(1.5f, 0), 0);
  Steps(1);
  const size_t before = Wounds().size();
  Steps(10);
  int cuts = 0;
  for (size_t i = before; i < Wounds().size(); ++i)
    if (Wounds()[i].Kind == I::Cut) {
      ++cuts;
      EXPECT_GE(Wounds()[i].Amount, 60);
      EXPECT_LE(Wounds()[i].Amount, 160);
    }
  EXPECT_GE(cuts, 2);
  // A turn of 20 degrees in one step while moving little is traced in 4 sub-steps.
  VeduvezPart::RigidBodyOf(*body)->SetPositionAndRotation(Vec2(20, 10), 0);
  Steps(1);
  VeduvezPart::RigidBodyOf(*body)->SetRotation(20);
  Steps(1);
  EXPECT_EQ(sword->LastSubSteps(), 4);
}

}  // namespace
}  // namespace weapons_test
