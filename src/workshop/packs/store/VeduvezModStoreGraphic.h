#pragma once
// Every painted surface of the content-pack store as flat coloured boxes in its
// own mesh: the window frame, the card plates, the pack covers (one small
// pixel-art design per pack), the category tags and the toast, and the scroll
// track and thumb. No texture; the mesh is rebuilt only when the toolkit asks.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "scene/VeduvezPixelMesh.h"

/// A store surface; drawing coordinates in canvas units from the rectangle's top-left corner, y down.
class VeduvezModStoreGraphic : public engine::Graphic {
 public:
  /// Which surface to draw.
  enum class Part { Frame = 0, Card = 1, Cover = 2, Tag = 3, ScrollTrack = 4, ScrollThumb = 5 };

  const char* TypeName() const override { return "VeduvezModStoreGraphic"; }

  /// The six accent colours; a variant's accent is Accents[|variant| mod 6].
  static const std::array<uint32_t, 6>& Accents();
  static uint32_t Accent(int variant);

  /// Card and Cover: the pack's art number; Tag: the category (the toast uses 0).
  void Configure(Part part, int variant);
  Part GetPart() const { return part_; }
  int Variant() const { return variant_; }

  /// Fills `vh` for the rectangle `r` (what a mesh rebuild does with the graphic's own rectangle).
  void Build(engine::VertexHelper& vh, engine::Rect r);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void Box(float x, float y, float w, float h, uint32_t rgb) const { pen_.Box(x, y, w, h, rgb); }
  void Plate(float x, float y, float w, float h, uint32_t rgb, float cut) const { pen_.Plate(x, y, w, h, rgb, cut); }
  void Rivet(float x, float y) const;
  void Cloud(float x, float y, float span) const;
  void Star(float x, float y) const;
  void DrawFrame(float w, float h) const;
  void DrawCard(float w, float h) const;
  void DrawTag(float w, float h) const;
  void DrawCover(float w, float h) const;
  /// Draws the design of the cover's art number; false when it has none of its own.
  bool DrawDesign(float w, float h) const;
  void DrawGeneric(float w, float h) const;

  Part part_ = Part::Frame;
  int variant_ = 0;
  VeduvezPixelMesh pen_;  // holds the buffer only during a fill
};
