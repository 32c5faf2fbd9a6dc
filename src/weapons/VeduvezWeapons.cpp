#include "weapons/VeduvezWeapons.h"

#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezRangedWeaponProfile.h"
#include "weapons/VeduvezTurretMount.h"
#include "weapons/VeduvezWeaponService.h"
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
      // The gatling rotor waits for the gatling art's frame painter.
    }
  });
  return service;
}

}  // namespace VeduvezWeapons
