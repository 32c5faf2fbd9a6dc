#include "app/Screens.h"

#include "effects/VeduvezCombatEffects.h"
#include "maps/MapSelectionController.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"

namespace varrowick {

void RegisterScreens(engine::Engine& engine) {
  // Each builder fills its screen as the subsystems land.
  // Until the main menu lands, its screen hands straight on to the map
  // selection, so "返回主菜单" and the map selection's back button never strand the player.
  engine.RegisterScreen("SampleScene", [] {
    if (engine::Engine* e = engine::Engine::Current()) e->LoadScreen("GameScene");
  });
  engine.RegisterScreen("GameScene", [] { MapSelectionController::CreateScreen(); });
  engine.RegisterScreen("VeduvezScene", [] {
    // The controller builds the world at once; the combat effects, then the weapons that
    // call them, join its object.
    VeduvezSceneController* scene = VeduvezSceneController::CreateScreen();
    if (VeduvezObjectWorld* world = scene ? scene->Objects() : nullptr) {
      VeduvezCombatEffects::Install(*world);
      VeduvezWeapons::Install(*world);
    }
    if (VeduvezObjectPanel* drawer = scene ? scene->ObjectPanel() : nullptr)
      VeduvezWeapons::InstallControls(*drawer, scene->SafeArea());
  });
}

// Until the main menu lands the game starts at the map selection.
std::string FirstScreen() { return "GameScene"; }

}  // namespace varrowick
