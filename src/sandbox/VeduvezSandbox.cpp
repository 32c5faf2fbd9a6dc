/*
 * Wires the sandbox together with free functions that hold no state and only call the subsystems'
 * installs in a fixed order. CreateScreen is the path to a complete screen: the scene controller
 * builds itself with InstallScreen as a callback, then the object world gets its subsystems and
 * the drawer gets its control panels.
 */
#include "sandbox/VeduvezSandbox.h"

#include "attacks/ninja/VeduvezNinjaAttacks.h"
#include "attacks/pirate/VeduvezPirateAttacks.h"
#include "attacks/sorcerer/VeduvezSorcererAttacks.h"
#include "effects/VeduvezCombatEffects.h"
#include "frontend/FrontEndStartup.h"
#include "props/VeduvezProps.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "vehicles/VeduvezVehicles.h"
#include "vehicles/damage/VeduvezVehicleDamage.h"
#include "weapons/VeduvezWeapons.h"
#include "workshop/MainMenuWorkshopPanel.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/packs/store/VeduvezModStorePanel.h"
#include "war/VeduvezWarMode.h"
#include "world/VeduvezObjectWorld.h"

namespace VeduvezSandbox {

void InstallApplication() {
  VeduvezWorkshopLibrary::InstallCatalogReader();
  MainMenuWorkshopPanel::Install();
  frontend_startup::InstallHooks();
}

void InstallScreen(VeduvezObjectWorld& world) {
  frontend_startup::InstallScreenSlots(world);
  VeduvezModStorePanel::Install(world);
}

// Each check runs just after its own install, so a new stage needs its install and its check at
// the place that matches the enum. With Stage::Props, effects, weapons and props are installed and
// vehicles are not.
void Install(VeduvezObjectWorld& world, Stage last) {
  // The combat effects, then the weapons that call them, then the props and explosives
  // that answer the weapons, the vehicles and their damage model.
  VeduvezCombatEffects::Install(world);
  if (last == Stage::CombatEffects) return;
  VeduvezWeapons::Install(world);
  if (last == Stage::Weapons) return;
  VeduvezProps::Install(world);
  if (last == Stage::Props) return;
  VeduvezVehicles::Install(world);
  if (last == Stage::Vehicles) return;
  VeduvezVehicleDamage::Install(world);
  if (last == Stage::VehicleDamage) return;
  VeduvezWarMode::Install(world);
  if (last == Stage::War) return;
  // The fighters' special attacks, family by family.
  VeduvezNinjaAttacks::Install(world);
  VeduvezSorcererAttacks::Install(world);
  VeduvezPirateAttacks::Install(world);
  if (last == Stage::Attacks) return;
}

void InstallControls(VeduvezObjectPanel& drawer, engine::RectTransform* safe) {
  VeduvezWeapons::InstallControls(drawer, safe);
  VeduvezVehicles::InstallControls(drawer, safe);
}

VeduvezSceneController* CreateScreen() {
  // InstallScreen goes in as a callback because the slots it fills are read while the screen
  // builds itself; filling them after this call would be too late.
  VeduvezSceneController* scene = VeduvezSceneController::CreateScreen(InstallScreen);
  if (!scene) return nullptr;
  if (VeduvezObjectWorld* world = scene->Objects()) Install(*world);
  if (VeduvezObjectPanel* drawer = scene->ObjectPanel()) InstallControls(*drawer, scene->SafeArea());
  return scene;
}

}  // namespace VeduvezSandbox
