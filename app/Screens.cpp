#include "app/Screens.h"

namespace varrowick {

void RegisterScreens(engine::Engine& engine) {
  // Each builder fills its screen as the subsystems land.
  engine.RegisterScreen("SampleScene", [] {});
  engine.RegisterScreen("GameScene", [] {});
  engine.RegisterScreen("VeduvezScene", [] {});
}

std::string FirstScreen() { return "SampleScene"; }

}  // namespace varrowick
