#pragma once
// The game's three screens, registered in index order.
#include <string>

#include "engine/core/Engine.h"

namespace varrowick {

/// "SampleScene" (main menu, index 0), "GameScene" (map selection, 1), "VeduvezScene" (sandbox, 2);
/// also the first load-time phase (the subsystems register).
void RegisterScreens(engine::Engine& engine);
/// The second load-time phase, just before the first screen loads.
void BeforeFirstScreen();
/// Where the game starts when no --scene is given.
std::string FirstScreen();

}  // namespace varrowick
