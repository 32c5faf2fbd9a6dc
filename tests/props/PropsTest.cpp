#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/FixedJoint.h"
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
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "props/VeduvezWeaponVendingEffect.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "support/ContentPacks.h"
#include "sandbox/VeduvezSandbox.h"
#include "PropsFixture.h"

namespace {

using engine::Vec2;

struct Props : props_test::PropsWorld {
  static void Freeze(VeduvezBody* b) {
    for (const auto& ref : *b->Parts())
      if (VeduvezPart* p = ref.Get())
        if (auto* rb = p->RigidBody.Get()) rb->SetType(engine::BodyType::Kinematic);
  }
  static float Now() { return static_cast<float>(engine::Time::fixedTime()); }
  static VeduvezPart* PartOfBody(VeduvezBody* b, int i) { return (*b->Parts())[static_cast<size_t>(i)].Get(); }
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

// Nothing passes through anything, however fast it comes. A pass is the piece's centre
// going through a target from one side to beyond the other between two steps, seen from
// the target both before and after the step (a target knocked aside or spun away is not passed through).
struct Watched {
  engine::Ref<engine::Collider> collider;
  Vec2 half{}, at{};
  float turn = 0;
  static Watched Of(engine::Collider* c) {
    Watched w{engine::Ref<engine::Collider>(c)};
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) w.half = box->Size() * 0.5f;
    if (auto* circle = dynamic_cast<engine::CircleCollider*>(c)) w.half = {circle->Radius(), circle->Radius()};
    w.Sample();
    return w;
  }
  void Sample() {
    if (engine::Collider* c = collider.Get()) {
      at = c->Bounds().center();
      engine::RigidBody* rb = c->AttachedRigidBody();
      turn = rb ? rb->Rotation() : c->Owner().Rotation();
    }
  }
  // Whether the straight path from..to goes from one side of this target as it stood, through
  // its middle, to beyond its other side (squeezed into it, as in a heap, is not through).
  bool Crossed(Vec2 from, Vec2 to, Vec2 centre, float degrees) const {
    const Vec2 a = (from - centre).Rotated(-degrees), b = (to - centre).Rotated(-degrees);
    auto across = [](float a0, float b0, float a1, float b1, float depth, float reach) {
      if (!((a0 < -depth && b0 > depth) || (a0 > depth && b0 < -depth))) return false;
      const float t = a0 / (a0 - b0);
      return std::fabs(a1 + (b1 - a1) * t) < reach;
    };
    return across(a.x, b.x, a.y, b.y, half.x, half.y) || across(a.y, b.y, a.x, b.x, half.y, half.x);
  }
};

std::vector<Watched> SolidPieces(VeduvezBody* body) {
  std::vector<Watched> out;
  for (const auto& ref : *body->Parts())
    if (VeduvezPart* part = ref.Get()) {
      // The main collider and the further shapes (which may repeat it, or be none at all).
      std::vector<engine::Ref<engine::Collider>> shapes = part->Shapes.value_or(std::vector<engine::Ref<engine::Collider>>{});
      shapes.insert(shapes.begin(), part->Collider);
      for (size_t i = 0; i < shapes.size(); ++i)
        if (engine::Collider* c = shapes[i].Get(); c && !c->IsTrigger() &&
            std::none_of(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(i), [&](const auto& r) { return r.Get() == c; }))
          out.push_back(Watched::Of(c));
    }
  return out;
}

// Steps, failing on the first pass of a mover through a target; true when a mover met a
// target (came close, or something took a fifth of its speed or turned it). A target that
// breaks is gone; the fragments of `breaking` join the targets as they appear, and fail when
// they appear inside a mover (it would be seen passing through the broken target).
bool FlyAndWatch(Props& fx, std::vector<Watched> movers, std::vector<Watched> targets, int steps,
                 VeduvezBody* breaking = nullptr) {
  bool met = false;
  std::vector<Vec2> launch;
  for (const Watched& w : movers) {
    engine::Collider* c = w.collider.Get();
    launch.push_back(c && c->AttachedRigidBody() ? c->AttachedRigidBody()->Velocity() : Vec2{});
  }
  for (int s = 0; s < steps; ++s) {
    for (Watched& w : movers) w.Sample();
    std::vector<Watched> before = targets;
    std::vector<Vec2> from;
    for (const Watched& w : movers) from.push_back(w.at);
    fx.Steps(1);
    std::vector<Watched> fresh;
    if (breaking)
      for (Watched& piece : SolidPieces(breaking)) {
        engine::Collider* pc = piece.collider.Get();
        if (!pc->HasShapes() ||
            std::any_of(targets.begin(), targets.end(), [&](const Watched& w) { return w.collider.Get() == pc; }))
          continue;
        for (const Watched& m : movers)
          if (engine::Collider* mc = m.collider.Get(); mc && mc->Distance(*pc).distance < -0.02f) {
            ADD_FAILURE() << pc->Owner().Name() << " appeared inside " << mc->Owner().Name() << " at step " << s;
            return met;
          }
        fresh.push_back(piece);
      }
    for (size_t t = targets.size(); t-- > 0;)
      if (engine::Collider* tc = targets[t].collider.Get(); !tc || !tc->HasShapes()) {
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(t));
        before.erase(before.begin() + static_cast<std::ptrdiff_t>(t));
      }
    for (size_t m = 0; m < movers.size(); ++m) {
      movers[m].Sample();
      engine::Collider* mc = movers[m].collider.Get();
      if (!mc) continue;
      if (engine::RigidBody* rb = mc->AttachedRigidBody())
        if (Vec2::Dot(rb->Velocity(), launch[m]) < 0.8f * launch[m].SqrLength()) met = true;
      for (size_t t = 0; t < targets.size(); ++t) {
        targets[t].Sample();
        engine::Collider* tc = targets[t].collider.Get();
        if (!tc) continue;
        if (mc->Distance(*tc).distance < 0.05f) met = true;
        const bool pass = before[t].Crossed(from[m], movers[m].at, before[t].at, before[t].turn) &&
                          targets[t].Crossed(from[m], movers[m].at, targets[t].at, targets[t].turn);
        if (pass) {
          ADD_FAILURE() << mc->Owner().Name() << " passed through " << tc->Owner().Name() << " at step " << s;
          return met;
        }
      }
    }
    targets.insert(targets.end(), fresh.begin(), fresh.end());
  }
  return met;
}

