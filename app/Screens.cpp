#include "app/Screens.h"

#include "maps/MapSelectionController.h"

namespace varrowick {

void RegisterScreens(engine::Engine& engine) {
  // Each builder fills its screen as the subsystems land.
  engine.RegisterScreen("SampleScene", [] {});
  engine.RegisterScreen("GameScene", [] { MapSelectionController::CreateScreen(); });
  engine.RegisterScreen("VeduvezScene", [] {});
}

std::string FirstScreen() { return "SampleScene"; }

}  // namespace varrowick
