#pragma once
// A dark drawing-board backdrop: a fill, a faint 56-unit grid, a target of three
// rings with cross lines and eight ticks, and a horizon line.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

/// Backdrop graphic; everything follows from its rectangle.
class MenuBackdrop : public engine::Graphic {
 public:
  const char* TypeName() const override { return "MenuBackdrop"; }
  void Awake() override {
    Graphic::Awake();
    SetMaskable(false);
  }
  static void AddQuad(engine::VertexHelper& vh, engine::Vec2 bottomLeft, engine::Vec2 topLeft, engine::Vec2 topRight,
                      engine::Vec2 bottomRight, engine::Color32 colour);
  static void AddQuad(engine::VertexHelper& vh, engine::Vec2 min, engine::Vec2 max, engine::Color32 colour);
  static void AddLine(engine::VertexHelper& vh, engine::Vec2 from, engine::Vec2 to, float thickness,
                      engine::Color32 colour);
  static void DrawRing(engine::VertexHelper& vh, engine::Vec2 centre, float radius, float thickness,
                       engine::Color32 colour);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};
