/*
 * Keeps a UI element's mesh and renderer colour current on demand. Mesh refills the vertices
 * through OnPopulateMesh and then lets the enabled MeshEffect components alter them, but only when
 * something that shapes the mesh has changed. A fade is stored as two end colours, a start time
 * and a duration, and RendererColor works out the present value at each read, so fading never
 * dirties the mesh. Raycast walks up the parents and lets masks and canvas groups refuse the
 * point.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  SetVerticesDirty();
}

RectTransform* Graphic::GetRectTransform() const { return OwnerPtr() ? Owner().GetComponent<RectTransform>() : nullptr; }

Canvas* Graphic::GetCanvas() const {
  for (const SceneObject* o = OwnerPtr(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
  RectTransform* rt = GetRectTransform();
  if (!rt) return {};
  Rect r = rt->GetRect();
  Canvas* c = GetCanvas();
  if (!c || !c->PixelPerfect()) return r;
  // Snap the corners to screen pixels and map them back.
  Affine2 m = Owner().LocalToWorld();
  Affine2 inv = m.Inverse();
  Vec2 a = m.Apply({r.xMin(), r.yMin()}), b = m.Apply({r.xMax(), r.yMax()});
  // Under an identity transform, edges at 10.3 and 50.6 become 10 and 51, so the width changes
  // from 40.3 to 41.
  a = {std::nearbyint(a.x), std::nearbyint(a.y)};
  b = {std::nearbyint(b.x), std::nearbyint(b.y)};
  Vec2 la = inv.Apply(a), lb = inv.Apply(b);
  return {std::min(la.x, lb.x), std::min(la.y, lb.y), std::fabs(lb.x - la.x), std::fabs(lb.y - la.y)};
}

Color Graphic::RendererColor() const {
  // A duration of zero means no fade is running, and returning here also keeps it out of the
  // division below.
  if (fadeDuration_ <= 0) return fadeTo_;
  double now = fadeUnscaled_ ? Time::unscaledTime() : Time::time();
  float t = static_cast<float>((now - fadeStart_) / fadeDuration_);
  if (t >= 1) return fadeTo_;
  return Color::Lerp(fadeFrom_, fadeTo_, t);
}

void Graphic::SetRendererColor(Color c) {
  fadeFrom_ = fadeTo_ = c;
  fadeDuration_ = 0;
}

void Graphic::SetAlpha(float a) {
  if (!std::isfinite(a)) return;
  // Reads the colour as shown now, so setting the alpha during a fade stops the fade and freezes
  // RGB at its present value.
  Color c = RendererColor();
  c.a = a;
  SetRendererColor(c);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  // Starting from the current colour lets a new fade interrupt a running one without a jump.
  Color cur = RendererColor();
  if (!useRGB && !useAlpha) return;
  Color to = target;
  if (!useRGB) to = {cur.r, cur.g, cur.b, target.a};
  if (!useAlpha) to.a = cur.a;
  // The negated test also catches NaN. An infinite duration would never finish, so it too applies
  // the target at once.
  if (!(duration > 0) || !std::isfinite(duration)) {
    SetRendererColor(to);
    return;
  }
  fadeFrom_ = cur;
  fadeTo_ = to;
  fadeUnscaled_ = ignoreTimeScale;
  fadeStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::time();
  fadeDuration_ = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The white RGB is a filler: with useRGB false, CrossFadeColor keeps the current RGB.
  CrossFadeColor(Color{1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

const VertexHelper& Graphic::Mesh() {
  RectTransform* rt = GetRectTransform();
  uint32_t v = rt ? rt->RectVersion() : 0;
  // The pointer is compared as well as the version, since a different RectTransform could carry
  // the same version number.
  if (dirty_ || v != builtRectVersion_ || rt != builtRect_ || NeedsRebuild()) {
    // Cleared before populating, so a mark set while the mesh is being filled survives until the
    // next call.
    dirty_ = false;
    builtRectVersion_ = v;
    builtRect_ = rt;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (MeshEffect* e : Owner().GetComponents<MeshEffect>())
      if (e->IsActiveAndEnabled()) e->ModifyMesh(mesh_);
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) { vh.AddRect(GetPixelAdjustedRect(), ToColor32(color_)); }

// Does not compare the point with the element's own rectangle or look at RaycastTarget.
bool Graphic::Raycast(Vec2 screen) const {
  if (!IsActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (const SceneObject* o = OwnerPtr(); o; o = o->Parent()) {
    if (const RectMask* m = o->GetComponent<RectMask>())
      if (m->IsActiveAndEnabled() && !m->IsRaycastLocationValid(screen)) return false;
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>()) {
      if (g->IsActiveAndEnabled() && !ignoreParentGroups) {
        if (!g->blocksRaycasts) return false;
        // From here on, groups on higher objects are skipped, while masks above still count.
        if (g->ignoreParentGroups) ignoreParentGroups = true;
      }
    }
    // Checked last, so a mask or group on the overriding canvas's own object still has its say
    // before the walk ends.
    if (const Canvas* c = o->GetComponent<Canvas>())
      if (c->IsActiveAndEnabled() && c->OverrideSorting()) break;
  }
  return true;
}


}  // namespace engine
