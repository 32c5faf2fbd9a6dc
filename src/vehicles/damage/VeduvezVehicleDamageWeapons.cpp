// The damage model's side of the vehicle weapons and their battle: a pixel wear
// layer over each barrel, made on its first hit; the barrel colliders; stopping
// the weapons and the combat AI; whether a battle runs and its progress; and
// each vehicle's battle condition and forced defeat.
#include <cmath>
#include <memory>
#include <unordered_map>

#include "common/VeduvezBody.h"
#include "engine/physics/BoxCollider.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/damage/VeduvezVehicleDamage.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "vehicles/damage/VeduvezVehicleWear.h"
#include "world/VeduvezObjectWorld.h"

namespace {

/// The barrel wear layers of one world, by weapon instance id.
using WearTable = std::unordered_map<uint32_t, std::shared_ptr<VeduvezVehicleWear>>;

VeduvezVehicleWear* WearOf(VeduvezVehicleWeapon& weapon, const std::shared_ptr<WearTable>& table) {
  if (weapon.Released() || !weapon.BarrelRenderer() || !weapon.BarrelPixels()) return nullptr;
  const uint32_t id = weapon.InstanceId();
  std::shared_ptr<VeduvezVehicleWear>& slot = (*table)[id];
  if (slot) return slot.get();
  const VeduvezVehicle* vehicle = weapon.Vehicle();
  slot = std::make_shared<VeduvezVehicleWear>(weapon.BarrelRenderer(), weapon.BarrelPixels(),
                                              VeduvezVehicleWearZones::WeaponShell,
                                              vehicle ? &vehicle->Profile() : nullptr);
  std::weak_ptr<VeduvezVehicleWear> layer = slot;
  weapon.FlushWear = [layer] {
    if (auto l = layer.lock()) l->Flush();
  };
  std::weak_ptr<WearTable> tables = table;
  weapon.ReleaseWear = [tables, id] {
    auto t = tables.lock();
    if (!t) return;
    if (auto it = t->find(id); it != t->end()) {
      if (it->second) it->second->Release();
      t->erase(it);
    }
  };
  return slot.get();
}

}  // namespace

void VeduvezVehicleDamage::InstallWeapons(VeduvezObjectWorld& world) {
  VeduvezVehicleDamageHooks* hooks = VeduvezVehicleDamageHooks::Of(world);
  if (!hooks) return;
  auto table = std::make_shared<WearTable>();
  hooks->WeaponWear = [table](VeduvezBody& body, const std::function<void(VeduvezVehicleWear&)>& each) {
    VeduvezVehicle* v = body.Vehicle();
    if (!v || !each) return;
    for (VeduvezVehicleWeapon* w : {v->Weapon(), v->SecondaryWeapon()})
      if (VeduvezVehicleWear* wear = w ? WearOf(*w, table) : nullptr) each(*wear);
  };
  hooks->BarrelCollider = [](VeduvezBody& body, int which) -> engine::Collider* {
    const VeduvezVehicle* v = body.Vehicle();
    const VeduvezVehicleWeapon* w = !v ? nullptr : which == 0 ? v->Weapon() : v->SecondaryWeapon();
    engine::BoxCollider* c = w && !w->Released() ? w->Collider() : nullptr;
    return c && c->Enabled() ? c : nullptr;
  };
  hooks->StopWeapons = [](VeduvezBody& body) {
    VeduvezVehicle* v = body.Vehicle();
    if (!v) return;
    if (VeduvezVehicleCombat* ai = v->Combat()) ai->Stop();
    else v->StopWeapons();
  };
  engine::Ref<VeduvezVehicleBattle> battle(VeduvezVehicleBattle::Of(&world));
  // The same answer the guns get: the world's battle rules.
  engine::Ref<VeduvezObjectWorld> owner(&world);
  hooks->BattleActive = [owner] {
    const VeduvezObjectWorld* w = owner.Get();
    return w && w->BattleRules().BattleActive();
  };
  hooks->RecordProgress = [battle] {
    if (const VeduvezVehicleBattle* b = battle.Get()) b->RecordProgress();
  };
}

void VeduvezVehicleDamage::LinkBattle(VeduvezBody& body) {
  VeduvezVehicle* vehicle = body.Vehicle();
  VeduvezVehicleHealth* health = body.VehicleHealth();
  if (!vehicle || !health) return;
  engine::Ref<VeduvezVehicleHealth> ref(health);
  vehicle->Damage.DefeatInBattle = [ref] {
    if (VeduvezVehicleHealth* h = ref.Get()) h->DefeatInBattle();
  };
}

