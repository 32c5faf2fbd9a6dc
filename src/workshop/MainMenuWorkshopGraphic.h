#pragma once
// The surface of every workshop panel, card, button face, well, tag and icon:
// flat and soft-edged shapes in the graphic's own mesh, no textures. It eases
// towards a highlight while hovered or selected and sinks while pressed.
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

/// Mesh-drawn workshop surface; geometry in local canvas units, y up.
class MainMenuWorkshopGraphic : public engine::Graphic,
                                public engine::PointerEnterHandler,
                                public engine::PointerExitHandler,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler,
                                public engine::SelectHandler,
                                public engine::DeselectHandler {
 public:
  enum class Surface {
    Backdrop = 0, Frame, Banner, Panel, Card, DashedCard, Category, Well, Button, PrimaryButton, Badge,
    EmptySlot, Keycap, ListRow, Tag, ArrowBadge, CreatorPanel, CreationCard, CreationWell, StatusPill,
    AssemblyStage, TransparencyGrid, CategoryIcon
  };

  const char* TypeName() const override { return "MainMenuWorkshopGraphic"; }

  Surface Style = Surface::Backdrop;
  engine::Color Accent{0.9019608f, 0.70980394f, 0.42352942f, 1};
  /// Pressing only works when true; several styles dim or drop their accent when false.
  bool Available = true;
  bool Chosen = false;
  /// CategoryIcon: 0 person, 1 ranged weapon, 2 building, any other item.
  int CategoryIndex = 0;

  float Focus() const { return focus_; }
  float Press() const { return press_; }
  float TargetFocus() const { return targetFocus_; }
  float TargetPress() const { return targetPress_; }
  void SetFocus(bool value);

  void OnEnable() override;
  void Update() override;
  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerUp(engine::PointerEventData&) override;
  void OnSelect(engine::BaseEventData&) override;
  void OnDeselect(engine::BaseEventData&) override;

  // Drawing primitives; rectangles are (x, y, w, h) with (x, y) the lower-left corner.
  static engine::Color C(uint32_t rgb, uint8_t alpha = 255);
  static engine::Color C(engine::Color c, uint8_t alpha);
  static engine::Rect Inset(engine::Rect r, float amount);
  static void Quad(engine::VertexHelper& vh, engine::Rect r, engine::Color ink);
  static void Plate(engine::VertexHelper& vh, engine::Rect r, float corner, engine::Color ink);
  static void Gradient(engine::VertexHelper& vh, engine::Rect r, engine::Color bottom, engine::Color top, int steps);
  static void Corner(engine::VertexHelper& vh, engine::Vec2 centre, float radius, float startAngle, engine::Color ink);
  static void SolidRoundedPlate(engine::VertexHelper& vh, engine::Rect r, float radius, engine::Color ink);
  static void FeatherQuad(engine::VertexHelper& vh, engine::Vec2 bl, engine::Vec2 tl, engine::Vec2 tr, engine::Vec2 br,
                          engine::Color cbl, engine::Color ctl, engine::Color ctr, engine::Color cbr);
  static void FeatherCorner(engine::VertexHelper& vh, engine::Vec2 centre, float radius, float feather,
                            float startAngle, engine::Color ink, engine::Color clear);
  static void RoundedPlate(engine::VertexHelper& vh, engine::Rect r, float radius, engine::Color ink);

  /// Fills `vh` with the style over `r`, as the mesh fill does.
  void Draw(engine::VertexHelper& vh, engine::Rect r) const;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void PlateFamily(engine::VertexHelper& vh, engine::Rect r) const;
  void DrawEmptySlot(engine::VertexHelper& vh, engine::Rect r) const;
  void DrawKeycap(engine::VertexHelper& vh, engine::Rect r) const;
  void DrawCategoryIcon(engine::VertexHelper& vh, engine::Rect r) const;

  float focus_ = 0, press_ = 0, targetFocus_ = 0, targetPress_ = 0;
  bool hovered_ = false, selected_ = false;
};
