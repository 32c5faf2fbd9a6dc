/*
 * Gives the engine a creation callback for each screen name and runs the front end's two load-time
 * hooks, the second after leftovers of earlier runs are cleared.
 */
#include "app/Screens.h"

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "frontend/FrontEndStartup.h"
#include "frontend/MainMenuController.h"
#include "maps/MapSelectionController.h"
#include "sandbox/VeduvezSandbox.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/packs/VeduvezModRegistry.h"

namespace varrowick {

void RegisterScreens(engine::Engine& engine) {
  // The order of these three calls is the index order, 0 to 2, so inserting one earlier would
  // shift the later screens.
  engine.RegisterScreen("SampleScene", [] { MainMenuController::CreateScreen(); });
  engine.RegisterScreen("GameScene", [] { MapSelectionController::CreateScreen(); });
  engine.RegisterScreen("VeduvezScene", [] { VeduvezSandbox::CreateScreen(); });
  VeduvezSandbox::InstallApplication();
  frontend_startup::OnSubsystemRegistration();
}

void BeforeFirstScreen() {
  // What writes stopped by an earlier run left behind: only files of our own naming.
  engine::Files::RemoveStaleTemporaries(engine::Settings::FilePath());
  VeduvezModRegistry::RemoveStaleStaging();
  VeduvezWorkshopLibrary::RemoveStaleStaging();
  frontend_startup::BeforeFirstScreen();
}

// Must equal a name registered above, or a start without a scene option fails.
std::string FirstScreen() { return "SampleScene"; }

}  // namespace varrowick
