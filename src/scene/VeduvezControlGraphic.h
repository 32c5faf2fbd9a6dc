#pragma once
// A UI graphic that builds its own mesh from flat-coloured, axis-aligned quads:
// raised button faces and tab faces with an optional icon well, twenty icons on
// a 24 x 24 grid, and three panel surfaces. No texture is used. The mesh is
// rebuilt only when the graphic was marked (Configure, SetIconColors) or resized.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

/// Mesh-drawn HUD face, icon or panel; layout units of the canvas, x right, y up.
class VeduvezControlGraphic : public engine::Graphic {
 public:
  /// The icons.
  enum class Symbol {
    None = 0, Back, View, Plus, Undo, Close, Fire, RotateLeft, RotateRight, Flip, ChevronLeft, ChevronRight,
    Menu, Inventory, Resume, Home, Trash, Exit, Climb, Descend, Shop
  };
  /// What a graphic without an icon paints.
  enum class Surface { Button = 0, MapBadge, MenuPanel, PopulationWarning };

  const char* TypeName() const override { return "VeduvezControlGraphic"; }

  /// An opaque colour from a 0xRRGGBB number.
  static engine::Color C(uint32_t rgb);

  void Configure(engine::Color face, engine::Color border, bool down, bool isFlat, bool selected, bool iconWell,
                 bool caption);
  /// Ink becomes the graphic's colour; the other three tones of painted icons and outlines.
  void SetIconColors(engine::Color ink, engine::Color shadow, engine::Color accent, engine::Color shade);

  Symbol Icon = Symbol::None;
  Surface Decoration = Surface::Button;

  engine::Color Fill() const { return fill_; }
  engine::Color Rim() const { return rim_; }
  bool Pressed() const { return pressed_; }
  bool Flat() const { return flat_; }
  bool Chosen() const { return chosen_; }
  engine::Color IconShadow() const { return iconShadow_; }
  engine::Color IconAccent() const { return iconAccent_; }
  engine::Color IconShade() const { return iconShade_; }

  /// Fills `vh` for the rectangle `r` (what the mesh rebuild does with the pixel-snapped rectangle).
  void Build(engine::VertexHelper& vh, engine::Rect r);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void Quad(engine::Rect r, engine::Color c);
  void Plate(engine::Rect r, engine::Color c);
  static engine::Rect Inset(engine::Rect r, float n) { return {r.x + n, r.y + n, r.width - 2 * n, r.height - 2 * n}; }
  void Block(engine::Vec2 origin, float scale, float x, float y, float w, float h);
  void DrawFace(engine::Rect r);
  void DrawTab(engine::Rect f, float w, float h);
  void DrawIconWell(engine::Rect r, engine::Rect f);
  void DrawIcon(engine::Rect r);
  void DrawGlyph(engine::Vec2 o, float s, engine::Vec2 shift);
  void DrawPaintedIcon(engine::Vec2 o, float s);
  void DrawDecoration(engine::Rect r);
  void DrawPopulationWarning(engine::Rect r);

  engine::Color fill_ = C(0x263F49);
  engine::Color rim_ = C(0x648783);
  bool pressed_ = false;
  bool flat_ = false;
  bool chosen_ = false;
  bool hasIcon_ = false;
  bool hasCaption_ = false;
  engine::Color iconShadow_ = C(0x182B36);
  engine::Color glyphInk_{};
  engine::Color iconAccent_{0, 0, 0, 0};
  engine::Color iconShade_{0, 0, 0, 0};
  engine::VertexHelper* mesh_ = nullptr;  // only while building
};
