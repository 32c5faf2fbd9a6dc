#pragma once
// Layered plates of the armour painters: an outline polygon in ink, a body one
// pixel inside, a face further in, a lit band on the right side, a top light
// and a dark left rim. The medieval armour and the powered suit share it.
#include <cstdint>
#include <initializer_list>

#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelObjectPainter.h"

/// The colours of one layered plate, outside in.
struct VeduvezArtLayers {
  uint32_t Outline, Body, Face, Lit, Edge, Top, Rim;
  /// Fills the polygon x0, y0, ... (every x shifted by `offset`) in layers.
  void Fill(PixelObjectPainter& p, std::initializer_list<int> points, int offset = 0) const;
};

/// Copies a plate's painted pixels over an item picture that lies at `pictureRect` on the person sheet
/// (the plate at `plateRect` there), replacing what is under them.
void VeduvezComposePlate(std::vector<Pixel>& picture, VeduvezIntRect pictureRect, VeduvezIntRect plateRect,
                         const std::vector<Pixel>& plate);
