#pragma once
// The composition root of the sandbox: the one ordered list of subsystem
// installs that makes an object world work, from the combat effects up. The
// app builds its sandbox screen here, and every test that needs a working
// sandbox calls the same list (whole, or up to a named stage), so the tests run
// the game's own wiring. Each subsystem's install checks that the ones it
// builds on came first and refuses loudly otherwise.
namespace engine {
class RectTransform;
}
class VeduvezObjectPanel;
class VeduvezObjectWorld;
class VeduvezSceneController;

namespace VeduvezSandbox {

/// The installs in their order; each builds on every one before it.
enum class Stage {
  CombatEffects,
  Weapons,
  Props,
  Vehicles,
  VehicleDamage,
  War,
  Attacks,
  All = Attacks,
};

/// The process-wide parts: the workshop's catalog reader and panel, the front end's hooks.
void InstallApplication();
/// The slots the screen reads while it builds itself (the interface font, the content-pack store).
void InstallScreen(VeduvezObjectWorld& world);
/// Installs the subsystems on an initialised world in order, up to and including `last`; safe twice.
void Install(VeduvezObjectWorld& world, Stage last = Stage::All);
/// The weapons' and the vehicles' control panels on the sandbox drawer.
void InstallControls(VeduvezObjectPanel& drawer, engine::RectTransform* safe);
/// The whole sandbox screen: built with its world, everything installed, the panels on its drawer.
VeduvezSceneController* CreateScreen();

}  // namespace VeduvezSandbox
