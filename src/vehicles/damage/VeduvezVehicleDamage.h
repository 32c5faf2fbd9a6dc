#pragma once
// Puts the vehicle damage model into a world: every new vehicle gets its
// VeduvezVehicleHealth, the vehicle's damage questions are answered by it, the
// weapons trace vehicles and spend shots through it, and blasts and fire fields
// press its modules.
class VeduvezBody;
class VeduvezObjectWorld;

namespace VeduvezVehicleDamage {

/// Adds the damage hooks to the world's object and fills the vehicles', weapons' and props' slots.
/// Call once per world, after the weapons, the props and the vehicles are installed; a second call does nothing.
void Install(VeduvezObjectWorld& world);
/// The weapons' and the battle's slots of the damage hooks (run by Install).
void InstallWeapons(VeduvezObjectWorld& world);
/// A new vehicle's damage model answers the battle's questions about it (run on each vehicle's set-up).
void LinkBattle(VeduvezBody& body);

}  // namespace VeduvezVehicleDamage
