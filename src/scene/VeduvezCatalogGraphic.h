#pragma once
// Draws every piece of the object drawer's chrome without textures: flat boxes
// with stair-step chamfered corners in the style of pixel art. One class draws
// nine kinds of piece; art coordinates run from the top-left corner, y down.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

/// Mesh-drawn drawer piece (frame, card, emblem, footer, scroll bar, tab, close, capacity); canvas units.
class VeduvezCatalogGraphic : public engine::Graphic {
 public:
  /// Which piece to draw.
  enum class Part { Frame = 0, Card, Emblem, Footer, ScrollTrack, ScrollThumb, Tab, Close, Capacity };

  const char* TypeName() const override { return "VeduvezCatalogGraphic"; }

  static engine::Color C(uint32_t hex);

  void Configure(Part artwork, int objectIndex);
  void SetSelected(bool value);
  void SetFill(float value);
  Part GetPart() const { return part_; }
  int Index() const { return index_; }
  bool Selected() const { return selected_; }
  float FillValue() const { return fill_; }

  /// Fills `vh` for the rectangle `r`.
  void Build(engine::VertexHelper& vh, engine::Rect r);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void Box(float x, float y, float w, float h, uint32_t ink);
  void Plate(float x, float y, float w, float h, uint32_t ink, float cut);
  void Rivet(float x, float y);
  void Check(float x, float y, uint32_t ink);
  void PortraitBadge(float x, float y);
  void CategoryIcon(float x, float y, int category, uint32_t ink);
  void DrawFrame(float w, float h);
  void DrawCard(float w, float h);
  void DrawEmblem();
  void DrawFooter(float w, float h);
  void DrawTab(float w, float h);
  void DrawClose(float w, float h);
  void DrawCapacity(float w, float h);

  Part part_ = Part::Frame;
  bool selected_ = false;
  int index_ = 0;
  float fill_ = 0;
  engine::VertexHelper* mesh_ = nullptr;
  engine::Rect bounds_{};
};
