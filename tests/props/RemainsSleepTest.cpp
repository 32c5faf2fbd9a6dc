// Remains at rest: a person killed where it stands goes to sleep on the ground
// with the rifle it dropped, and whatever then reaches the sleeping body (a
// thrown crate, a cut, a grenade's blast) wakes it and, if it pushes, moves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "props/VeduvezExplosive.h"
#include "sandbox/VeduvezSandbox.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"
#include "PropsFixture.h"

namespace {

using engine::Vec2;

constexpr int kHead = 0, kChest = 1, kNearUpperArm = 5;
constexpr float kStep = 0.02f;

struct Remains : props_test::PropsWorld {
  Remains() { frameSeconds = kStep; }  // a frame of exactly one fixed step
  using PieceList = std::vector<engine::Ref<engine::RigidBody>>;
  static PieceList Pieces(std::initializer_list<VeduvezBody*> bodies) {
    PieceList out;
    for (VeduvezBody* b : bodies)
      for (const auto& ref : *b->Parts())
        if (VeduvezPart* p = ref.Get())
          if (engine::RigidBody* rb = p->RigidBody.Get(); rb && rb->Simulated()) out.emplace_back(rb);
    return out;
  }
  static bool AnyAwake(const PieceList& pieces) {
    return std::any_of(pieces.begin(), pieces.end(), [](const engine::Ref<engine::RigidBody>& rb) { return rb.Get() && rb->IsAwake(); });
  }
  /// Steps until every piece sleeps; the seconds it took, or more than `limit` when it never did.
  float UntilAsleep(const PieceList& pieces, float limit) {
    int steps = 0;
    for (; AnyAwake(pieces) && steps * kStep <= limit; ++steps) Steps(1);
    return static_cast<float>(steps) * kStep;
  }
  /// A person holding a rifle, standing at x, killed by a head blown away (the piece goes): the
  /// rifle falls from its hand. Null when something in that did not happen.
  VeduvezBody* Corpse(float x, VeduvezBody*& rifle) {
    VeduvezBody* person = Spawn("vonnel_person", {x, 2.6f});
    if (!person) return nullptr;
    rifle = world->SpawnHeldFromCatalog(VeduvezObjectCatalog::IndexOf("automatic_rifle"), person->Holding());
    Steps(50);
    person->Vitals()->Vanish(kHead);
    return person->Vitals()->IsDead() && rifle ? person : nullptr;
  }
};

TEST_F(Remains, APersonKilledOnTheGroundSleepsWithTheRifleItDropped) {
  VeduvezBody* rifle = nullptr;
  VeduvezBody* person = Corpse(0, rifle);
  ASSERT_TRUE(person);
  const PieceList pieces = Pieces({person, rifle});
  ASSERT_EQ(pieces.size(), 13u);  // the 12 pieces left and the rifle
  EXPECT_LT(UntilAsleep(pieces, 6), 6.0f);
  // Nothing the dead body does on its own (its stumps bleed) wakes it again.
  Steps(150);
  EXPECT_FALSE(AnyAwake(pieces));
}

TEST_F(Remains, WhatReachesASleepingBodyWakesIt) {
  struct Case {
    const char* name;
    std::function<void(VeduvezBody* person, Vec2 chest)> disturb;
    float seconds;  // watched after the disturbance
    float moved;    // at least this far for some piece (m)
  };
  const Case cases[] = {
      {"a crate thrown onto the chest",
       [&](VeduvezBody*, Vec2 chest) {
         VeduvezBody* crate = Spawn("crate", chest + Vec2(-1.2f, 1.6f));
         ASSERT_TRUE(crate);
         VeduvezPart::RigidBodyOf(*crate)->SetVelocity({4, -2});
       },
       1.5f, 0.05f},
      {"an arm cut off", [](VeduvezBody* person, Vec2) { person->Vitals()->Sever(kNearUpperArm); }, 0.5f, 0.05f},
      {"a grenade going off beside it",
       [&](VeduvezBody*, Vec2 chest) {
         VeduvezBody* grenade = Spawn("fragmentation_grenade", chest + Vec2(1.6f, 0.3f));
         ASSERT_TRUE(grenade);
         grenade->Explosive()->Activate();
       },
       3.5f, 0.3f},
  };
  float x = -45;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VeduvezBody* rifle = nullptr;
    VeduvezBody* person = Corpse(x += 30, rifle);
    ASSERT_TRUE(person);
    const PieceList pieces = Pieces({person});
    ASSERT_LT(UntilAsleep(Pieces({person, rifle}), 6), 6.0f);
    std::vector<Vec2> rest;
    for (const auto& rb : pieces) rest.push_back(rb->Position());
    c.disturb(person, (*person->Parts())[kChest]->RigidBody->Position());
    bool woke = false;
    float moved = 0;
    for (int i = 0; i < static_cast<int>(c.seconds / kStep); ++i) {
      Steps(1);
      woke = woke || AnyAwake(pieces);
      for (size_t k = 0; k < pieces.size(); ++k) moved = std::max(moved, (pieces[k]->Position() - rest[k]).Length());
    }
    EXPECT_TRUE(woke);
    EXPECT_GE(moved, c.moved);
  }
}

}  // namespace
