#include "WorldFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/core/Time.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "support/ContentPacks.h"

namespace world_test {
namespace {

using engine::Vec2;
using QuickBattle = WorldFixture;

bool InsideBox(const VeduvezBody* b) {
  const VeduvezBounds bounds = VeduvezPart::BoundsOf(*b);
  return bounds.Min().x >= -64 - 1e-3f && bounds.Max().x <= 64 + 1e-3f && bounds.Min().y >= -1e-3f &&
         bounds.Max().y <= 24 + 1e-3f;
}

TEST_F(QuickBattle, LinesUpBothSidesInsideTheWorld) {
  testsupport::InstallAllContentPacks();  // the line-ups below are those of the whole roster
  std::vector<std::vector<Vec2>> layouts;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 1u}) {
    world->Clear();
    Frames(1);
    engine::Random::InitState(seed);
    const auto teams = world->LineUpQuickBattleTeams();
    ASSERT_FALSE(teams.empty());
    int blue = 0, red = 0;
    std::vector<Vec2> layout;
    // The table is keyed on instance ids and walks in spawn order: the left side first.
    ASSERT_EQ(teams.size(), world->Bodies().size());
    auto entry = teams.begin();
    for (const auto& ref : world->Bodies()) {
      VeduvezBody* b = ref.Get();
      ASSERT_EQ(entry->first, b->InstanceId());
      const int team = (entry++)->second;
      const float x = b->Owner().Position().x;
      layout.push_back(b->Owner().Position().xy());
      EXPECT_TRUE(InsideBox(b)) << VeduvezPart::BoundsOf(*b).Min().x << " " << VeduvezPart::BoundsOf(*b).Min().y << " "
                                << VeduvezPart::BoundsOf(*b).Max().x << " " << VeduvezPart::BoundsOf(*b).Max().y;
      // Standing on the floor.
      EXPECT_NEAR(b->Owner().Position().y, VeduvezObjectCatalog::Definitions()[b->DefinitionIndex].Size.y / 2 + 0.08f, 1e-4f);
      if (team == 0) {
        ++blue;
        EXPECT_LT(x, -6);
      } else {
        ++red;
        EXPECT_GT(x, 6);
      }
      // No bound tighter than the world box: a line-up that drew a war vehicle spaces its slots by the objects'
      // own widths (also past a vehicle that failed to spawn), and the fighters' skins are up to 3.2 units wide.
    }
    // Five fighters a side, or five beside a war vehicle that found no seat for its driver.
    EXPECT_EQ(blue, 5);
    EXPECT_EQ(red, 5);
    layouts.push_back(layout);
  }
  EXPECT_EQ(layouts.front(), layouts.back());  // the same seed lays out the same battle
  EXPECT_NE(layouts[0], layouts[1]);
}

TEST_F(QuickBattle, StartNeedsTheBeaconsRocketAndARunningClock) {
  engine::Time::SetTimeScale(0);
  EXPECT_EQ(world->StartQuickBattle(nullptr), "恢复时间后可开启快速战斗");
  engine::Time::SetTimeScale(1);
  VeduvezBody* players = world->Spawn(0, {0, 3});
  ASSERT_TRUE(players);
  // Without a war whose beacon can fire nothing can start: the player's scene is kept, not cleared.
  EXPECT_EQ(world->StartQuickBattle(nullptr), "战争信标放置失败");
  ASSERT_EQ(world->Count(), 1);
  EXPECT_EQ(world->Bodies()[0].Get(), players);
  EXPECT_FALSE(world->QuickBattleRunning());
}

