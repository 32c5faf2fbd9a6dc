#include "vehicles/VeduvezVehicleControlLinks.h"

#include "engine/render/Sprite.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezVehicle.h"

// Each answer reads the vehicle's own part; a part the vehicle lacks answers "absent".

bool VeduvezVehicleControlLinks::HasFlight(const VeduvezVehicle&) const { return false; }
bool VeduvezVehicleControlLinks::HasLeap(const VeduvezVehicle&) const { return false; }
bool VeduvezVehicleControlLinks::Leaping(const VeduvezVehicle&) const { return false; }
bool VeduvezVehicleControlLinks::LeapCanStart(const VeduvezVehicle&) const { return false; }
bool VeduvezVehicleControlLinks::TryLeap(VeduvezVehicle&) { return false; }

bool VeduvezVehicleControlLinks::HasHatch(const VeduvezVehicle& v) const { return v.Hatch() != nullptr; }
bool VeduvezVehicleControlLinks::HatchBusy(const VeduvezVehicle& v) const { return v.Hatch() && v.Hatch()->Busy(); }
std::string VeduvezVehicleControlLinks::HatchStatus(const VeduvezVehicle& v) const {
  return v.Hatch() ? v.Hatch()->Status() : std::string();
}
std::shared_ptr<engine::Sprite> VeduvezVehicleControlLinks::HatchPortrait(const VeduvezVehicle& v) const {
  return v.Hatch() ? v.Hatch()->Portrait() : nullptr;
}
std::string VeduvezVehicleControlLinks::TryStartExit(VeduvezVehicle& v) {
  std::string message;
  if (VeduvezTankHatch* hatch = v.Hatch()) hatch->TryStartExit(message);
  return message;
}

bool VeduvezVehicleControlLinks::HasWeapon(const VeduvezVehicle&, int) const { return false; }
bool VeduvezVehicleControlLinks::WeaponActive(const VeduvezVehicle&, int) const { return false; }
bool VeduvezVehicleControlLinks::CanFire(const VeduvezVehicle&, int) const { return false; }
std::string VeduvezVehicleControlLinks::GunshipStatus(const VeduvezVehicle&, int) const { return {}; }
std::string VeduvezVehicleControlLinks::RocketStatus(const VeduvezVehicle&, int) const { return {}; }
bool VeduvezVehicleControlLinks::ManualTrigger(const VeduvezVehicle&, int) const { return false; }
void VeduvezVehicleControlLinks::SetManualTrigger(VeduvezVehicle&, int, bool, bool) {}
void VeduvezVehicleControlLinks::SetManualAimPoint(VeduvezVehicle&, int, engine::Vec2) {}

bool VeduvezVehicleControlLinks::HasCombat(const VeduvezVehicle&) const { return false; }
bool VeduvezVehicleControlLinks::WarActive(const VeduvezVehicle&) const { return false; }
bool VeduvezVehicleControlLinks::DriverReady(const VeduvezVehicle&) const { return true; }
std::string VeduvezVehicleControlLinks::CombatStatus(const VeduvezVehicle&) const { return {}; }
void VeduvezVehicleControlLinks::SetManualControl(VeduvezVehicle&, bool) {}

std::string VeduvezVehicleControlLinks::TankDamageStatus(const VeduvezVehicle& v) const {
  return v.Damage.TankDamageStatus ? v.Damage.TankDamageStatus() : std::string();
}
bool VeduvezVehicleControlLinks::HasDamageModel(const VeduvezVehicle& v) const { return v.Damage.Modelled(); }
