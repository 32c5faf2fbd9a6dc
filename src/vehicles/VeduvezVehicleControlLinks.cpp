/*
 * Finds one optional part of the vehicle anew on each call and passes the question or command on
 * to it. Nothing is cached, so a change of parts shows in the next answer. Queries on a missing
 * part give false, an empty string or a null sprite, and commands on one do nothing; DriverReady
 * is the exception and answers true. The weapon methods share SlotWeapon, which turns a slot
 * number into a pointer that may be null.
 */
#include "vehicles/VeduvezVehicleControlLinks.h"

#include "engine/render/Sprite.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/VeduvezVehicleJetLeap.h"

// Each answer reads the vehicle's own part; a part the vehicle lacks answers "absent".

bool VeduvezVehicleControlLinks::HasFlight(const VeduvezVehicle& v) const { return v.Helicopter() != nullptr; }
bool VeduvezVehicleControlLinks::HasLeap(const VeduvezVehicle& v) const { return v.JetLeap() != nullptr; }
// Asks the vehicle itself rather than the leap part, so no null test is needed here.
bool VeduvezVehicleControlLinks::Leaping(const VeduvezVehicle& v) const { return v.LeapFlying(); }
bool VeduvezVehicleControlLinks::LeapCanStart(const VeduvezVehicle& v) const {
  VeduvezVehicleJetLeap* leap = v.JetLeap();
  return leap && leap->CanStart();
}
// False covers both a vehicle without the part and a leap that refused to start.
bool VeduvezVehicleControlLinks::TryLeap(VeduvezVehicle& v) {
  VeduvezVehicleJetLeap* leap = v.JetLeap();
  return leap && leap->TryStart();
}

bool VeduvezVehicleControlLinks::HasHatch(const VeduvezVehicle& v) const { return v.Hatch() != nullptr; }
bool VeduvezVehicleControlLinks::HatchBusy(const VeduvezVehicle& v) const { return v.Hatch() && v.Hatch()->Busy(); }
std::string VeduvezVehicleControlLinks::HatchStatus(const VeduvezVehicle& v) const {
  return v.Hatch() ? v.Hatch()->Status() : std::string();
}
std::shared_ptr<engine::Sprite> VeduvezVehicleControlLinks::HatchPortrait(const VeduvezVehicle& v) const {
  return v.Hatch() ? v.Hatch()->Portrait() : nullptr;
}
// The hatch's return value is dropped, so the caller learns the outcome only from the text.
// Without a hatch the text stays empty, and the panel's Notify shows nothing.
std::string VeduvezVehicleControlLinks::TryStartExit(VeduvezVehicle& v) {
  std::string message;
  if (VeduvezTankHatch* hatch = v.Hatch()) hatch->TryStartExit(message);
  return message;
}

namespace {
// Slot 0 gives the first weapon and every other number the second. The result may be null, so
// callers test it before use.
VeduvezVehicleWeapon* SlotWeapon(const VeduvezVehicle& v, int slot) { return slot == 0 ? v.Weapon() : v.SecondaryWeapon(); }
}  // namespace

bool VeduvezVehicleControlLinks::HasWeapon(const VeduvezVehicle& v, int slot) const { return SlotWeapon(v, slot); }
bool VeduvezVehicleControlLinks::WeaponActive(const VeduvezVehicle& v, int slot) const {
  const VeduvezVehicleWeapon* w = SlotWeapon(v, slot);
  return w && w->IsActiveAndEnabled();
}
bool VeduvezVehicleControlLinks::CanFire(const VeduvezVehicle& v, int slot) const {
  const VeduvezVehicleWeapon* w = SlotWeapon(v, slot);
  return w && w->CanFire();
}
std::string VeduvezVehicleControlLinks::GunshipStatus(const VeduvezVehicle& v, int slot) const {
  const VeduvezVehicleWeapon* w = SlotWeapon(v, slot);
  return w ? w->GunshipStatus() : std::string();
}
std::string VeduvezVehicleControlLinks::RocketStatus(const VeduvezVehicle& v, int slot) const {
  const VeduvezVehicleWeapon* w = SlotWeapon(v, slot);
  return w ? w->RocketStatus() : std::string();
}
bool VeduvezVehicleControlLinks::ManualTrigger(const VeduvezVehicle& v, int slot) const {
  const VeduvezVehicleWeapon* w = SlotWeapon(v, slot);
  return w && w->ManualTrigger();
}
void VeduvezVehicleControlLinks::SetManualTrigger(VeduvezVehicle& v, int slot, bool on, bool preserveAim) {
  if (VeduvezVehicleWeapon* w = SlotWeapon(v, slot)) w->SetManualTrigger(on, preserveAim);
}
void VeduvezVehicleControlLinks::SetManualAimPoint(VeduvezVehicle& v, int slot, engine::Vec2 point) {
  if (VeduvezVehicleWeapon* w = SlotWeapon(v, slot)) w->SetManualAimPoint(point);
}

bool VeduvezVehicleControlLinks::HasCombat(const VeduvezVehicle& v) const { return v.Combat(); }
bool VeduvezVehicleControlLinks::WarActive(const VeduvezVehicle& v) const { return v.Combat() && v.Combat()->WarActive(); }
// A missing combat part answers true, unlike in WarActive, so a vehicle without the AI is not held
// back for want of a driver.
bool VeduvezVehicleControlLinks::DriverReady(const VeduvezVehicle& v) const {
  return !v.Combat() || v.Combat()->DriverReady();
}
std::string VeduvezVehicleControlLinks::CombatStatus(const VeduvezVehicle& v) const {
  return v.Combat() ? v.Combat()->Status() : std::string();
}
void VeduvezVehicleControlLinks::SetManualControl(VeduvezVehicle& v, bool on) {
  if (VeduvezVehicleCombat* ai = v.Combat()) ai->SetManualControl(on);
}

// The status callback on Damage may be unset and is tested before the call. HintText takes the
// empty string as no damage line.
std::string VeduvezVehicleControlLinks::TankDamageStatus(const VeduvezVehicle& v) const {
  return v.Damage.TankDamageStatus ? v.Damage.TankDamageStatus() : std::string();
}
bool VeduvezVehicleControlLinks::HasDamageModel(const VeduvezVehicle& v) const { return v.Damage.Modelled(); }
