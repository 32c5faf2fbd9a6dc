/*
 * Connects props and explosives to a world. Install checks that the weapon service exists, adds
 * the shared components, registers a hook that gives new bodies their behaviours, and fills the
 * slots through which weapons, hands and gestures reach props. The slot functions hold no prop
 * state: they ask the body they are given for its crate, explosive, charge, item or durability,
 * and a missing one gives a neutral answer. World-wide effects are reached through weak handles,
 * and the world's events drive the release of resources.
 */
#include "props/VeduvezProps.h"

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "props/VeduvezCharge.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezExplosionDamage.h"
#include "props/VeduvezExplosive.h"
#include "props/VeduvezExplosiveEffects.h"
#include "props/VeduvezItem.h"
#include "props/VeduvezItemDurability.h"
#include "props/VeduvezItemProfile.h"
#include "props/VeduvezPropHooks.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezInstallRequirement.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace VeduvezProps {

namespace {

// The tests run one after another rather than as alternatives, so one body can gather several
// behaviours. In each case the body is handed its reference before Initialize runs. A body without
// a primary piece gets none, and the later slots then see null for it.
void AttachBehaviours(VeduvezObjectWorld& world, VeduvezBody& body, const VeduvezObjectDefinition& row) {
  VeduvezPart* primary = body.Primary();
  if (!primary) return;
  engine::SceneObject& obj = *primary->OwnerPtr();
  if (row.Id == "c4") {
    auto* charge = obj.AddComponent<VeduvezCharge>();
    body.SetCharge(engine::Ref<VeduvezCharge>(charge));
    charge->Initialize(&body, &world);
  }
  if (row.Category == VeduvezObjectCategory::Explosive) {
    auto* explosive = obj.AddComponent<VeduvezExplosive>();
    body.SetExplosive(engine::Ref<VeduvezExplosive>(explosive));
    explosive->Initialize(&body, &world);
  }
  if (row.Id == "crate") {
    auto* crate = obj.AddComponent<VeduvezCrate>();
    body.SetCrate(engine::Ref<VeduvezCrate>(crate));
    crate->Initialize(&body, &world);
  }
  // Usable props take surface and durability from their profile and return here, so the block
  // below cannot add a second durability component to the same object.
  if (auto profile = VeduvezItemProfile::For(row.Id)) {
    auto* item = obj.AddComponent<VeduvezItem>();
    body.SetItem(engine::Ref<VeduvezItem>(item));
    item->Initialize(&body, &world, *profile);
    auto* durability = obj.AddComponent<VeduvezItemDurability>();
    body.SetItemDurability(engine::Ref<VeduvezItemDurability>(durability));
    durability->Initialize(&body, profile->Surface, profile->Durability);
    return;
  }
  float workshop = 0;
  const bool chain = row.Id == "ostrivel", rune = row.Id == "kaltheris";
  const bool work = VeduvezObjectCatalog::TryWorkshopObjectDurability(row.Id, workshop) && workshop > 0;
  if (chain || rune || work) {
    auto* durability = obj.AddComponent<VeduvezItemDurability>();
    body.SetItemDurability(engine::Ref<VeduvezItemDurability>(durability));
    // The two named ids keep their own figures even when the catalog also lists a workshop
    // durability, which then changes just the surface. With no listing, "ostrivel" is Metal with
    // 260; an unnamed id listed at 80 is Generic with 80.
    durability->Initialize(&body, work ? VeduvezSurfaceKind::Generic : VeduvezSurfaceKind::Metal,
                           chain ? 260.0f : rune ? 300.0f : workshop);
  }
}

// Runs when the world reports a body as being removed. Each behaviour is tested separately because
// a body may carry more than one of them.
void Release(VeduvezBody& body) {
  if (VeduvezItemDurability* d = body.ItemDurability()) d->ReleaseResources();
  if (VeduvezCrate* crate = body.Crate()) crate->ReleaseResources();
  if (VeduvezCharge* charge = body.Charge()) charge->ReleaseResources();
  if (VeduvezExplosive* explosive = body.Explosive()) explosive->ReleaseResources();
}

void FillWeaponSlots(VeduvezObjectWorld& world, VeduvezWeaponService& service) {
  engine::Ref<VeduvezObjectWorld> worldRef(&world);
  auto& n = service.Neighbours;
  // The impulse goes to the first intact taker, crate before durability. False means that neither
  // was there unbroken, so nothing was pushed.
  n.NudgeProp = [](VeduvezBody& body, Vec2 impulse, Vec2 point) {
    if (VeduvezCrate* crate = body.Crate(); crate && !crate->Broken()) {
      crate->Nudge(impulse, point);
      return true;
    }
    if (VeduvezItemDurability* d = body.ItemDurability(); d && !d->Broken()) {
      d->Nudge(impulse, point);
      return true;
    }
    return false;
  };
  // Unlike a nudge, fire reaches all three kinds a body carries; none of them stops the others.
  // The explosive alone is told which side lit it.
  n.IgniteProp = [](VeduvezBody& body, const VeduvezBattleFaction& side) {
    if (VeduvezCrate* crate = body.Crate()) crate->Ignite();
    if (VeduvezExplosive* e = body.Explosive()) e->Ignite(side);
    if (VeduvezItemDurability* d = body.ItemDurability()) d->Ignite();
  };
  n.ExtinguishProp = [](VeduvezBody& body) {
    if (VeduvezCrate* crate = body.Crate()) crate->Extinguish();
    if (VeduvezExplosive* e = body.Explosive()) e->Extinguish();
    if (VeduvezItemDurability* d = body.ItemDurability()) d->Extinguish();
  };
  n.RememberAttack = [](VeduvezBody& body, const VeduvezBattleFaction& side) {
    if (VeduvezExplosive* e = body.Explosive()) e->RememberAttack(side);
  };
  // The durability's own surface wins, and a crate without that component counts as Wood. On
  // false, kind is left as the caller set it.
  n.PropSurface = [](const VeduvezBody& body, VeduvezSurfaceKind& kind) {
    if (const VeduvezItemDurability* d = body.ItemDurability()) {
      kind = d->Kind();
      return true;
    }
    if (body.Crate()) {
      kind = VeduvezSurfaceKind::Wood;
      return true;
    }
    return false;
  };
  // A crate's answer is final: durability is consulted just for bodies without a crate.
  n.PropBroken = [](const VeduvezBody& body) {
    if (const VeduvezCrate* crate = body.Crate()) return crate->Broken();
    if (const VeduvezItemDurability* d = body.ItemDurability()) return d->Broken();
    return false;
  };
  n.PropDurabilityShare = [](const VeduvezBody& body) {
    const VeduvezItemDurability* d = body.ItemDurability();
    // Props without durability, or with zero capacity, count as whole, which also avoids a
    // division by zero. With 65 left of 260 the share is 0.25.
    return d && d->Capacity() > 0 ? d->Remaining() / d->Capacity() : 1.0f;
  };
  n.ApplyRoundBlast = [worldRef](VeduvezBody* source, Vec2 centre, float radius, float dose, float impulse,
                                 const VeduvezBattleFaction& faction, bool protectCarrier) {
    VeduvezExplosionDamage::ApplyRound(worldRef.Get(), source, centre, radius, dose, impulse, faction, protectCarrier);
  };
  // Does nothing once the world or its fields component is gone.
  n.ExtinguishAlong = [worldRef](Vec2 from, Vec2 to, float seconds) {
    if (VeduvezObjectWorld* w = worldRef.Get())
      if (VeduvezExplosiveEffects* fields = w->ExplosiveEffects()) fields->ExtinguishAlong(from, to, seconds);
  };
}

void FillUseSlots(VeduvezObjectWorld& world) {
  VeduvezPropUse& use = world.PropUse();
  use.CanActivate = [](VeduvezBody& body) { return body.Item() && body.Item()->CanActivate(); };
  use.Activate = [](VeduvezBody& body, std::function<void(const std::string&)> completed) {
    return body.Item() ? body.Item()->Activate(std::move(completed)) : std::string();
  };
  // An explosive takes precedence over a charge. For a charge, the text depends on whether
  // BeginCountdown accepted the call; a body with neither gives an empty string.
  use.ActivateExplosive = [](VeduvezBody& body) -> std::string {
    if (VeduvezExplosive* e = body.Explosive()) return e->Activate();
    if (VeduvezCharge* charge = body.Charge()) return charge->BeginCountdown() ? "C4 已启动" : "C4 即将引爆";
    return "";
  };
  use.PrepareForDrag = [](VeduvezBody& body) {
    if (VeduvezItem* item = body.Item()) item->PrepareForDrag();
    if (VeduvezExplosive* e = body.Explosive()) e->DetachForDrag();
  };
  use.Hint = [](VeduvezBody& body) -> std::string {
    if (VeduvezItem* item = body.Item()) return item->Hint();
    if (VeduvezExplosive* e = body.Explosive()) return e->Hint();
    return "";
  };
  // The address is that of this lambda's own parameter, valid only until the call returns.
  use.TryFeed = [](VeduvezBody& food, Vec2 pointer) { return food.Item() && food.Item()->TryFeed(&pointer); };
  use.IsFood = [](int row) {
    const auto& rows = VeduvezObjectCatalog::Definitions();
    // Any row outside the catalog, such as -1, is simply not food; without this test it would
    // index past the vector.
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    auto profile = VeduvezItemProfile::For(rows[row].Id);
    return profile && profile->Nutrition > 0;
  };
  // The hands choose no broken blade for a battle.
  world.PersonHooks().ItemBroken = [](const VeduvezBody& item) {
    const VeduvezItemDurability* d = item.ItemDurability();
    return d && d->Broken();
  };
  // The flag in the profile is not enough: a machine that is no longer intact stops counting as a
  // cloning machine.
  world.SetCloningMachineCheck([](const VeduvezBody& machine) {
    const VeduvezItem* item = machine.Item();
    return item && item->Intact() && item->Profile().CloningMachine;
  });
}

}  // namespace

