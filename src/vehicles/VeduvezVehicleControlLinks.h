#pragma once
// What the vehicle control panel asks of a vehicle's optional parts: the flight
// model, the jet leap, the tank hatch, the two weapons, the combat AI and the
// tank's damage status. The panel reads them only through this class, so a part
// that a vehicle lacks simply answers "absent" and its buttons stay hidden.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}
class VeduvezVehicle;

/// The panel's view of a vehicle's parts; weapon slot 0 is the first weapon, 1 the second.
class VeduvezVehicleControlLinks {
 public:
  virtual ~VeduvezVehicleControlLinks() = default;

  // Flight and jet leap.
  virtual bool HasFlight(const VeduvezVehicle& v) const;
  virtual bool HasLeap(const VeduvezVehicle& v) const;
  virtual bool Leaping(const VeduvezVehicle& v) const;
  virtual bool LeapCanStart(const VeduvezVehicle& v) const;
  virtual bool TryLeap(VeduvezVehicle& v);

  // The tank hatch.
  virtual bool HasHatch(const VeduvezVehicle& v) const;
  virtual bool HatchBusy(const VeduvezVehicle& v) const;
  virtual std::string HatchStatus(const VeduvezVehicle& v) const;
  /// The seated driver's head sprite, or none.
  virtual std::shared_ptr<engine::Sprite> HatchPortrait(const VeduvezVehicle& v) const;
  /// Starts the driver's climb out; the status text to show.
  virtual std::string TryStartExit(VeduvezVehicle& v);

  // Weapons.
  virtual bool HasWeapon(const VeduvezVehicle& v, int slot) const;
  /// The weapon exists, is active and enabled.
  virtual bool WeaponActive(const VeduvezVehicle& v, int slot) const;
  virtual bool CanFire(const VeduvezVehicle& v, int slot) const;
  virtual std::string GunshipStatus(const VeduvezVehicle& v, int slot) const;
  virtual std::string RocketStatus(const VeduvezVehicle& v, int slot) const;
  virtual bool ManualTrigger(const VeduvezVehicle& v, int slot) const;
  virtual void SetManualTrigger(VeduvezVehicle& v, int slot, bool on, bool preserveAim);
  /// A world point to aim at.
  virtual void SetManualAimPoint(VeduvezVehicle& v, int slot, engine::Vec2 point);

  // The combat AI.
  virtual bool HasCombat(const VeduvezVehicle& v) const;
  virtual bool WarActive(const VeduvezVehicle& v) const;
  virtual bool DriverReady(const VeduvezVehicle& v) const;
  virtual std::string CombatStatus(const VeduvezVehicle& v) const;
  virtual void SetManualControl(VeduvezVehicle& v, bool on);

  /// The heavy tank's damage line, or empty.
  virtual std::string TankDamageStatus(const VeduvezVehicle& v) const;
  /// A damage model reports on the vehicle.
  virtual bool HasDamageModel(const VeduvezVehicle& v) const;
};