TEST_F(Props, NothingTunnelsAtAnySpeed) {
  std::vector<engine::SceneObject*> made;  // each case clears up after itself
  auto spawn = [&](const char* id, Vec2 at) {
    VeduvezBody* b = Spawn(id, at);
    if (b) made.push_back(b->OwnerPtr());
    return b;
  };
  auto clear = [&] {
    for (engine::SceneObject* o : made) engine::Destroy(o);
    made.clear();
    Steps(1);
  };
  // A brick thrown flat (no gravity, so it arrives where aimed) at each target at each speed.
  struct Target {
    const char* name;
    std::function<std::vector<Watched>()> make;  // the target standing at x 0 on the ground
    float aimHeight;                             // above the ground, or 0 for the target's middle
  };
  auto wall = [&] {
    auto* o = engine::SceneObject::Create("Thin wall");
    made.push_back(o);
    o->SetPosition(Vec2(0, 3));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize({0.06f, 6});
    return std::vector<Watched>{Watched::Of(box)};
  };
  auto forearm = [&] {
    VeduvezBody* person = spawn("vonnel_person", {0, 0});
    Steps(20);  // standing
    std::vector<Watched> arm;
    for (Watched& w : SolidPieces(person))
      if (w.collider->Owner().Name() == "Near forearm") arm.push_back(w);
    return arm;
  };
  auto crate = [&] { return SolidPieces(spawn("crate", {0, 0.75f})); };
  // What comes at a heap meets many shapes of many bodies at once, few of them fast.
  auto heap = [&] {
    std::vector<Watched> rifles;
    for (int i = 0; i < 3; ++i) {
      for (Watched& w : SolidPieces(spawn("automatic_rifle", {0.1f * static_cast<float>(i), 0.4f + 0.3f * static_cast<float>(i)})))
        rifles.push_back(w);
      Steps(10);
    }
    Steps(40);  // settled
    for (Watched& w : rifles) w.Sample();
    return rifles;
  };
  const Target targets[] = {
      {"thin wall", wall, 1.0f}, {"standing forearm", forearm, 0}, {"crate", crate, 0.75f}, {"heap of rifles", heap, 0}};
  const float speeds[] = {5, 10, 20, 40, 80};
  // An item thrown flat, its nearest end `gap` short of `aim`; a gun is one body of many shapes.
  auto throwItem = [&](const char* id, Vec2 aim, float gap, float speed) {
    VeduvezBody* item = spawn(id, aim + Vec2(40, 0));
    engine::RigidBody* rb = item ? item->Primary()->RigidBody.Get() : nullptr;
    if (!rb) return std::vector<Watched>{};
    float front = 0;  // the body's nearest end ahead of its origin
    for (const Watched& w : SolidPieces(item))
      if (engine::Collider* c = w.collider.Get()) front = std::max(front, rb->Position().x - c->Bounds().xMin());
    rb->SetPositionAndRotation(aim + Vec2(gap + front, 0), 0);
    rb->SetGravityScale(0);
    rb->SetVelocity({-speed, 0});
    return SolidPieces(item);
  };
  for (const char* mover : {"brick", "automatic_rifle"})
    for (const Target& target : targets)
      for (float speed : speeds) {
        SCOPED_TRACE(std::string(mover) + " at the " + target.name + " at " + std::to_string(speed) + " m/s");
        std::vector<Watched> hit = target.make();
        ASSERT_FALSE(hit.empty());
        const Vec2 aim = target.aimHeight > 0 ? Vec2(0, target.aimHeight) : hit[0].at;
        std::vector<Watched> thrown = throwItem(mover, aim, 2.3f, speed);
        ASSERT_FALSE(thrown.empty());
        EXPECT_TRUE(FlyAndWatch(*this, thrown, hit, 2 + static_cast<int>(150 / speed))) << "never reached";
        clear();
      }
  for (const char* mover : {"brick", "automatic_rifle"}) {
    SCOPED_TRACE(std::string(mover) + " at projectile speed through a plank standing on its end");
    VeduvezBody* plank = spawn("wooden_plank", {0, 3});
    engine::RigidBody* p = plank->Primary()->RigidBody.Get();
    p->SetPositionAndRotation({0, 3}, 90);
    p->SetGravityScale(0);
    Steps(1);
    EXPECT_TRUE(FlyAndWatch(*this, throwItem(mover, {0, 3}, 2.8f, 95), SolidPieces(plank), 10, plank)) << "never reached";
    clear();
  }
  // A gun flung out of a heap of guns starts with many contacts (with the most, it sweeps
  // against static geometry only, and what it strikes sweeps for it).
  for (const Target& target : targets)
    for (float speed : {20.0f, 80.0f}) {
      SCOPED_TRACE("a rifle flung out of a heap of rifles at the " + std::string(target.name) + " at " + std::to_string(speed) + " m/s");
      std::vector<Watched> hit = target.make();
      ASSERT_FALSE(hit.empty());
      // Against the tall wall the flung rifle lies between two; elsewhere under them.
      const bool wallRow = target.name == std::string("thin wall");
      const Vec2 aim = wallRow ? Vec2(0, 3) : target.aimHeight > 0 ? Vec2(0, target.aimHeight) : hit[0].at;
      for (float dy : {wallRow ? -1.22f : 2.44f, 1.22f})  // a hand's breadth apart
        ASSERT_FALSE(throwItem("automatic_rifle", aim + Vec2(0, dy), 0.3f, 0).empty());
      std::vector<Watched> thrown = throwItem("automatic_rifle", aim, 0.3f, speed);
      ASSERT_FALSE(thrown.empty());
      EXPECT_TRUE(FlyAndWatch(*this, thrown, hit, 2 + static_cast<int>(150 / speed))) << "never reached";
      clear();
    }
  for (float speed : {5.0f, 10.0f, 20.0f}) {
    SCOPED_TRACE("a person falling on a heap of rifles at " + std::to_string(speed) + " m/s");
    std::vector<Watched> rifles = heap();
    VeduvezBody* falling = spawn("vonnel_person", {0, 8});
    for (const auto& ref : *falling->Parts())
      if (VeduvezPart* part = ref.Get())
        if (engine::RigidBody* r = part->RigidBody.Get()) r->SetVelocity({0, -speed});
    EXPECT_TRUE(FlyAndWatch(*this, SolidPieces(falling), rifles, 2 + static_cast<int>(250 / speed))) << "never reached";
    clear();
  }
  // Faster, a thrown person's joints can drag a limb past another inside one step, as they
  // did when every piece swept against everything (the physics' sweeps ignore joints).
  for (float speed : {5.0f, 10.0f, 20.0f}) {
    SCOPED_TRACE("a person thrown into a heap of three at " + std::to_string(speed) + " m/s");
    std::vector<Watched> heap;
    for (int i = 0; i < 3; ++i) {
      for (Watched& w : SolidPieces(spawn("vonnel_person", {0, 1}))) heap.push_back(w);
      Steps(10);
    }
    Steps(60);
    VeduvezBody* thrown = spawn("vonnel_person", {5, 4});
    for (const auto& ref : *thrown->Parts())
      if (VeduvezPart* part = ref.Get())
        if (engine::RigidBody* r = part->RigidBody.Get()) r->SetVelocity({-speed, 0});
    EXPECT_TRUE(FlyAndWatch(*this, SolidPieces(thrown), heap, 2 + static_cast<int>(250 / speed))) << "never reached";
    clear();
  }
}

}  // namespace

