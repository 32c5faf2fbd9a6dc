#pragma once
// The metal plates of the options console, the community card and their
// controls: notched plates, a highlight and a shadow line, rivets and grips.
// Borders are in the graphic's own pixels and do not scale with the layout.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

/// Mesh graphic of one console surface; vertex colours are multiplied by the graphic's colour.
class MainMenuOptionsGraphic : public engine::Graphic {
 public:
  enum class Surface { Panel = 0, Card = 1, Button = 2, Handle = 3 };
  Surface Style = Surface::Panel;

  const char* TypeName() const override { return "MainMenuOptionsGraphic"; }
  void SetStyle(Surface s) {
    Style = s;
    SetVerticesDirty();
  }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void Quad(engine::VertexHelper& vh, engine::Rect r, uint32_t hex) const;
  void Plate(engine::VertexHelper& vh, engine::Rect r, uint32_t hex) const;
  void Rivet(engine::VertexHelper& vh, float px, float py) const;
};
