// Guns in hands: a held gun turns to face its holder, follows its rotation
// input relative to the body, and a person wearing armour is met at its plate.
#include "WeaponsFixture.h"

#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezPersonHooks.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezVonnelPerson.h"
#include "support/FakeWar.h"

namespace weapons_test {
namespace {

TEST_F(WeaponsFixture, HeldGunFacesItsHolderAndTurnsWithItsInput) {
  VeduvezBody* person = Spawn("vonnel_person", {0, 2.6f});
  Steps(20);
  ASSERT_TRUE(person->Person()->Flip());
  VeduvezBody* pistol = world->SpawnHeldFromCatalog(Index("pistol"), person->Holding());
  ASSERT_TRUE(pistol && pistol->Gun());
  EXPECT_FALSE(pistol->Gun()->FacingRight);  // flipped to face the holder
  EXPECT_EQ(pistol->GripPoint()->Holder(), person->Holding());
  auto& record = const_cast<VeduvezHolding::HeldItem&>(person->Holding()->Items().front());
  const float before = record.RelativeAngle;
  pistol->Gun()->RotationInput = 1;
  Steps(25);  // half a second
  EXPECT_NEAR(VeduvezPersonSprings::WrapAngle(record.RelativeAngle - before), 45, 1.5f);
}

TEST_F(WeaponsFixture, ArmouredChestIsMetAtItsPlate) {
  VeduvezBody* person = Spawn("vonnel_person", {0, 2.6f});
  Steps(20);
  VeduvezBody* armour = world->SpawnEquipped(Index("medieval_armor"), person);
  ASSERT_TRUE(armour);
  const engine::Vec2 chest = PartOf(person, 1)->OwnerPtr()->Position().xy();
  VeduvezHit hit;
  ASSERT_TRUE(service->Neighbours.GearTrace(*armour, chest + engine::Vec2(-3, 0), {1, 0}, 6, nullptr, hit));
  // The far arm's plate lies in front of the chest from this side.
  EXPECT_EQ(hit.Protection.Get(), PartOf(person, 3)->Protection.Get());
  EXPECT_LT(hit.Point.x, chest.x);
  // Past it (its id visited), the chest plate or the near arm's comes next.
  VeduvezWeaponNeighbours::IdSet visited{hit.Protection->QueryId()};
  ASSERT_TRUE(service->Neighbours.GearTrace(*armour, chest + engine::Vec2(-3, 0), {1, 0}, 6, &visited, hit));
  EXPECT_NE(hit.Protection.Get(), PartOf(person, 3)->Protection.Get());
}

TEST_F(WeaponsFixture, InBattleTheHandsOfferAUsableGunAndPickADroppedWeaponUpWithinReach) {
  VeduvezBody* person = Spawn("vonnel_person", {0, 2.6f});
  Steps(20);
  test_war::Combatant* fighter = test_war::Enlist(*person);
  fighter->IsEnlisted = fighter->IsAssisted = true;
  VeduvezHolding* hands = person->Holding();
  VeduvezBody* first = world->SpawnHeldFromCatalog(Index("pistol"), hands);
  VeduvezBody* second = world->SpawnHeldFromCatalog(Index("pistol"), hands);
  ASSERT_TRUE(first && second && first->GripPoint()->IsHeld() && second->GripPoint()->IsHeld());
  // Which gun the war AI may fire, through the guns' own answers.
  struct Case {
    bool firstHot, firstBroken, secondHot;
    VeduvezBody* chosen;
  };
  for (const Case& c : {Case{false, false, false, first}, Case{true, false, false, second}, Case{false, true, true, second},
                        Case{true, false, true, second}}) {  // both hot: the later one
    first->Gun()->Overheated = c.firstHot;
    first->Gun()->Broken = c.firstBroken;
    second->Gun()->Overheated = c.secondHot;
    VeduvezGripPoint *gun = nullptr, *melee = nullptr;
    hands->BattleWeapons(gun, melee);
    EXPECT_EQ(gun, c.chosen->GripPoint()) << c.firstHot << c.firstBroken << c.secondHot;
    EXPECT_EQ(melee, nullptr);
  }
  first->Gun()->Overheated = first->Gun()->Broken = second->Gun()->Overheated = false;
  // A knife never reaches less than 0.65 in battle; nothing it does not hold reaches at all.
  hands->ReleaseAll();
  VeduvezBody* knife = world->SpawnHeldFromCatalog(Index("knife"), hands);
  ASSERT_TRUE(knife && knife->GripPoint()->IsHeld());
  EXPECT_GE(hands->BattleMeleeRange(knife->GripPoint()), 0.65f);
  EXPECT_FLOAT_EQ(hands->BattleMeleeRange(first->GripPoint()), 0);
  hands->ReleaseAll();
  Steps(5);
  // A dropped weapon comes back to the hand from 2 units away, not from farther, and only to a
  // fighter the war AI drives.
  VeduvezGripPoint* grip = first->GripPoint();
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*first);
  auto place = [&](float distance) {  // no step runs before the call: it lies where it is put
    const engine::Vec2 hand = hands->HandPoint(hands->CanHold(grip->TwoHanded, 6) ? 6 : 4);
    const engine::Vec2 shift = hand + engine::Vec2(0, distance) - grip->WorldPoint();
    rb->SetPosition(rb->Position() + shift);
    first->Primary()->OwnerPtr()->SetPosition(first->Primary()->OwnerPtr()->Position().xy() + shift);
  };
  place(1.99f);
  fighter->IsAssisted = false;
  EXPECT_FALSE(hands->TryRecoverBattleWeapon(grip));
  fighter->IsAssisted = true;
  place(2.01f);
  EXPECT_FALSE(hands->TryRecoverBattleWeapon(grip));
  place(1.99f);
  EXPECT_TRUE(hands->TryRecoverBattleWeapon(grip));
  EXPECT_EQ(grip->Holder(), hands);
}

TEST_F(WeaponsFixture, HandsAreUnderManualControlExactlyWhileAHeldGunIs) {
  // The hands ask their guns only while some gun counts as under manual control: a gun that turned
  // it on uncounted would leave the fighter to the AI.
  VeduvezBody* person = Spawn("vonnel_person", {0, 2.6f});
  Steps(20);
  VeduvezHolding* hands = person->Holding();
  VeduvezBody* first = world->SpawnHeldFromCatalog(Index("pistol"), hands);
  VeduvezBody* second = world->SpawnHeldFromCatalog(Index("pistol"), hands);
  VeduvezBody* loose = Spawn("automatic_rifle", {4, 3});
  ASSERT_TRUE(first && second && loose && first->Gun() && second->Gun() && loose->Gun());
  ASSERT_TRUE(first->GripPoint()->IsHeld() && second->GripPoint()->IsHeld() && !loose->GripPoint()->IsHeld());
  const int base = VeduvezPersonHooks::GunsUnderManualControl();
  struct Case {
    bool first, second, loose, manual;
  };
  // Turned on and off in turn, again while already on, and one loose gun on alone.
  for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true}, Case{true, false, false, true},
                        Case{false, false, true, false}, Case{false, true, true, true}, Case{true, true, false, true},
                        Case{false, false, false, false}}) {
    first->Gun()->SetManualControl(c.first);
    second->Gun()->SetManualControl(c.second);
    loose->Gun()->SetManualControl(c.loose);
    EXPECT_EQ(hands->ManualWeaponControl(), c.manual) << c.first << c.second << c.loose;
    EXPECT_EQ(VeduvezPersonHooks::GunsUnderManualControl(), base + c.first + c.second + c.loose)
        << c.first << c.second << c.loose;
  }
  // A gun that goes while under manual control leaves the count.
  loose->Gun()->SetManualControl(true);
  second->Gun()->SetManualControl(true);
  engine::Destroy(&loose->Owner());
  Steps(2);
  EXPECT_EQ(VeduvezPersonHooks::GunsUnderManualControl(), base + 1);
  EXPECT_TRUE(hands->ManualWeaponControl());
  second->Gun()->SetManualControl(false);
  EXPECT_EQ(VeduvezPersonHooks::GunsUnderManualControl(), base);
  EXPECT_FALSE(hands->ManualWeaponControl());
}

