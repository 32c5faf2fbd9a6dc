// Guns in hands: a held gun turns to face its holder, follows its rotation
// input relative to the body, and a person wearing armour is met at its plate.
#include "WeaponsFixture.h"

#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezVonnelPerson.h"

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

}  // namespace
}  // namespace weapons_test