TEST_F(QuickBattle, CloningFillsFreeFloorAndRespectsThePopulation) {
  EXPECT_EQ(world->CloneCharacters(nullptr, nullptr), "克隆完成 · 已随机生成10名人物");
  ASSERT_EQ(world->Count(), 10);
  for (const auto& ref : world->Bodies()) {
    const VeduvezBody* b = ref.Get();
    EXPECT_TRUE(InsideBox(b));
    EXPECT_TRUE(VeduvezObjectCatalog::Definitions()[b->DefinitionIndex].Character());
  }
  // While floor space lasts the clones keep about a person's height apart.
  for (size_t i = 0; i < 10; ++i)
    for (size_t j = i + 1; j < 10; ++j) {
      const VeduvezBounds a = VeduvezPart::BoundsOf(*world->Bodies()[i]);
      const VeduvezBounds b = VeduvezPart::BoundsOf(*world->Bodies()[j]);
      const float gap = std::max(a.Min().x - b.Max().x, b.Min().x - a.Max().x);
      EXPECT_GT(gap, 4.0f) << i << " " << j;
    }
  // Exactly 10 living people: allowed, 20 afterwards; then 20 > 10 refuses.
  EXPECT_EQ(world->CloneCharacters(nullptr, nullptr), "克隆完成 · 已随机生成10名人物");
  EXPECT_EQ(world->Count(), 20);
  EXPECT_EQ(world->CloneCharacters(nullptr, nullptr), VeduvezObjectWorld::PopulationLimitMessage);
  EXPECT_EQ(world->Count(), 20);
  // An inactive person does not count.
  world->Clear();
  for (int i = 0; i < 11; ++i) world->Spawn(0, {-60.0f + 5 * i, 3});
  world->Bodies()[0]->Owner().SetActive(false);
  EXPECT_EQ(world->CloneCharacters(nullptr, nullptr), "克隆完成 · 已随机生成10名人物");
  // Nor does a dead one.
  world->Clear();
  for (int i = 0; i < 11; ++i) world->Spawn(0, {-60.0f + 5 * i, 3});
  world->Bodies()[3]->Vitals()->Vanish(0);
  ASSERT_TRUE(world->Bodies()[3]->Vitals()->IsDead());
  EXPECT_EQ(world->CloneCharacters(nullptr, nullptr), "克隆完成 · 已随机生成10名人物");
  // Over the population limit even a machine is refused for it first...
  VeduvezBody* machine = world->Spawn(VeduvezObjectCatalog::IndexOf("future_cloning_machine"), {0, 3});
  world->Bodies()[1]->Owner().SetActive(false);
  EXPECT_EQ(world->CloneCharacters(machine, nullptr), VeduvezObjectWorld::PopulationLimitMessage);
  // ...and under it, a machine without its item behaviour is not usable.
  world->Clear();
  machine = world->Spawn(VeduvezObjectCatalog::IndexOf("future_cloning_machine"), {0, 3});
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(world->CloneCharacters(machine, nullptr), "克隆机不可用");
  EXPECT_EQ(world->Count(), 1);
}

TEST_F(QuickBattle, ABodyWithAnUnknownRowDoesNotBreakCloning) {
  VeduvezBody* odd = world->Spawn(0, {-40, 3});
  ASSERT_NE(odd, nullptr);
  odd->DefinitionIndex = 1 << 28;  // a record whose row the table no longer has
  EXPECT_EQ(world->CloneCharacters(nullptr, nullptr), "克隆完成 · 已随机生成10名人物");
  EXPECT_EQ(world->Count(), 11);
}

TEST_F(QuickBattle, WeaponsGoIntoFreeHandsOrBesideThePeople) {
  EXPECT_EQ(world->DistributeRandomWeapons(nullptr), "场景中没有车外存活人物 · 未配发武器");
  VeduvezBody* a = world->Spawn(0, {-10, 2.5f});
  VeduvezBody* b = world->Spawn(0, {10, 2.5f});
  Frames(2);
  engine::Time::SetTimeScale(0);
  EXPECT_EQ(*world->WeaponDistributionRestriction(), "恢复时间后可使用物品");
  engine::Time::SetTimeScale(1);
  EXPECT_FALSE(world->WeaponDistributionRestriction());
  std::vector<VeduvezBody*> delivered;
  EXPECT_EQ(world->DistributeRandomWeapons([&](VeduvezBody* w) { delivered.push_back(w); }),
            "武器配发完成 · 2人各获得一件随机武器 · 已装备2件");
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0]->GripPoint()->Holder(), a->Holding());
  EXPECT_EQ(delivered[1]->GripPoint()->Holder(), b->Holding());
  // Everybody holds a weapon now.
  EXPECT_EQ(*world->WeaponDistributionRestriction(), "车外存活人物均已握持武器 · 无需配发");

  // Hands that cannot take it: the weapon lies in front of (right of) the person, on the floor.
  world->Clear();
  Frames(1);
  a = world->Spawn(0, {-10, 2.5f});
  a->Holding()->SetEnabled(false);
  delivered.clear();
  EXPECT_EQ(world->DistributeRandomWeapons([&](VeduvezBody* w) { delivered.push_back(w); }),
            "武器配发完成 · 1人各获得一件随机武器 · 已装备0件，其余已放在人物身旁");
  ASSERT_EQ(delivered.size(), 1u);
  const auto& row = VeduvezObjectCatalog::Definitions()[delivered[0]->DefinitionIndex];
  EXPECT_TRUE(row.GripPixel.has_value());
  EXPECT_GE(delivered[0]->Owner().Position().x, VeduvezPart::BoundsOf(*a).Max().x);
  EXPECT_NEAR(delivered[0]->Owner().Position().y, VeduvezPart::BoundsOf(*a).Min().y + row.Size.y / 2 + 0.08f, 1e-3f);
  // A person facing left gets the weapon on its left first.
  world->Clear();
  Frames(1);
  VeduvezBody* left = world->Spawn(0, {0, 2.5f});
  Frames(2);
  ASSERT_TRUE(left->Person()->Flip());
  ASSERT_LT(left->Person()->FacingSign(), 0);
  left->Holding()->SetEnabled(false);
  delivered.clear();
  world->DistributeRandomWeapons([&](VeduvezBody* w) { delivered.push_back(w); });
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_LE(delivered[0]->Owner().Position().x, VeduvezPart::BoundsOf(*left).Min().x);
}

}  // namespace
}  // namespace world_test
