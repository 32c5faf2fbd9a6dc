#pragma once
// Map themes and scenery: what a newcomer opens first.
//
// - MapTheme: the three themes (0 floating islands, 1 red-sand ruins, 2 night
//   harbour), their names and the stored choice "SelectedMap".
// - PixelLandscape (PixelLandscape.h): paints every backdrop in code, four
//   768 x 768 parallax layers, a ground strip and a 384 x 216 preview per theme,
//   the same pixels every time for the same request. The floating islands live
//   in PixelLandscapeIslands.cpp.
// - ZavozUzozuzor: the sandbox's scenery component; layer tiles that follow the
//   camera with parallax, and the ground whose collider top is the floor y = 0.
// - MapSelectionController: the "GameScene" screen with one card per theme,
//   built in code; MapPreviewGraphic and MapSelectionBackground are its pieces.
#include "maps/MapSelectionController.h"
#include "maps/MapTheme.h"
#include "maps/PixelLandscape.h"
#include "maps/ZavozUzozuzor.h"
