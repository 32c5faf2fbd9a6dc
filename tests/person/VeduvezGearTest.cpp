// Worn gear and the powered suit: fitting rules, conflicts, lost limbs, the
// last plate leaving, loose blasts, suit assembly, jet capacity and flight.
#include <gtest/gtest.h>

#include <cmath>

#include "SandboxWorld.h"

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

struct GearFixture : person_test::SandboxWorld {
  VeduvezBody* Loose(const char* id) { return world->Spawn(Row(id), {6, 3}); }
};

TEST_F(GearFixture, HelmetFitsOnTheHeadOnlyAndOnce) {
  VeduvezBody* helmet = Loose("medieval_helmet");
  VeduvezProtectiveGear* gear = helmet->ProtectiveGear();
  ASSERT_TRUE(gear);
  EXPECT_EQ(gear->Plates().size(), 1u);
  // The chest is tried first: a refused touch must leave the gear unfitted but still ready to take
  // the head on the next one.
  gear->Touch(Piece(1));
  EXPECT_FALSE(gear->Fitted());
  gear->Touch(Piece(0));
  ASSERT_TRUE(gear->Fitted());
  EXPECT_EQ(Piece(0)->Protection.Get(), gear->Plates()[0].get());
  EXPECT_FALSE(helmet->Primary()->Collider->Enabled());
  EXPECT_EQ(gear->FitMessage(), "护具已穿戴 · 受到攻击会逐渐破损");
  // A second helmet conflicts on the head.
  VeduvezBody* second = Loose("medieval_helmet");
  EXPECT_TRUE(VeduvezProtectiveGear::HasConflict(person, VeduvezGearKind::Helmet));
  EXPECT_FALSE(second->ProtectiveGear()->Fit(person));
}

TEST_F(GearFixture, ArmourOnALegLessPersonAndTheSuitConflicts) {
  // Severing piece 10 costs the whole near leg, so each plate with Region 10 or above must come
  // out broken while those below 10 are whole.
  person->Vitals()->Sever(10);  // the near leg goes
  Frames(2);
  VeduvezBody* armor = world->SpawnEquipped(Row("medieval_armor"), person);
  ASSERT_TRUE(armor);
  const auto& plates = armor->ProtectiveGear()->Plates();
  for (const auto& plate : plates) {
    const bool lost = plate->Region >= 10;
    EXPECT_EQ(plate->Intact(), !lost) << plate->Region;
  }
  // The chest is taken: no suit, but a helmet still fits.
  EXPECT_EQ(world->SpawnEquipped(Row("thunder_armor"), person), nullptr);
  EXPECT_TRUE(world->SpawnEquipped(Row("medieval_helmet"), person));
}

TEST_F(GearFixture, LastPlateBreakingRemovesTheItemInTheSameUpkeep) {
  VeduvezBody* helmet = world->SpawnEquipped(Row("medieval_helmet"), person);
  ASSERT_TRUE(helmet);
  VeduvezProtectionPlate* plate = helmet->ProtectiveGear()->Plates()[0].get();
  // 430 / 0.52 + 1 is about 827.9. At the 0.52 share that wears a plate down this makes 430.5,
  // just past 430, so one hit breaks it.
  plate->Scar(Piece(0)->OwnerPtr()->Position().xy(), 430.0f / 0.52f + 1, 4);
  EXPECT_FALSE(plate->Intact());
  // The plate breaks at once, but the item leaves only in this frame, so plate is read before it.
  // Registered merely compares the helmet's address afterwards and does not follow the pointer.
  engine.RunFrame(0.02);
  EXPECT_FALSE(Registered(helmet));
  EXPECT_EQ(Piece(0)->Protection.Get(), nullptr);
}

TEST_F(GearFixture, LooseHelmetIsDentedOnTheBlastSide) {
  VeduvezBody* helmet = Loose("medieval_helmet");
  Frames(5);
  VeduvezProtectionPlate* plate = helmet->ProtectiveGear()->Plates()[0].get();
  const Vec2 centre = helmet->Primary()->OwnerPtr()->Position().xy();
  helmet->ProtectiveGear()->AbsorbLooseBlast(centre + Vec2(-5, 0), 20);
  int left = 0, right = 0;
  // Counts dented cells of the 80 by 88 grid, split at x = 40: columns 0 to 39 face the blast, and
  // no cell in 40 to 79 may be dented.
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 80; ++x)
      if (plate->Dent(x, y) > 0) (x < 40 ? left : right)++;
  EXPECT_GT(left, 0);
  EXPECT_EQ(right, 0);
}

