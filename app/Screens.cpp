#include "app/Screens.h"

#include "maps/MapSelectionController.h"
#include "scene/VeduvezSceneController.h"

namespace varrowick {

void RegisterScreens(engine::Engine& engine) {
  // Each builder fills its screen as the subsystems land.
  engine.RegisterScreen("SampleScene", [] {});
  engine.RegisterScreen("GameScene", [] { MapSelectionController::CreateScreen(); });
  engine.RegisterScreen("VeduvezScene", [] { VeduvezSceneController::CreateScreen(); });
}

// Until the main menu lands the game starts at the map selection.
std::string FirstScreen() { return "GameScene"; }

}  // namespace varrowick
