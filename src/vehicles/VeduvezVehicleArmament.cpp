// The armament half of VeduvezVehicle: its weapons and combat AI, and the war's
// gate on drive, lift and weapons.
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleWeapon.h"

void VeduvezVehicle::SetArmament(engine::Ref<VeduvezVehicleWeapon> first, engine::Ref<VeduvezVehicleWeapon> second,
                                 engine::Ref<VeduvezVehicleCombat> combat) {
  weapon_ = std::move(first);
  secondaryWeapon_ = std::move(second);
  combat_ = std::move(combat);
}

void VeduvezVehicle::StopWeapons() {
  if (VeduvezVehicleWeapon* w = weapon_.Get()) w->Stop();
  if (VeduvezVehicleWeapon* w = secondaryWeapon_.Get()) w->Stop();
}

bool VeduvezVehicle::BattleGateClosed() const {
  const VeduvezVehicleCombat* ai = combat_.Get();
  return ai && ai->WarActive() && !ai->DriverReady();
}

bool VeduvezVehicle::UnderBattleAI() const {
  const VeduvezVehicleCombat* ai = combat_.Get();
  return ai && ai->WarActive() && !ai->ManualControl();
}
