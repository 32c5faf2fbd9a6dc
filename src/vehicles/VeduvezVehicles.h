#pragma once
// Vehicles, the folder's front page. `VeduvezVehicleProfile` is the table of the
// twelve kinds; `VeduvezVehicle` is the behaviour of every vehicle body (wheels,
// engine, drive, door and the driver seat); the heavy tank adds its hatch
// (`VeduvezTankHatch`) and track belts (`VeduvezTankTracks`). The foot glider
// (`VeduvezFootGlider`) is a single-piece object one person rides. `Install` puts the vehicle
// assembly and the seat, door and exit operations into a world's vehicle slots
// (VeduvezVehicleUse), through which the world, the vitals' owner and the
// gesture input reach them.
class VeduvezBody;
class VeduvezObjectPanel;
class VeduvezObjectWorld;
class VeduvezVehicleControls;
namespace engine {
class RectTransform;
}

namespace VeduvezVehicles {

/// Fills the world's vehicle slots and its control-panel slot; call once per world, after its Initialize.
void Install(VeduvezObjectWorld& world);

/// Adds the vehicle control panel to a drawer already built (once; later calls give back the same panel).
VeduvezVehicleControls* InstallControls(VeduvezObjectPanel& drawer, engine::RectTransform* safe);
/// Puts InstallControls into the world's control-panel slot (part of Install).
void InstallControlPanelSlot(VeduvezObjectWorld& world);

/// The vehicle assembly: chassis and wheel pieces from the profile, then the vehicle behaviour.
bool CreateVehicle(VeduvezObjectWorld& world, VeduvezBody& body);

}  // namespace VeduvezVehicles
