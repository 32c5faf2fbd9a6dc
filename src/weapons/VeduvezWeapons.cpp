/*
 * Adds the weapon service and the projectile pool to the world's scene object and wires them to
 * armour, hands and bodies through callbacks. The combat effects must be in place first, and a
 * repeated install returns the existing service without adding a second set of hooks. From then on
 * the behaviour hook reads a body's row id and attaches the matching gun or blade, and the person
 * hook frees stuck knives before lost pieces return. Callbacks that need the service or the pool
 * hold a Ref and test it on use, so they stand down once it is gone. The on-screen strips are
 * installed by a separate call.
 */
#include "weapons/VeduvezWeapons.h"

#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "scene/VeduvezObjectPanel.h"
#include "weapons/VeduvezWeaponControls.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezPersonHooks.h"
#include "weapons/VeduvezBladeFrame.h"
#include "weapons/VeduvezGatling.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezKaltheris.h"
#include "weapons/VeduvezOstrivel.h"
#include "weapons/VeduvezKnife.h"
#include "weapons/VeduvezMeleeProfile.h"
#include "weapons/VeduvezMeleeWeapon.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezRangedWeaponProfile.h"
#include "weapons/VeduvezTurretMount.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezZephrion.h"
#include "world/VeduvezInstallRequirement.h"
#include "world/VeduvezObjectWorld.h"