namespace {

using Phase = VeduvezExplosive::Phase;

bool Spent(const engine::Ref<VeduvezBody>& b) { return !b.Get() || !b->Explosive() || b->Explosive()->State() == Phase::Spent; }

TEST_F(Props, AnArmedLandmineGoesOffUnderAMovingBodyButNotUnderTheGround) {
  VeduvezBody* mine = Spawn("landmine", {0, 0.3f});
  Steps(20);  // settled on the ground
  engine::Ref<VeduvezBody> ref(mine);
  mine->Explosive()->Activate();
  Steps(55);
  ASSERT_EQ(mine->Explosive()->State(), Phase::Armed);
  Steps(40);  // lying on the ground, touched by it all along
  EXPECT_EQ(mine->Explosive()->State(), Phase::Armed);
  // A crate resting on a kinematic stand above it, lowered onto the mine: a kinematic touch is no trigger.
  VeduvezBody* crate = Spawn("crate", {0, 3});
  Freeze(crate);
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*crate);
  rb->SetVelocity({0, -2});
  for (int i = 0; i < 60 && ref.Get() && mine->Explosive()->State() == Phase::Armed; ++i) Steps(1);
  EXPECT_EQ(mine->Explosive()->State(), Phase::Armed);
  // Let fall, the same crate sets it off a tenth of a second after it lands.
  rb->SetType(engine::BodyType::Dynamic);
  rb->SetVelocity({0, -3});
  int steps = 0;
  while (steps < 50 && !Spent(ref) && mine->Explosive()->State() == Phase::Armed) Steps(1), ++steps;
  ASSERT_FALSE(Spent(ref));
  EXPECT_EQ(mine->Explosive()->State(), Phase::Fused);
  EXPECT_NEAR(mine->Explosive()->DueAt() - Now(), 0.1f, 0.021f);
  Steps(8);
  EXPECT_TRUE(Spent(ref));
}

