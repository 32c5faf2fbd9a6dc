#include "weapons/VeduvezWeapons.h"

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "scene/VeduvezObjectPanel.h"
#include "weapons/VeduvezWeaponControls.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezProtectiveGear.h"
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
#include "world/VeduvezObjectWorld.h"

namespace VeduvezWeapons {

VeduvezWeaponService* Install(VeduvezObjectWorld& world) {
  engine::SceneObject& obj = world.Owner();
  if (auto* existing = obj.GetComponent<VeduvezWeaponService>()) return existing;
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
  n.GearTrace = [](VeduvezBody& gear, engine::Vec2 origin, engine::Vec2 direction, float distance,
                   const VeduvezWeaponNeighbours::IdSet* visited, VeduvezHit& out) {
    const VeduvezProtectiveGear* g = gear.ProtectiveGear();
    VeduvezProtectionPlate* plate = nullptr;
    engine::Vec2 point, normal;
    if (!g || !g->Trace(origin, direction, distance, visited, plate, point, normal) || !plate) return false;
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
  n.Covers = [](VeduvezProtectionPlate& p, engine::Vec2 point, engine::Vec2 direction) {
    engine::Vec2 surface;
    return p.Covers(point, direction, surface);
  };
  n.PlateQueryId = [](const VeduvezProtectionPlate& p) { return p.QueryId(); };
  n.PlateCarrier = [](const VeduvezProtectionPlate& p) { return p.Carrier(); };
  engine::Ref<VeduvezWeaponService> serviceRef(service);
  engine::Ref<VeduvezProjectilePool> poolRef(pool);
  world.AddReleaseHook([poolRef] {
    if (VeduvezProjectilePool* p = poolRef.Get()) p->ReleaseResources();
  });
  world.AddBehaviourHook([serviceRef](VeduvezBody& body, const VeduvezObjectDefinition& row) {
    VeduvezWeaponService* s = serviceRef.Get();
    if (!s) return;
    if (auto profile = VeduvezRangedWeaponProfile::For(row.Id)) {
      if (row.Id == "turret") body.Owner().AddComponent<VeduvezTurretMount>()->Initialize(&body);
      auto* gun = body.Owner().AddComponent<VeduvezGun>();
      body.SetGun(engine::Ref<VeduvezGun>(gun));
      gun->Initialize(&body, s, std::move(profile));
      if (row.Id == "gatling_gun" && body.Primary())
        body.Primary()->OwnerPtr()->AddComponent<VeduvezGatling>()->Initialize(gun);
    }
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
      // The chain sword's metal durability of 260 and the rune sword's of 300 wait for the
      // item durability of the props; the animators draw them as whole meanwhile.
      if (row.Id == "ostrivel") obj.AddComponent<VeduvezOstrivel>()->Initialize(&body);
      if (row.Id == "kaltheris") obj.AddComponent<VeduvezKaltheris>()->Initialize(&body);
    }
  });
  // Lost pieces put back by the vitals let go of the knives stuck in them first.
  world.AddPersonHook([serviceRef](VeduvezBody& person) {
    VeduvezCharacterVitals* vitals = person.Vitals();
    if (!vitals) return;
    engine::Ref<VeduvezBody> personRef(&person);
    auto previous = vitals->Hooks().BeforeReassembly;
    vitals->Hooks().BeforeReassembly = [serviceRef, personRef, previous](const std::vector<bool>& restored) {
      if (previous) previous(restored);
      VeduvezWeaponService* s = serviceRef.Get();
      VeduvezBody* p = personRef.Get();
      VeduvezObjectWorld* w = s ? s->World() : nullptr;
      if (!p || !w) return;
      for (size_t i = 0; i < restored.size() && i < p->Parts()->size(); ++i) {
        if (!restored[i]) continue;
        const VeduvezPart* piece = (*p->Parts())[i].Get();
        for (const auto& ref : w->Bodies())
          if (VeduvezBody* b = ref.Get(); b && b->Primary())
            if (auto* knife = b->Primary()->OwnerPtr()->GetComponent<VeduvezKnife>()) knife->Withdraw(piece);
      }
    };
  });
  return service;
}

VeduvezWeaponControls* InstallControls(VeduvezObjectPanel& drawer, engine::RectTransform* safe) {
  if (!safe) return nullptr;
  if (auto* existing = dynamic_cast<VeduvezWeaponControls*>(drawer.Weapons())) return existing;
  engine::RectTransform* holder = engine::CreateUiObject("Weapon strip", safe);
  holder->Stretch();
  auto* strip = holder->Owner().AddComponent<VeduvezWeaponControls>();
  strip->Initialize(holder, drawer.Font());
  // The armour strip waits for the powered suit; the other panels stay as they are.
  drawer.SetControlPanels(strip, drawer.Armor(), drawer.Drive(), drawer.Characters());
  return strip;
}

}  // namespace VeduvezWeapons