void Install(VeduvezObjectWorld& world) {
  engine::SceneObject& obj = world.Owner();
  // The hooks component doubles as the installed mark. Without this test a second call would
  // subscribe the events twice and attach two sets of behaviours to each new body.
  if (obj.GetComponent<VeduvezPropHooks>()) return;
  auto* service = obj.GetComponent<VeduvezWeaponService>();
  // The weapon service must exist first, because its slots are filled below. The test precedes
  // every AddComponent here, so a refused call leaves no mark and a later one can still install.
  if (!VeduvezRequireInstalled(service != nullptr, "The props", "the weapons")) return;
  obj.AddComponent<VeduvezPropHooks>();
  auto* fields = obj.AddComponent<VeduvezExplosiveEffects>();
  fields->Initialize(&world);
  world.SetExplosiveEffects(engine::Ref<VeduvezExplosiveEffects>(fields));
  // The callbacks below capture weak handles instead of raw pointers, so one that fires after its
  // target is destroyed finds null and does nothing.
  engine::Ref<VeduvezObjectWorld> worldRef(&world);
  engine::Ref<VeduvezExplosiveEffects> fieldsRef(fields);
  world.AddBehaviourHook([worldRef](VeduvezBody& body, const VeduvezObjectDefinition& row) {
    if (VeduvezObjectWorld* w = worldRef.Get()) AttachBehaviours(*w, body, row);
  });
  world.Removing.Subscribe([](VeduvezBody& body) { Release(body); });
  // Clearing drops just the cleanup smoke and keeps the fields component usable; its resources are
  // freed on Releasing.
  world.Clearing.Subscribe([fieldsRef] {
    if (VeduvezExplosiveEffects* f = fieldsRef.Get()) f->ClearCleanupSmoke();
  });
  world.Releasing.Subscribe([fieldsRef] {
    if (VeduvezExplosiveEffects* f = fieldsRef.Get()) f->ReleaseResources();
  });
  FillWeaponSlots(world, *service);
  FillUseSlots(world);
  world.Screen().ExplosiveHints = [](const std::string& id) { return VeduvezExplosive::HintFor(id); };
}

}  // namespace VeduvezProps