TEST_F(Props, AStickyBombStaysOnWhatItTouchesUntilItsWeldBreaks) {
  VeduvezBody* crate = Spawn("crate", {0, 0.75f});
  Steps(20);
  VeduvezBody* bomb = Spawn("sticky_bomb", {0, 2.2f});
  ASSERT_TRUE(bomb && bomb->Explosive());
  bomb->Explosive()->Activate();  // four seconds of fuse
  engine::SceneObject* o = bomb->Primary()->OwnerPtr();
  engine::RigidBody* crateBody = VeduvezPart::RigidBodyOf(*crate);
  engine::FixedJoint* weld = nullptr;
  for (int i = 0; i < 60 && !weld; ++i) {
    Steps(1);
    weld = o->GetComponent<engine::FixedJoint>();
  }
  ASSERT_TRUE(weld) << "it never stuck";
  EXPECT_EQ(weld->ConnectedBody(), crateBody);
  // The crate is pushed along: the bomb goes with it.
  engine::RigidBody* bombBody = VeduvezPart::RigidBodyOf(*bomb);
  const Vec2 from = crateBody->Position(), bombFrom = bombBody->Position();
  crateBody->SetVelocity({4, 0});
  Steps(10);
  const float travel = crateBody->Position().x - from.x;
  EXPECT_GT(travel, 0.2f);
  EXPECT_GT(bombBody->Position().x - bombFrom.x, 0.8f * travel);
  EXPECT_TRUE(o->GetComponent<engine::FixedJoint>());
  // Torn away hard, the weld breaks in that step (its limit is 1600).
  bombBody->SetVelocity({0, 80});
  Steps(1);
  engine::FixedJoint* left = o->GetComponent<engine::FixedJoint>();
  EXPECT_TRUE(!left || left->IsDestroying()) << "the weld held";
  // Whatever it has stuck to since, once that is gone the bomb flies free under gravity alone.
  Steps(5);
  world->Remove(crate);
  Steps(3);
  engine::FixedJoint* weldNow = o->GetComponent<engine::FixedJoint>();
  EXPECT_TRUE(!weldNow || weldNow->IsDestroying() || !weldNow->ConnectedBody());
  const float v = bombBody->Velocity().y;
  Steps(5);
  EXPECT_NEAR(bombBody->Velocity().y - v, -9.81f * 0.1f, 0.15f);
  EXPECT_EQ(bomb->Explosive()->State(), Phase::Fused);
}