namespace VeduvezWeapons {

namespace {

// Any other held item cuts along its sprite: from the grip to the sprite's far end at the grip's height.
VeduvezBattleMelee::Blade GenericBlade(VeduvezGripPoint& grip) {
  // Stays at its defaults when the grip's part has no rigid body or no sprite to measure.
  VeduvezBattleMelee::Blade blade;
  VeduvezPart* piece = grip.Part();
  const engine::RigidBody* rb = piece ? piece->RigidBody.Get() : nullptr;
  const engine::SpriteRenderer* r = piece ? piece->Renderer.Get() : nullptr;
  const engine::Sprite* s = r ? r->GetSprite().get() : nullptr;
  if (!rb || !s) return blade;
  const engine::Vec2 scale = piece->OwnerPtr()->LossyScale();
  // Takes a sprite point to the world by scaling, then rotating, then moving it. Scaling comes
  // first so that a mirrored item, with a negative x scale, has its tip on the other side.
  auto world = [&](engine::Vec2 local) {
    return rb->Position() + engine::Vec2{local.x * scale.x, local.y * scale.y}.Rotated(rb->Rotation());
  };
  const engine::Rect b = s->Bounds();
  const engine::Vec2 g = grip.LocalPoint();
  blade.Heel = world(g);
  // Two half widths from the left edge give the right edge: bounds starting at -0.4 with a width
  // of 1 end at 0.6. Taking the grip's own height keeps the blade parallel to the sprite's x axis.
  blade.Tip = world({b.x + b.width / 2 + b.width / 2, g.y});
  blade.Radius = 0.08f;
  return blade;
}

// Looks on the object of the primary part, which is where the behaviour hook below puts knives and
// zephrions. A null result also serves as the test for what kind of item this is.
template <class T>
T* BladeOf(const VeduvezBody& item) {
  VeduvezPart* piece = item.Primary();
  return piece ? piece->OwnerPtr()->GetComponent<T>() : nullptr;
}

/// What the hands and the powered suit ask of the guns, blades and the projectile pool.
void AnswerPersonLayer(VeduvezObjectWorld& world, engine::Ref<VeduvezWeaponService> serviceRef,
                       engine::Ref<VeduvezProjectilePool> poolRef) {
  // These callbacks accept an item that has no gun or blade and answer with a neutral value, so
  // the person code can ask without checking first.
  VeduvezPersonHooks& h = world.PersonHooks();
  h.GunStop = [](VeduvezBody& item) {
    if (VeduvezGun* g = item.Gun()) g->Stop();
  };
  h.GunFlip = [](VeduvezBody& item) {
    if (VeduvezGun* g = item.Gun()) g->Flip();
  };
  // An item without a gun counts as facing right.
  h.GunFacingRight = [](const VeduvezBody& item) { return !item.Gun() || item.Gun()->FacingRight; };
  h.GunIsPistol = [](const VeduvezBody& item) { return item.Gun() && item.Gun()->IsPistol; };
  // The rotation is written only when the answer is true; otherwise the caller's value is left as
  // it was.
  h.GunAim = [](const VeduvezBody& item, float& rotation) {
    VeduvezGun* g = item.Gun();
    if (!g || !g->IsAiming) return false;
    rotation = g->AimRotation();
    return true;
  };
  h.GunRotationInput = [](const VeduvezBody& item) { return item.Gun() ? item.Gun()->RotationInput : 0.0f; };
  h.GunManualControl = [](const VeduvezBody& item) { return item.Gun() && item.Gun()->ManualControl(); };
  // Excludes utility guns and broken ones. Overheating does not count here and is asked through
  // GunOverheated.
  h.GunBattleUsable = [](const VeduvezBody& item) {
    const VeduvezGun* g = item.Gun();
    return g && !g->IsUtility() && !g->Broken;
  };
  h.GunOverheated = [](const VeduvezBody& item) { return item.Gun() && item.Gun()->Overheated; };
  h.KnifeWithdrawAll = [](VeduvezBody& item) {
    if (auto* k = BladeOf<VeduvezKnife>(item)) k->WithdrawAll();
  };
  h.ZephrionResetMotion = [](VeduvezBody& item) {
    if (auto* z = BladeOf<VeduvezZephrion>(item)) z->ResetMotion();
  };
  h.MeleeResetMotion = [](VeduvezBody& item) {
    if (VeduvezMeleeWeapon* m = item.Melee()) m->ResetMotion();
  };
  h.MeleeSwingDuration = [](const VeduvezBody& item) {
    const VeduvezMeleeWeapon* m = item.Melee();
    // Without a melee weapon or its profile the swing lasts 1.
    return m && m->Profile() ? m->Profile()->SwingDuration : 1.0f;
  };
  h.MeleeRepeatingSaw = [](const VeduvezBody& item) {
    const VeduvezMeleeWeapon* m = item.Melee();
    return m && m->Profile() && m->Profile()->RepeatingSaw();
  };
  // Tries the most exact source first: the melee weapon's own blade, then pixel positions for
  // knife and zephrion, then the sprite's outline. The last three need a blade frame, so an item
  // without one and without a melee weapon yields a default blade.
  h.ReadBlade = [](VeduvezGripPoint& grip) {
    VeduvezBattleMelee::Blade blade;
    VeduvezPart* piece = grip.Part();
    VeduvezBody* item = piece ? piece->Owner.Get() : nullptr;
    if (!item) return blade;
    if (VeduvezMeleeWeapon* m = item->Melee()) {
      const VeduvezMeleeWeapon::Blade b = m->ReadBlade();
      return VeduvezBattleMelee::Blade{b.Heel, b.Tip, b.Radius};
    }
    auto frame = VeduvezBladeFrame::Of(*item);
    if (!frame) return blade;
    // The radius is half the blade's pixel height turned into world units: 16 pixels at 32 per
    // unit and a scale of 1 give 0.25. The absolute value keeps it positive on an item flipped
    // vertically.
    if (BladeOf<VeduvezKnife>(*item))
      return VeduvezBattleMelee::Blade{frame->PixelPoint(VeduvezKnife::HeelPixel), frame->PixelPoint(VeduvezKnife::TipPixel),
                                       VeduvezKnife::BladeRect.height / 2 / frame->PixelsPerUnit * std::fabs(frame->Scale.y)};
    if (BladeOf<VeduvezZephrion>(*item))
      return VeduvezBattleMelee::Blade{frame->PixelPoint(VeduvezZephrion::HeelPixel),
                                       frame->PixelPoint(VeduvezZephrion::TipPixel),
                                       VeduvezZephrion::BladeRect.height / 2 / frame->PixelsPerUnit *
                                           std::fabs(frame->Scale.y)};
    return GenericBlade(grip);
  };
  // The suit's launcher fires the rocket launcher's rounds as curved salvos from the pool.
  const VeduvezProjectileProfile rocket = VeduvezRangedWeaponProfile::For("rocket_launcher")->Round;
  // The profile is captured by value, because the local copy is gone once this function returns
  // while the hook stays in the world.
  h.SuitMissileProfile = [rocket] {
    VeduvezPersonHooks::MissileProfile p;
    p.Range = rocket.Range;
    p.RoundsPerSecond = rocket.RoundsPerSecond;
    p.HeatPerShot = rocket.HeatPerShot;
    p.OverheatAt = rocket.OverheatAt;
    p.UnlockAt = rocket.UnlockAt;
    p.CoolRate = rocket.CoolRate;
    return p;
  };
  // The address passed on is that of the hook's own copy of the profile, so it is valid for as
  // long as the stored hook. A missing pool gives false and no salvo.
  h.SpawnMissileSalvo = [serviceRef, poolRef, rocket](engine::Vec2 origin, float backAngle, engine::Vec2 target,
                                                      VeduvezBody& wearer, const VeduvezBattleFaction& faction,
                                                      bool byAi) {
    VeduvezProjectilePool* pool = poolRef.Get();
    return pool && pool->SpawnMissileSalvo(&rocket, serviceRef.Get(), origin, backAngle, target, &wearer, faction, byAi);
  };
}

}  // namespace

VeduvezWeaponService* Install(VeduvezObjectWorld& world) {
  engine::SceneObject& obj = world.Owner();
  if (auto* existing = obj.GetComponent<VeduvezWeaponService>()) return existing;
  // Tested before anything is added, so a refused install leaves the scene object as it was and
  // can be tried again later.
  if (!VeduvezRequireInstalled(world.Shooting() != nullptr, "The weapons", "the combat effects")) return nullptr;
  auto* service = obj.AddComponent<VeduvezWeaponService>();
  service->Initialize(&world);
  auto* pool = obj.AddComponent<VeduvezProjectilePool>();
  pool->Initialize();
  world.SetProjectilePool(engine::Ref<VeduvezProjectilePool>(pool));
  // Worn and loose armour is reached through the gear's own tracer and plates.
  VeduvezWeaponNeighbours& n = service->Neighbours;
  n.GearBearer = [](const VeduvezBody& gear) -> VeduvezBody* {
    const VeduvezProtectiveGear* g = gear.ProtectiveGear();
    return g ? g->Bearer() : nullptr;
  };
  // Turns the gear's own trace into an ordinary hit. The visited set lets a round that already
  // crossed a plate look past it. The result is false without a plate, or when its carrier has no
  // collider, since StrikeInstant ignores hits without one.
  n.GearTrace = [](VeduvezBody& gear, engine::Vec2 origin, engine::Vec2 direction, float distance,
                   const VeduvezWeaponNeighbours::IdSet* visited, VeduvezHit& out) {
    const VeduvezProtectiveGear* g = gear.ProtectiveGear();
    VeduvezProtectionPlate* plate = nullptr;
    engine::Vec2 point, normal;
    if (!g || !g->Trace(origin, direction, distance, visited, plate, point, normal) || !plate) return false;
    // Starting from an empty hit leaves the fields not set below, such as the vehicle ones, at
    // their empty values.
    out = VeduvezHit::Empty(origin);
    VeduvezPart* carrier = plate->Carrier();
    out.Collider = carrier ? carrier->Collider : engine::Ref<engine::Collider>();
    out.Point = point;
    out.Normal = normal;
    out.Protection = plate;
    return out.Collider.Get() != nullptr;
  };
  n.ResistRound = [](VeduvezProtectionPlate& p, engine::Vec2 point, float dose) { return p.ResistRound(point, dose); };
  n.Scar = [](VeduvezProtectionPlate& p, engine::Vec2 point, float dose, float radius) { p.Scar(point, dose, radius); };
  // Covers also reports a surface point, which this callback drops because its callers get just
  // the yes or no.
  n.Covers = [](VeduvezProtectionPlate& p, engine::Vec2 point, engine::Vec2 direction) {
    engine::Vec2 surface;
    return p.Covers(point, direction, surface);
  };
  // StrikeInstant puts this id into the crossed set that comes back to GearTrace as visited, so
  // both must use the same ids.
  n.PlateQueryId = [](const VeduvezProtectionPlate& p) { return p.QueryId(); };
  n.PlateCarrier = [](const VeduvezProtectionPlate& p) { return p.Carrier(); };
  engine::Ref<VeduvezWeaponService> serviceRef(service);
  engine::Ref<VeduvezProjectilePool> poolRef(pool);
  AnswerPersonLayer(world, serviceRef, poolRef);
  world.Releasing.Subscribe([poolRef] {
    if (VeduvezProjectilePool* p = poolRef.Get()) p->ReleaseResources();
  });
  // Runs with a body and its row, and the row id picks the components. Ranged, blade and melee
  // rows are tested separately, so one row may receive several.
  world.AddBehaviourHook([serviceRef](VeduvezBody& body, const VeduvezObjectDefinition& row) {
    VeduvezWeaponService* s = serviceRef.Get();
    if (!s) return;
    if (auto profile = VeduvezRangedWeaponProfile::For(row.Id)) {
      if (row.Id == "turret") body.Owner().AddComponent<VeduvezTurretMount>()->Initialize(&body);
      auto* gun = body.Owner().AddComponent<VeduvezGun>();
      // The body learns of its gun before Initialize, so code running inside that call can already
      // reach it through the body.
      body.SetGun(engine::Ref<VeduvezGun>(gun));
      gun->Initialize(&body, s, std::move(profile));
      // The gun sits on the body's object, but the gatling goes on the primary part's object and
      // is skipped if there is none.
      if (row.Id == "gatling_gun" && body.Primary())
        body.Primary()->OwnerPtr()->AddComponent<VeduvezGatling>()->Initialize(gun);
    }
    // Blades live on the primary part, so a body without one gets nothing further. A gun added
    // above is kept.
    VeduvezPart* piece = body.Primary();
    if (!piece) return;
    engine::SceneObject& obj = *piece->OwnerPtr();
    VeduvezObjectWorld* world = s->World();
    if (row.Id == "knife") obj.AddComponent<VeduvezKnife>()->Initialize(&body, world);
    if (row.Id == "zephrion") obj.AddComponent<VeduvezZephrion>()->Initialize(&body, world);
    if (const VeduvezMeleeProfile* melee = VeduvezMeleeProfile::For(row.Id)) {
      auto* weapon = obj.AddComponent<VeduvezMeleeWeapon>();
      body.SetMelee(engine::Ref<VeduvezMeleeWeapon>(weapon));
      weapon->Initialize(&body, world, melee);
      // The chain sword's and rune sword's metal durability (260 and 300) is added by the props' row.
      if (row.Id == "ostrivel") obj.AddComponent<VeduvezOstrivel>()->Initialize(&body);
      if (row.Id == "kaltheris") obj.AddComponent<VeduvezKaltheris>()->Initialize(&body);
    }
  });
  // Lost pieces put back by the vitals let go of the knives stuck in them first.
  world.AddPersonHook([serviceRef](VeduvezBody& person) {
    // Bodies without vitals have no pieces to restore and need no subscription.
    VeduvezCharacterVitals* vitals = person.Vitals();
    if (!vitals) return;
    engine::Ref<VeduvezBody> personRef(&person);
    vitals->BeforeReassembly.Subscribe([serviceRef, personRef](const std::vector<bool>& restored) {
      VeduvezWeaponService* s = serviceRef.Get();
      VeduvezBody* p = personRef.Get();
      VeduvezObjectWorld* w = s ? s->World() : nullptr;
      if (!p || !w) return;
      // The flags are indexed like the parts list, and the loop stops at the shorter of the two.
      // Flags of false, true, false handle part 1 alone.
      for (size_t i = 0; i < restored.size() && i < p->Parts()->size(); ++i) {
        if (!restored[i]) continue;
        const VeduvezPart* piece = (*p->Parts())[i].Get();
        // A knife is a body of its own, so the world's bodies are searched for knives, which are
        // asked in turn to let go of this piece.
        for (const auto& ref : w->Bodies())
          if (VeduvezBody* b = ref.Get(); b && b->Primary())
            if (auto* knife = b->Primary()->OwnerPtr()->GetComponent<VeduvezKnife>()) knife->Withdraw(piece);
      }
    });
  });
  return service;
}

VeduvezWeaponControls* InstallControls(VeduvezObjectPanel& drawer, engine::RectTransform* safe) {
  if (!safe) return nullptr;
  // A drawer that already has this strip gets it back, so a repeated call does not stack a second
  // pair of holders.
  if (auto* existing = dynamic_cast<VeduvezWeaponControls*>(drawer.Weapons())) return existing;
  engine::RectTransform* holder = engine::CreateUiObject("Weapon strip", safe);
  holder->Stretch();
  auto* strip = holder->Owner().AddComponent<VeduvezWeaponControls>();
  strip->Initialize(holder, drawer.Font());
  engine::RectTransform* armorHolder = engine::CreateUiObject("Armor missile strip", safe);
  armorHolder->Stretch();
  auto* armor = armorHolder->Owner().AddComponent<VeduvezWeaponControls>();
  // The extra argument sets this strip apart from the ordinary weapon strip above.
  armor->Initialize(armorHolder, drawer.Font(), true);
  // The four panels are set together, so the drawer's current drive and character panels are
  // passed back in to keep them.
  drawer.SetControlPanels(strip, armor, drawer.Drive(), drawer.Characters());
  return strip;
}

}  // namespace VeduvezWeapons
