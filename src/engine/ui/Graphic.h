#pragma once
// Base of everything a canvas draws: a mesh in the object's rectangle, filled
// by OnPopulateMesh, tinted by the graphic's colour and by the renderer colour
// that transitions cross-fade. Rebuilt only when marked dirty or resized.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class RectTransform;

/// A drawable UI element; colours are straight-alpha 0..1, geometry in local canvas units.
class Graphic : public Component {
 public:
  const char* TypeName() const override { return "Graphic"; }
  /// A graphic always has a layout rectangle; one is added when missing.
  void Awake() override;
  void OnEnable() override { SetAllDirty(); }

  Color GetColor() const { return color_; }
  void SetColor(Color c);
  /// Receives pointer hits.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  /// Clipped by rectangular masks above it.
  bool Maskable() const { return maskable_; }
  void SetMaskable(bool on) { maskable_ = on; }

  RectTransform* GetRectTransform() const;
  /// The nearest canvas above (or on) this object.
  Canvas* GetCanvas() const;
  /// The rectangle, snapped to whole screen pixels on a pixel-perfect canvas.
  engine::Rect GetPixelAdjustedRect() const;

  /// Marks the mesh for rebuilding.
  void SetVerticesDirty() { dirty_ = true; }
  void SetAllDirty() { dirty_ = true; }
  bool Dirty() const { return dirty_; }

  // The renderer colour (multiplies the mesh), as transitions drive it.
  Color RendererColor() const;
  void SetRendererColor(Color c);
  float GetAlpha() const { return RendererColor().a; }
  void SetAlpha(float a);
  /// Fades the renderer colour to `target` over `duration` seconds (0: at once).
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  /// The mesh, rebuilt first when it was marked or the rectangle changed.
  const VertexHelper& Mesh();
  /// The picture the mesh samples; nullptr draws untextured.
  virtual const Texture* MainTexture() const { return nullptr; }
  /// Vertices land on whole screen pixels when drawn unrotated (text, for crisp glyphs).
  virtual bool SnapsToPixels() const { return false; }
  /// Pointer filter along the parents: masks and canvas groups may refuse the point.
  virtual bool Raycast(Vec2 screen) const;

  /// Drawing order within its canvas this frame; -1 when not drawn.
  int Depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }

 protected:
  /// Fills the mesh in local units; the default is the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  /// Extra rebuild reasons of subclasses (text checks its glyph cache).
  virtual bool NeedsRebuild() const { return false; }

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  bool maskable_ = true;
  bool dirty_ = true;
  uint32_t builtRectVersion_ = 0;
  const void* builtRect_ = nullptr;
  VertexHelper mesh_;
  int depth_ = -1;
  // renderer colour and its fade
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
  bool fadeUnscaled_ = true;
};

}  // namespace engine
