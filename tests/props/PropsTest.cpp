#include <gtest/gtest.h>

#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "props/VeduvezCharge.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezExplosionDamage.h"
#include "props/VeduvezExplosive.h"
#include "props/VeduvezExplosiveEffects.h"
#include "props/VeduvezItem.h"
#include "props/VeduvezItemDurability.h"
#include "props/VeduvezItemProfile.h"
#include "props/VeduvezProps.h"
#include "props/VeduvezWeaponVendingEffect.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "support/ContentPacks.h"

namespace {

using engine::Vec2;

struct Props : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  VeduvezObjectWorld* world = nullptr;

  void SetUp() override {
    auto* ground = engine::SceneObject::Create("Ground");
    ground->SetPosition(Vec2(0, -2));
    ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezCombatEffects::Install(*world);
    VeduvezWeapons::Install(*world);
    VeduvezProps::Install(*world);
  }
  VeduvezBody* Spawn(const char* id, Vec2 at) { return world->Spawn(VeduvezObjectCatalog::IndexOf(id), at); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  static void Freeze(VeduvezBody* b) {
    for (const auto& ref : *b->Parts())
      if (VeduvezPart* p = ref.Get())
        if (auto* rb = p->RigidBody.Get()) rb->SetType(engine::BodyType::Kinematic);
  }
  static float Now() { return static_cast<float>(engine::Time::fixedTime()); }
  float Durability(VeduvezBody* person) const {
    float sum = 0;
    for (int i = 0; i < 13; ++i) sum += person->Vitals()->State(i).Durability;
    return sum;
  }
};

TEST_F(Props, FactoryAttachesTheBehaviourOfEachRow) {
  testsupport::InstallContentPacks({"ostrivel_pack"});
  struct Case {
    const char* id;
    bool explosive, charge, crate, item, durability;
  };
  for (const Case& c : {Case{"c4", true, true, false, false, false}, {"landmine", true, false, false, false, false},
                        {"crate", false, false, true, false, false}, {"brick", false, false, false, true, true},
                        {"apple", false, false, false, true, true}, {"ostrivel", false, false, false, false, true},
                        {"pistol", false, false, false, false, false}}) {
    VeduvezBody* b = Spawn(c.id, {0, 3});
    ASSERT_TRUE(b) << c.id;
    EXPECT_EQ(b->Explosive() != nullptr, c.explosive) << c.id;
    EXPECT_EQ(b->Charge() != nullptr, c.charge) << c.id;
    EXPECT_EQ(b->Crate() != nullptr, c.crate) << c.id;
    EXPECT_EQ(b->Item() != nullptr, c.item) << c.id;
    EXPECT_EQ(b->ItemDurability() != nullptr, c.durability) << c.id;
    world->Remove(b);
  }
  VeduvezBody* chain = Spawn("ostrivel", {0, 3});
  EXPECT_FLOAT_EQ(chain->ItemDurability()->Capacity(), 260);
  // The chain sword's animator reads its wear and breakage through the weapons' prop slots.
  auto* service = world->Owner().GetComponent<VeduvezWeaponService>();
  chain->ItemDurability()->ApplyShot(130);
  EXPECT_FLOAT_EQ(service->Neighbours.PropDurabilityShare(*chain), 0.5f);
  EXPECT_FALSE(service->PropBroken(*chain));
  chain->ItemDurability()->ApplyShot(200);
  EXPECT_TRUE(service->PropBroken(*chain));
}

TEST_F(Props, BlastReachesWhatItSeesAndSparesTheSource) {
  // Direction share of a shaped blast.
  EXPECT_FLOAT_EQ(VeduvezExplosionDamage::DirectionShare({0, 0}, {5, 0}, {0, 0}), 1);
  EXPECT_FLOAT_EQ(VeduvezExplosionDamage::DirectionShare({0, 0}, {5, 0}, {1, 0}), 1);
  EXPECT_NEAR(VeduvezExplosionDamage::DirectionShare({0, 0}, {-5, 0}, {1, 0}), 0.08f, 1e-6f);
  EXPECT_NEAR(VeduvezExplosionDamage::DirectionShare({0, 0}, {0, 5}, {1, 0}), 0.08f, 1e-6f);

  VeduvezBody* open = Spawn("vonnel_person", {4, 3});
  VeduvezBody* hidden = Spawn("vonnel_person", {-4, 3});
  VeduvezBody* wall = Spawn("brick_wall", {-2, 3});
  VeduvezBody* bomb = Spawn("sticky_bomb", {0, 2});
  for (VeduvezBody* b : {open, hidden, wall, bomb}) ASSERT_TRUE(b);
  Freeze(open);
  Freeze(hidden);
  Freeze(wall);
  wall->Owner().SetLocalScale({1, 4});  // a tall wall: the blast cannot see over it
  Steps(2);
  const float openBefore = Durability(open), hiddenBefore = Durability(hidden);
  VeduvezPart* chest = (*open->Parts())[1].Get();
  EXPECT_GT(VeduvezExplosionDamage::Exposure(world, bomb, chest, {0, 2}), 0.5f);
  VeduvezExplosionDamage::ApplyExplosive(world, bomb, {0, 2}, 8, 150, 7, {0, 0});
  EXPECT_LT(Durability(open), openBefore - 10);
  EXPECT_GT(Durability(hidden), hiddenBefore - 1);
  EXPECT_EQ(bomb->Explosive()->State(), VeduvezExplosive::Phase::Ready);  // the exploding body is never primed
}

TEST_F(Props, TapFusesPrimingAndTheRemoteCharge) {
  struct Fuse {
    const char* id;
    float seconds;
  };
  for (const Fuse& f : {Fuse{"nuclear_bomb", 5}, {"sticky_bomb", 4}, {"fragmentation_grenade", 3},
                        {"directional_bomb", 1}, {"firework", 1}, {"smoke_grenade", 2}, {"flash_grenade", 2}}) {
    VeduvezBody* b = Spawn(f.id, {10, 3});
    ASSERT_TRUE(b) << f.id;
    const std::string text = b->Explosive()->Activate();
    EXPECT_NE(text.find("已启动 · "), std::string::npos) << f.id;
    EXPECT_EQ(b->Explosive()->State(), VeduvezExplosive::Phase::Fused) << f.id;
    EXPECT_NEAR(b->Explosive()->DueAt() - Now(), f.seconds, 1e-4f) << f.id;
    EXPECT_EQ(b->Explosive()->Activate(), "已启动 · " + b->Explosive()->Hint()) << f.id;
    // A blast wave only brings the fuse forward, never back.
    b->Explosive()->PrimeFromWave(1, {});
    EXPECT_NEAR(b->Explosive()->DueAt() - Now(), std::min(f.seconds, 0.18f), 1e-4f) << f.id;
    world->Remove(b);
  }
  VeduvezBody* mine2 = Spawn("landmine", {-20, 3});
  mine2->Explosive()->Activate();
  EXPECT_EQ(mine2->Explosive()->State(), VeduvezExplosive::Phase::Arming);
  Steps(52);
  EXPECT_EQ(mine2->Explosive()->State(), VeduvezExplosive::Phase::Armed);
  EXPECT_EQ(mine2->Explosive()->Activate(), "地雷已解除布防");
  EXPECT_EQ(mine2->Explosive()->State(), VeduvezExplosive::Phase::Ready);
  // Shares below 0.075 do not prime; exactly 0.075 does.
  VeduvezBody* grenade = Spawn("fragmentation_grenade", {20, 3});
  grenade->Explosive()->PrimeFromWave(0.0749f, {});
  EXPECT_EQ(grenade->Explosive()->State(), VeduvezExplosive::Phase::Ready);
  grenade->Explosive()->PrimeFromWave(0.075f, {});
  EXPECT_EQ(grenade->Explosive()->State(), VeduvezExplosive::Phase::Fused);

  VeduvezBody* c4 = Spawn("c4", {30, 3});
  EXPECT_EQ(c4->Explosive()->Activate(), "C4 已启动");
  EXPECT_NEAR(c4->Charge()->DueAt() - Now(), VeduvezCharge::CueDuration, 1e-4f);
  EXPECT_TRUE(c4->Charge()->Lamp()->Enabled());
  EXPECT_EQ(c4->Explosive()->Activate(), "C4 即将引爆");
  engine::Ref<VeduvezBody> c4Ref(c4);
  engine::Ref<VeduvezBody> grenadeRef(grenade);
  Steps(30);
  EXPECT_FALSE(c4Ref.Get());       // the charge went off and removed itself,
  EXPECT_FALSE(grenadeRef.Get());  // and the fused grenade beside it went too
}

TEST_F(Props, SmokeGrowsBlocksSightAndFadesFireFallsAndLightsACrate) {
  VeduvezExplosiveEffects* fields = world->ExplosiveEffects();
  ASSERT_TRUE(fields);
  fields->AddSmoke({0, 5}, 5, 14);
  EXPECT_FALSE(fields->BlocksSight({-10, 5}, {10, 5}));  // radius 0 at first
  Steps(65);
  EXPECT_TRUE(fields->BlocksSight({-10, 5}, {10, 5}));
  EXPECT_TRUE(fields->BlocksSight({0, 5}, {0, 5}));      // a zero segment is its start point
  EXPECT_FALSE(fields->BlocksSight({-10, 12}, {10, 12}));
  fields->AddSmoke({0, 5}, std::nanf(""), 3);
  fields->AddSmoke({0, 5}, 2, -1);
  EXPECT_EQ(fields->Fields().size(), 1u);

  VeduvezBody* crate = Spawn("crate", {20, 0.75f});
  ASSERT_TRUE(crate && crate->Crate());
  Steps(10);
  fields->AddFire({20, 6}, 3, 10, {});
  Steps(80);
  const auto& fire = fields->Fields().back();
  EXPECT_FALSE(fire.Smoke);
  EXPECT_LT(fire.Center.y, 3);  // it fell onto the crate or the ground
  EXPECT_TRUE(crate->Crate()->IsBurning());
}

TEST_F(Props, CrateStagesAndBreaksIntoSixPlanks) {
  EXPECT_EQ(VeduvezCrate::StageFor(320), 0);
  EXPECT_EQ(VeduvezCrate::StageFor(213.34f), 0);
  EXPECT_EQ(VeduvezCrate::StageFor(213.3f), 1);
  EXPECT_EQ(VeduvezCrate::StageFor(106.7f), 1);
  EXPECT_EQ(VeduvezCrate::StageFor(106.6f), 2);
  VeduvezBody* crate = Spawn("crate", {0, 0.75f});
  ASSERT_TRUE(crate);
  Steps(5);
  VeduvezCrate* c = crate->Crate();
  c->ReceiveProjectileHit({0, 0.75f}, {1, 0}, 110);
  EXPECT_EQ(c->Stage(), 1);
  c->ReceiveProjectileHit({0, 0.75f}, {1, 0}, NAN);
  c->ReceiveProjectileHit({0, 0.75f}, {1, 0}, -5);
  EXPECT_FLOAT_EQ(c->Remaining(), 210);
  c->ReceiveProjectileHit({0, 0.75f}, {1, 0}, 110);
  EXPECT_EQ(c->Stage(), 2);
  const size_t pieces = crate->Parts()->size();
  c->ReceiveProjectileHit({0, 0.75f}, {1, 0}, 100);
  EXPECT_TRUE(c->Broken());
  EXPECT_EQ(crate->Parts()->size(), pieces + 6);
  c->ReceiveProjectileHit({0, 0.75f}, {1, 0}, 100);  // nothing more once broken
  EXPECT_EQ(crate->Parts()->size(), pieces + 6);
}

TEST_F(Props, ItemDurabilityWearsInStagesAndBreaksIntoFragments) {
  VeduvezBody* plank = Spawn("wooden_plank", {0, 1});
  ASSERT_TRUE(plank);
  VeduvezItemDurability* d = plank->ItemDurability();
  EXPECT_FLOAT_EQ(d->Capacity(), 130);
  EXPECT_FLOAT_EQ(d->BurnSeconds(), 14);
  d->ApplyShot(130 * 0.24f);
  EXPECT_EQ(d->WearStage(), 0);
  d->ApplyShot(130 * 0.02f);
  EXPECT_EQ(d->WearStage(), 1);
  d->ApplyShot(130 * 0.5f);
  EXPECT_EQ(d->WearStage(), 3);
  const size_t pieces = plank->Parts()->size();
  d->ApplyShot(1000);
  EXPECT_TRUE(d->Broken());
  EXPECT_FLOAT_EQ(d->Remaining(), 0);
  // A plank is more than three times as wide as it is high: one row of up to six fragments.
  EXPECT_GT(plank->Parts()->size(), pieces);
  EXPECT_LE(plank->Parts()->size(), pieces + 6);
  EXPECT_FALSE(plank->Item()->Intact());
  EXPECT_EQ(plank->Item()->Hint(), "物品已损坏 · 可拖动碎片");
}

TEST_F(Props, EachUsableItemDoesItsAction) {
  struct Row {
    const char* id;
    bool anchor, open, gift, cloning, vending;
    float nutrition;
  };
  for (const Row& r : {Row{"brick", true, false, false, false, false, 0}, {"table", true, false, false, false, false, 0},
                       {"wooden_barrel", false, false, false, false, false, 0},
                       {"gift", false, false, true, false, false, 0}, {"tea_box", false, true, false, false, false, 0.06f},
                       {"cake", false, false, false, false, false, 0.22f},
                       {"future_cloning_machine", false, false, false, true, false, 0},
                       {"automatic_weapon_vending_machine", false, false, false, false, true, 0}}) {
    auto p = VeduvezItemProfile::For(r.id);
    ASSERT_TRUE(p) << r.id;
    EXPECT_EQ(p->CanAnchor, r.anchor) << r.id;
    EXPECT_EQ(p->Openable, r.open) << r.id;
    EXPECT_EQ(p->Gift, r.gift) << r.id;
    EXPECT_EQ(p->CloningMachine, r.cloning) << r.id;
    EXPECT_EQ(p->WeaponVendingMachine, r.vending) << r.id;
    EXPECT_FLOAT_EQ(p->Nutrition, r.nutrition) << r.id;
  }
  EXPECT_FALSE(VeduvezItemProfile::For("crate"));
  EXPECT_EQ(VeduvezItemProfile::For("table")->Shapes.size(), 8u);

  VeduvezBody* brick = Spawn("brick", {0, 1});
  EXPECT_EQ(brick->Item()->Activate({}), "已固定 · 点按解除，拖动可重新放置");
  EXPECT_EQ(VeduvezPart::RigidBodyOf(*brick)->Type(), engine::BodyType::Static);
  brick->Item()->PrepareForDrag();
  EXPECT_FALSE(brick->Item()->IsFixed());
  EXPECT_EQ(VeduvezPart::RigidBodyOf(*brick)->Type(), engine::BodyType::Dynamic);

  VeduvezBody* tea = Spawn("tea_box", {5, 1});
  EXPECT_FALSE(tea->Item()->TryFeed(nullptr));  // not edible until opened
  EXPECT_EQ(tea->Item()->Activate({}), "茶盒已打开 · 拖到清醒人物身上即可饮用");

  VeduvezBody* gift = Spawn("gift", {-5, 1});
  const int count = world->Count();
  const std::string unwrapped = gift->Item()->Activate({});
  EXPECT_EQ(unwrapped.rfind("礼物已拆开 · 获得", 0), 0u);
  EXPECT_EQ(world->Count(), count);  // the gift went, its supply came

  engine::Time::SetTimeScale(0);
  EXPECT_EQ(Spawn("brick", {10, 1})->Item()->Activate({}), "恢复时间后可使用物品");
  engine::Time::SetTimeScale(1);

  // The cloning machine starts its effect once its item exists.
  VeduvezBody* machine = Spawn("future_cloning_machine", {-20, 4});
  EXPECT_EQ(machine->Item()->Activate({}), "克隆启动 · 蓄能扫描中");
}

TEST_F(Props, VendingToneAndHologram) {
  const auto charge = VeduvezWeaponVendingEffect::MakeSamples(false);
  const auto release = VeduvezWeaponVendingEffect::MakeSamples(true);
  EXPECT_EQ(charge.size(), 20400u);
  EXPECT_EQ(release.size(), 27600u);
  EXPECT_FLOAT_EQ(charge[0], 0);
  float peak = 0;
  for (float s : charge) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(peak, 0.7f);

  VeduvezBody* machine = Spawn("automatic_weapon_vending_machine", {0, 4});
  // Nobody to arm: the world says so and nothing starts.
  EXPECT_EQ(machine->Item()->Activate({}), "场景中没有车外存活人物 · 未配发武器");
  Spawn("vonnel_person", {8, 3});
  std::string final;
  EXPECT_EQ(machine->Item()->Activate([&](const std::string& m) { final = m; }), "武器传送阵列启动 · 扫描充能中");
  EXPECT_EQ(machine->Item()->Activate({}), "武器传送中 · 请等待能量回收");
  VeduvezWeaponVendingEffect* effect = machine->Item()->VendingEffect();
  EXPECT_GT(effect->VertexCount(), 100u);
  Steps(50);
  EXPECT_TRUE(effect->Dispatched());
  EXPECT_EQ(final.rfind("武器配发完成", 0), 0u);
  Steps(100);
  EXPECT_FALSE(effect->IsPlaying());
}

}  // namespace
