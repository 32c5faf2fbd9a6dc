#pragma once
// Drawing motifs several rosters repeat with their own colours: the curled
// fist with its see-through grip slot, and the profile face of the two-tone rosters.
#include <cstdint>

#include "art/skins/VeduvezSkinCanvas.h"

namespace VeduvezSkinParts {

/// The fist at the bottom of a 12 x 38 forearm frame: the slot (6, 5, 6, 2) stays transparent.
void Fist(VeduvezSkinCanvas& p, uint32_t base, uint32_t shade, uint32_t knuckle, uint32_t light);

/// The profile face of the two-tone canvases (80-unit head frame): neck, head, cheek light, ear and creases.
void TwoToneFace(VeduvezSkinCanvas& p, uint32_t skin, uint32_t shade, uint32_t light);

}  // namespace VeduvezSkinParts