TEST_F(GearFixture, SuitAssemblesFliesAndLosesJetPower) {
  VeduvezBody* item = world->SpawnEquipped(Row("thunder_armor"), person);
  ASSERT_TRUE(item);
  VeduvezThunderArmor* suit = person->ThunderArmor();
  ASSERT_TRUE(suit);
  EXPECT_EQ(item->ProtectiveGear()->FitMessage(), "战甲正在组装 · 完成后自动升空悬停");
  // No frame has run yet: dispersal begins with the equipping itself, and the pieces are reserved
  // from then until the suit is ready.
  EXPECT_EQ(suit->State(), VeduvezThunderArmor::Phase::Dispersing);
  EXPECT_TRUE(Piece(5)->GearReservation.Get());
  Frames(30);
  EXPECT_EQ(suit->State(), VeduvezThunderArmor::Phase::Assembling);
  Frames(65);  // past 1.8 s
  ASSERT_EQ(suit->State(), VeduvezThunderArmor::Phase::Ready);
  for (int i = 0; i < 13; ++i) {
    EXPECT_TRUE(suit->Plate(i)->Mounted()) << i;
    EXPECT_EQ(Piece(i)->GearReservation.Get(), nullptr) << i;
  }
  EXPECT_NEAR(suit->Capacity(), 1.0f, 1e-5f);
  EXPECT_TRUE(suit->ControllingFlight());
  // It rises about one body height and hovers below the ceiling limit.
  const float start = VeduvezPart::RigidBodyOf(*person)->Position().y;
  Frames(200);
  const float h = 5;
  // With h = 5 the hover is expected at start + 5 or at 24 - 2 = 22, whichever is lower; the 200
  // frames gave it 4 s to climb.
  EXPECT_NEAR(suit->HoverTarget().y, std::min(start + h, 24 - 0.4f * h), 0.6f);
  EXPECT_NEAR(VeduvezPart::RigidBodyOf(*person)->Position().y, suit->HoverTarget().y, 0.6f);
  // Each axis is cut by itself: x to 63 - 1.333 = 61.667, y to 22, the same ceiling as the
  // hover's.
  EXPECT_EQ(suit->ClampFlightTarget({100, 100}), Vec2(63 - 64.0f / 48, 22));
  // Both foot plates lost: 0.58; a chest plate at 12 % condition gives nothing.
  suit->Plate(9)->Retire();
  suit->Plate(12)->Retire();
  EXPECT_NEAR(suit->Capacity(), 0.58f, 1e-5f);
  VeduvezProtectionPlate* chest = suit->Plate(1);
  // 540 * 0.88 / 0.52 is about 913.8; times 0.52 that wears off 475.2 of 540 and leaves 64.8, or
  // 12 %.
  chest->Scar(chest->Visual()->OwnerPtr()->Position().xy() + Vec2(10, 10), (540 * 0.88f) / 0.52f, 1);
  EXPECT_NEAR(chest->Condition(), 0.12f, 1e-3f);
  EXPECT_NEAR(suit->JetPower(0), 0, 1e-3f);
}

TEST_F(GearFixture, UnaimedSalvoGoesTheWayTheWearerFaces) {
  // The trigger path of the launcher itself, for both facings: an unaimed salvo heads 24 units
  // ahead of the wearer, never behind a left-facing one.
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "facing left" : "facing right");
    // Spawned 20 units out on the side it will face, so the salvo leads away from the default
    // person at x = 0: from 20 towards 44, or from -20 towards -44.
    VeduvezBody* wearer = world->Spawn(Row("vonnel_person"), {left ? -20.0f : 20.0f, 2.6f});
    Frames(20);
    if (left) {
      ASSERT_TRUE(wearer->Person()->Flip());
    }
    Frames(5);
    ASSERT_EQ(wearer->Person()->FacingRight(), !left);
    ASSERT_TRUE(world->SpawnEquipped(Row("thunder_armor"), wearer));
    VeduvezThunderArmor* suit = wearer->ThunderArmor();
    ASSERT_TRUE(suit);
    Frames(110);
    ASSERT_EQ(suit->State(), VeduvezThunderArmor::Phase::Ready);
    ASSERT_TRUE(suit->CanAttack());
    int salvos = 0;
    Vec2 origin, target;
    float back = 0;
    // The hook takes the place of the launch and writes into this pass's locals by reference. It
    // must be cleared before they go out of scope, or a later salvo would write to dead variables.
    world->PersonHooks().SpawnMissileSalvo = [&](Vec2 o, float b, Vec2 t, VeduvezBody&, const VeduvezBattleFaction&,
                                                 bool) {
      ++salvos;
      origin = o;
      target = t;
      back = b;
      return true;
    };
    suit->SetManualControl(true);
    suit->SetTrigger(true, engine::Time::time());
    Frames(2);
    suit->SetTrigger(false, engine::Time::time());
    ASSERT_GE(salvos, 1);
    EXPECT_EQ(target.x < origin.x, left) << "salvo target " << target.x << " from " << origin.x;
    EXPECT_NEAR((target - origin).Length(), 24, 0.5f);
    // back is an angle in degrees: about 180 when facing right, cosine -1, and about 0 when facing
    // left, cosine 1. The 0.3 allows roughly 45 degrees either way.
    EXPECT_NEAR(std::cos(back * engine::kDeg2Rad), left ? 1.0f : -1.0f, 0.3f);  // launched out of the back
    world->PersonHooks().SpawnMissileSalvo = nullptr;
    world->Remove(wearer);
    Frames(2);
  }
}

TEST_F(GearFixture, SuitLosingItsHeadWhileAssemblingIsRemoved) {
  VeduvezBody* item = world->SpawnEquipped(Row("thunder_armor"), person);
  ASSERT_TRUE(item);
  Frames(10);
  person->Vitals()->Sever(0);
  Frames(3);
  EXPECT_FALSE(Registered(item));
  EXPECT_EQ(person->ThunderArmor(), nullptr);
  // An assembly broken off must give back the reservations of all 13 pieces, the severed head
  // included.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(Piece(i)->GearReservation.Get(), nullptr) << i;
}

}  // namespace