TEST_F(Props, AFireworkRisesAlongItsTipAndBurstsOnImpactOrAfterItsFlight) {
  // In the open it leans 45 degrees, so that it burns out before it could reach the ceiling or a wall.
  for (const bool roof : {false, true}) {
    SCOPED_TRACE(roof ? "under a roof" : "in the open");
    const float x = roof ? 20.0f : -40.0f, lean = roof ? 0.0f : -45.0f;
    VeduvezBody* rocket = Spawn("firework", {x, 3});
    ASSERT_TRUE(rocket && rocket->Explosive());
    engine::Ref<VeduvezBody> ref(rocket);
    engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*rocket);
    Freeze(rocket);  // on a stand for the fuse
    rb->SetRotation(lean);
    engine::SceneObject* roofObject = nullptr;
    if (roof) {
      roofObject = engine::SceneObject::Create("Roof");
      roofObject->SetPosition(Vec2(x, 7));
      roofObject->AddComponent<engine::BoxCollider>()->SetSize({4, 0.5f});
    }
    rocket->Explosive()->Activate();
    Steps(45);
    rb->SetType(engine::BodyType::Dynamic);
    int steps = 0;
    while (steps < 20 && rocket->Explosive()->State() != Phase::Flying) Steps(1), ++steps;
    ASSERT_EQ(rocket->Explosive()->State(), Phase::Flying);
    const float takeOff = Now(), start = rb->Position().y;
    const float startX = rb->Position().x;
    Steps(10);
    EXPECT_GT(rb->Position().y - start, 0.3f);  // thrust along its tip
    if (roof) EXPECT_NEAR(rb->Position().x, startX, 0.05f);
    else EXPECT_GT(rb->Position().x - startX, 0.3f);
    while (!Spent(ref) && Now() - takeOff < 2.5f) Steps(1);
    EXPECT_TRUE(Spent(ref));
    if (roof) {
      EXPECT_LT(Now() - takeOff, 1.2f);  // burst against the roof
    } else {
      EXPECT_NEAR(Now() - takeOff, 1.7f, 0.05f);
    }
    if (roofObject) engine::Destroy(roofObject);
  }
}

