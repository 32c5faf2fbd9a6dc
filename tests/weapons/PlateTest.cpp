// Rounds through armour: a fresh head plate spends part of a sniper round's budget
// and the head behind it is wounded with what is left.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "WeaponsFixture.h"
#include "body/VeduvezInjurySpec.h"
#include "weapons/VeduvezRangedWeaponProfile.h"

namespace weapons_test {
namespace {

using engine::Vec2;

TEST_F(WeaponsFixture, SniperRoundThroughAFreshHeadPlate) {
  VeduvezBody* person = Spawn("vonnel_person", {0, 1.6f});
  ASSERT_TRUE(person);
  Freeze(person);
  VeduvezBody* helmet = world->SpawnEquipped(Index("medieval_helmet"), person);
  ASSERT_TRUE(helmet && helmet->ProtectiveGear());
  std::vector<VeduvezInjurySpec> wounds;
  person->Vitals()->PartInjured.Subscribe(
      [&](int index, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
        if (index == 0 && spec.Projectile) wounds.push_back(spec);
      });
  Steps(2);
  const Vec2 head = PartOf(person, 0)->OwnerPtr()->Position().xy();
  const VeduvezProjectileProfile sniper = VeduvezRangedWeaponProfile::For("sniper_rifle")->Round;
  // The instant strike of a shot from the right, level with the head's centre.
  VeduvezHit hit = service->TraceFrom(head + Vec2(3, 0), {-1, 0}, 6, nullptr, {});
  ASSERT_TRUE(hit.Protection.Get());
  service->Strike(nullptr, {-1, 0}, hit, &sniper, nullptr, {});
  ASSERT_EQ(wounds.size(), 1u);
  // 6 - 1.92 = 4.08 left: a wound of strength 0.68.
  EXPECT_NEAR(wounds[0].Strength, 4.08f / 6, 0.01f);
  // A pistol round (budget 1.05) stops at the same plate: the head is not hurt.
  const VeduvezProjectileProfile pistol = VeduvezProjectileProfile::CreatePistolProfile();
  hit = service->TraceFrom(head + Vec2(3, 0.05f), {-1, 0}, 6, nullptr, {});
  ASSERT_TRUE(hit.Protection.Get());
  service->Strike(nullptr, {-1, 0}, hit, &pistol, nullptr, {});
  EXPECT_EQ(wounds.size(), 1u);
}

}  // namespace
}  // namespace weapons_test
