#include "app/Screens.h"

#include "effects/VeduvezCombatEffects.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "frontend/FrontEndStartup.h"
#include "frontend/MainMenuController.h"
#include "maps/MapSelectionController.h"
#include "props/VeduvezProps.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "vehicles/VeduvezVehicles.h"
#include "vehicles/damage/VeduvezVehicleDamage.h"
#include "weapons/VeduvezWeapons.h"
#include "workshop/MainMenuWorkshopPanel.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/packs/VeduvezModRegistry.h"
#include "workshop/packs/store/VeduvezModStorePanel.h"
#include "world/VeduvezObjectWorld.h"

namespace varrowick {

void RegisterScreens(engine::Engine& engine) {
  engine.RegisterScreen("SampleScene", [] { MainMenuController::CreateScreen(); });
  engine.RegisterScreen("GameScene", [] { MapSelectionController::CreateScreen(); });
  engine.RegisterScreen("VeduvezScene", [] {
    // The controller builds the world at once; the combat effects, then the weapons that
    // call them, then the props and explosives, join its object.
    VeduvezSceneController* scene = VeduvezSceneController::CreateScreen([](VeduvezObjectWorld& world) {
      frontend_startup::InstallScreenSlots(world);
      VeduvezModStorePanel::Install(world);
    });
    if (VeduvezObjectWorld* world = scene ? scene->Objects() : nullptr) {
      VeduvezCombatEffects::Install(*world);
      VeduvezWeapons::Install(*world);
      VeduvezProps::Install(*world);
      VeduvezVehicles::Install(*world);
      VeduvezVehicleDamage::Install(*world);
    }
    if (VeduvezObjectPanel* drawer = scene ? scene->ObjectPanel() : nullptr) {
      VeduvezWeapons::InstallControls(*drawer, scene->SafeArea());
      VeduvezVehicles::InstallControls(*drawer, scene->SafeArea());
    }
  });
  VeduvezWorkshopLibrary::InstallCatalogReader();
  MainMenuWorkshopPanel::Install();
  frontend_startup::InstallHooks();
  frontend_startup::OnSubsystemRegistration();
}

void BeforeFirstScreen() {
  // What writes stopped by an earlier run left behind: only files of our own naming.
  engine::Files::RemoveStaleTemporaries(engine::Settings::FilePath());
  VeduvezModRegistry::RemoveStaleStaging();
  VeduvezWorkshopLibrary::RemoveStaleStaging();
  frontend_startup::BeforeFirstScreen();
}

std::string FirstScreen() { return "SampleScene"; }

}  // namespace varrowick