TEST_F(Props, FoodFeedsAPersonItTouchesOrThePointerPointsAt) {
  VeduvezBody* person = Spawn("vonnel_person", {0, 2.6f});
  Steps(30);
  const Vec2 chestAt = PartOfBody(person, 1)->OwnerPtr()->Position().xy();
  person->Vitals()->Injure(1, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 25, chestAt, {1, 0}, 1));
  Steps(5);
  const float hurt = Durability(person);
  VeduvezBody* cake = Spawn("cake", {4, 0.5f});
  Steps(10);
  engine::Ref<VeduvezBody> ref(cake);
  EXPECT_FALSE(cake->Item()->TryFeed(nullptr));  // nobody within 0.2
  const Vec2 head = PartOfBody(person, 0)->OwnerPtr()->Position().xy();
  engine::Time::SetTimeScale(0);
  EXPECT_FALSE(cake->Item()->TryFeed(&head));
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(cake->Item()->TryFeed(&head));
  Steps(1);
  EXPECT_FALSE(ref.Get());  // eaten
  EXPECT_GT(Durability(person), hurt);
  // Dragged against the person, a second cake is eaten in its own step.
  VeduvezBody* second = Spawn("cake", {4, 0.5f});
  engine::Ref<VeduvezBody> secondRef(second);
  Steps(5);
  const float fed = Durability(person);
  VeduvezPart* chestPiece = PartOfBody(person, 1);
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*second);
  const Vec2 at = chestPiece->ClosestPoint(chestPiece->OwnerPtr()->Position().xy() + Vec2(3, 0));
  rb->SetPosition(at + Vec2(0.05f, 0));
  second->SetIsBeingDragged(true);
  Steps(2);
  EXPECT_FALSE(secondRef.Get());
  EXPECT_GT(Durability(person), fed);
}

}  // namespace

namespace {

// The hands ask the props whether an item's durability is spent (their battle choice passes over
// such a blade); a break also lets go of the grip, so the blade leaves the hand at once.
TEST_F(Props, TheHandsLearnWhenAnItemIsBroken) {
  testsupport::InstallContentPacks({"ostrivel_pack"});
  VeduvezBody* person = Spawn("vonnel_person", {0, 1.2f});
  VeduvezBody* sword = Spawn("ostrivel", {0.5f, 1.5f});
  VeduvezBody* crate = Spawn("crate", {4, 0.75f});
  ASSERT_TRUE(person && sword && crate && sword->ItemDurability() && sword->GripPoint());
  const VeduvezPersonHooks& hooks = world->PersonHooks();
  ASSERT_TRUE(person->Holding()->TryEquipGrantedWeapon(sword->GripPoint()));
  VeduvezGripPoint *gun = nullptr, *melee = nullptr;
  person->Holding()->BattleWeapons(gun, melee);
  EXPECT_EQ(melee, sword->GripPoint());
  EXPECT_FALSE(hooks.IsBroken(*sword));
  EXPECT_FALSE(hooks.IsBroken(*crate)) << "only an item's durability counts";
  sword->ItemDurability()->ApplyShot(sword->ItemDurability()->Capacity() + 1);
  ASSERT_TRUE(sword->ItemDurability()->Broken());
  EXPECT_TRUE(hooks.IsBroken(*sword));
  EXPECT_FALSE(sword->GripPoint()->IsHeld());
  person->Holding()->BattleWeapons(gun, melee);
  EXPECT_EQ(melee, nullptr);
}

}  // namespace
