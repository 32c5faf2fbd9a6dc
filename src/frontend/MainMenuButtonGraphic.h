#pragma once
// The drawing of the front end's large button, as one mesh: a shaded rounded
// face with shadow, focus glow and bevel, an icon plate with a vector icon and
// a chevron; the community symbol has a teal card look of its own.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

/// Mesh graphic of a MainMenuButton; lengths in layout units U (the button's scale).
class MainMenuButtonGraphic : public engine::Graphic {
 public:
  enum class Symbol { Play = 0, Workshop = 1, Options = 2, Exit = 3, Back = 4, Community = 5 };

  const char* TypeName() const override { return "MainMenuButtonGraphic"; }
  void Configure(Symbol icon, bool isPrimary, bool isPlaceholder);
  /// Rebuilds only when the unit really changed.
  void SetScale(float scale);
  void SetAppearance(float highlight, float pressed, float enabledAmount);

  Symbol GetSymbol() const { return symbol_; }
  bool Primary() const { return primary_; }
  float Unit() const { return unit_; }
  // The animated values; the button writes them before marking the mesh.
  float focus = 0, press = 0, availability = 1;

  // Mesh primitives, shared with the other front-end graphics.
  /// Rounded rectangle as a fan of 28 rim vertices with a vertical gradient.
  static void Panel(engine::VertexHelper& vh, engine::Rect r, float radius, engine::Color32 bottom,
                    engine::Color32 top);
  static void Line(engine::VertexHelper& vh, engine::Vec2 from, engine::Vec2 to, float width, engine::Color32 c);
  static void Triangle(engine::VertexHelper& vh, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                       engine::Color32 colour);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void ButtonMesh(engine::VertexHelper& vh, engine::Rect r) const;
  void CommunityMesh(engine::VertexHelper& vh, engine::Rect r) const;
  void Icon(engine::VertexHelper& vh, engine::Vec2 centre, engine::Color32 c) const;

  Symbol symbol_ = Symbol::Play;
  bool primary_ = false;
  bool placeholder_ = false;
  float unit_ = 1;
};