TEST_F(WeaponsFixture, HandsAreUnderManualControlExactlyWhileAHeldItemIsDragged) {
  // The hands look at their items only while some body is dragged: a drag left uncounted would leave
  // the fighter to the AI.
  VeduvezBody* person = Spawn("vonnel_person", {0, 2.6f});
  Steps(20);
  VeduvezHolding* hands = person->Holding();
  VeduvezBody* pistol = world->SpawnHeldFromCatalog(Index("pistol"), hands);
  VeduvezBody* knife = world->SpawnHeldFromCatalog(Index("knife"), hands);
  VeduvezBody* loose = Spawn("automatic_rifle", {4, 3});
  ASSERT_TRUE(pistol && knife && loose && pistol->GripPoint()->IsHeld() && knife->GripPoint()->IsHeld());
  const int base = VeduvezBody::DraggedCount();
  struct Case {
    bool pistol, knife, loose, manual;
  };
  for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true}, Case{true, false, false, true},
                        Case{false, false, true, false}, Case{false, true, true, true}, Case{true, true, false, true},
                        Case{false, false, false, false}}) {
    pistol->SetIsBeingDragged(c.pistol);
    knife->SetIsBeingDragged(c.knife);
    loose->SetIsBeingDragged(c.loose);
    EXPECT_EQ(hands->ManualWeaponControl(), c.manual) << c.pistol << c.knife << c.loose;
    EXPECT_EQ(VeduvezBody::DraggedCount(), base + c.pistol + c.knife + c.loose) << c.pistol << c.knife << c.loose;
  }
  // A body that goes while dragged leaves the count.
  loose->SetIsBeingDragged(true);
  knife->SetIsBeingDragged(true);
  engine::Destroy(&loose->Owner());
  Steps(2);
  EXPECT_EQ(VeduvezBody::DraggedCount(), base + 1);
  EXPECT_TRUE(hands->ManualWeaponControl());
  knife->SetIsBeingDragged(false);
  EXPECT_EQ(VeduvezBody::DraggedCount(), base);
  EXPECT_FALSE(hands->ManualWeaponControl());
}

}  // namespace
}  // namespace weapons_test
