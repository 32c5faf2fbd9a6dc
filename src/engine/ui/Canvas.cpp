/*
 * Keeps a canvas registered with the UI and render modules, fits a root canvas to the screen, and
 * turns its object tree into draw calls. DrawOverlay settles the layout, has Collect flatten the
 * tree into items holding a matrix, clip and alpha, then sends each item's mesh to the draw list.
 * A nested canvas that overrides sorting draws itself and is skipped by its ancestors' walks; one
 * that doesn't is drawn by the canvas above. CollectGraphics makes the same walk for the graphics
 * alone, so both number depths alike.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace engine {

void Canvas::Awake() {
  if (!Owner().GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  // The flag makes enabling and disabling idempotent, so OnDestroy can call OnDisable again after
  // a normal disable without unregistering twice.
  if (registered_) return;
  registered_ = true;
  if (UiModule* m = UiModule::Current()) m->Register(this);
  if (RenderModule* r = RenderModule::Current()) r->AddOverlay(this);
}

void Canvas::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (UiModule* m = UiModule::Current()) m->Unregister(this);
  if (RenderModule* r = RenderModule::Current()) r->RemoveOverlay(this);
}

void Canvas::OnDestroy() { OnDisable(); }

float Canvas::ScaleFactor() const {
  // A nested canvas reports its root's factor and its own stored one is ignored. The recursion
  // ends there, as a root's RootCanvas is itself.
  if (const Canvas* root = const_cast<Canvas*>(this)->RootCanvas(); root && root != this) return root->ScaleFactor();
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float s) {
  // UpdateRoot divides by this factor, so zero, negative and non-finite values are dropped and the
  // old one stays.
  if (!std::isfinite(s) || s <= 0) return;
  scaleFactor_ = s;
}

bool Canvas::IsRootCanvas() const {
  // Only enabled canvases above count; disabling a parent canvas turns this one into a root.
  for (const SceneObject* o = Owner().Parent(); o; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // Runs to the top without stopping early, so the outermost enabled canvas wins.
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return root;
}

// Finds the nearest enabled canvas, starting with this object, that overrides sorting or is a
// root. Collect and DrawOverlay compare the result with `this` to decide whether this canvas
// draws.
Canvas* Canvas::DrawingCanvas() {
  for (SceneObject* o = OwnerPtr(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
      if (c->overrideSorting_ || c->IsRootCanvas()) return c;
    }
  return this;
}

RectTransform* Canvas::GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }

void Canvas::ForceUpdateCanvases() {
  if (UiModule* m = UiModule::Current()) m->UpdateCanvases();
}

void Canvas::UpdateRoot(float screenWidth, float screenHeight) {
  if (!IsRootCanvas()) return;
  RectTransform* rt = GetRectTransform();
  // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
  if (!rt || !(screenWidth > 0) || !(screenHeight > 0)) return;
  if (CanvasScaler* s = Owner().GetComponent<CanvasScaler>(); s && s->Enabled())
    scaleFactor_ = s->ComputeScale(screenWidth, screenHeight);
  // The object is scaled by k and its rect sized to the screen divided by k, so the two cancel
  // out. At 1920x1080 with k = 1.5 the rect is 1280x720 units and still covers the screen.
  float k = scaleFactor_;
  rt->SetPivot({0.5f, 0.5f});
  Vec2 center{screenWidth / 2, screenHeight / 2};
  if (!(Owner().Position().xy() == center)) Owner().SetPosition(center);
  if (Owner().LocalRotation() != 0) Owner().SetLocalRotation(0);
  if (!(Owner().LocalScale() == Vec2{k, k})) Owner().SetLocalScale({k, k});
  rt->SetDrivenSize({screenWidth / k, screenHeight / k});
}

namespace {

// GetComponent<Graphic>: the same first live graphic, without the cast's walk of the class tree on
// every object. Whether a component is a Graphic is a fact of its class, so each kind is cast once and
// remembered. Every component class has one Component base (AddComponent converts to it), so a kind
// found to be a Graphic is one through that base, and the downcast then gives what the cast gave.
Graphic* FirstGraphic(const SceneObject& o) {
  // Seeded with common classes; another class is cast the first time it appears and then listed.
  // The lists are shared and grow without a lock, so calls must stay on one thread.
  static std::vector<const std::type_info*> graphics = {&typeid(Image), &typeid(Text), &typeid(RawImage)};
  static std::vector<const std::type_info*> others = {&typeid(Canvas), &typeid(CanvasGroup), &typeid(RectMask)};
  auto listed = [](const std::vector<const std::type_info*>& kinds, const std::type_info* kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  for (const auto& owned : o.AllComponents()) {
    Component* c = owned.get();
    if (c->IsDestroying()) continue;
    const std::type_info* kind = &typeid(*c);
    if (kind == &typeid(RectTransform)) continue;  // ahead of the graphic on every UI object
    if (listed(graphics, kind)) return static_cast<Graphic*>(c);
    if (listed(others, kind)) continue;
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      graphics.push_back(kind);
      return g;
    }
    others.push_back(kind);
  }
  return nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Visits parents before children and siblings in order, which is the paint order. Matrix, clip and
// alpha are passed by value or fixed per call, so a change made for one branch doesn't reach its
// siblings. Nested groups multiply: 0.5 inside 0.5 gives 0.25.
void Walk(SceneObject* o, const Affine2& parentWorld, bool clipped, Rect clip, float alpha, bool root,
          std::vector<CanvasItem>& out) {
  if (!o->ActiveInHierarchy()) return;
  // The starting canvas is exempt from this test, as it may itself override sorting and would
  // otherwise collect nothing.
  if (!root)
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting()) return;
  Affine2 world = parentWorld * o->LocalMatrix();
  if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
    // A group that ignores its parents restarts the product.
    alpha = g->ignoreParentGroups ? mathf::Clamp01(g->alpha) : alpha * mathf::Clamp01(g->alpha);
  }
  if (Graphic* gr = FirstGraphic(*o); gr && gr->IsActiveAndEnabled()) {
    CanvasItem it;
    it.graphic = gr;
    it.world = world;
    // A graphic that isn't maskable escapes the clip itself, but its children still inherit it.
    it.clipped = clipped && gr->Maskable();
    it.clip = clip;
    it.alpha = alpha;
    out.push_back(it);
  }
  // Applied after the object's own graphic was added, so a mask clips its descendants and not the
  // graphic beside it.
  if (RectMask* m = o->GetComponent<RectMask>(); m && m->IsActiveAndEnabled()) {
    Rect r = m->ScreenRect();
    clip = clipped ? Intersect(clip, r) : r;
    clipped = true;
  }
  for (SceneObject* c : o->Children()) Walk(c, world, clipped, clip, alpha, false, out);
}

// Must keep the same order and skip rules as Walk, or the depths set by CollectGraphics and
// Collect would disagree.
void WalkGraphics(SceneObject* o, bool root, std::vector<Graphic*>& out) {
  if (!o->ActiveInHierarchy()) return;
  if (!root)
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled() && c->OverrideSorting()) return;
  if (Graphic* gr = FirstGraphic(*o); gr && gr->IsActiveAndEnabled()) out.push_back(gr);
  for (SceneObject* c : o->Children()) WalkGraphics(c, false, out);
}

}  // namespace

void Canvas::CollectGraphics(std::vector<Graphic*>& out) {
  out.clear();
  if (!IsActiveAndEnabled() || DrawingCanvas() != this) return;
  WalkGraphics(OwnerPtr(), true, out);
  for (size_t i = 0; i < out.size(); ++i) out[i]->SetDepth(static_cast<int>(i));
}

void Canvas::Collect(std::vector<CanvasItem>& out) {
  out.clear();
  if (!IsActiveAndEnabled() || DrawingCanvas() != this) return;
  Affine2 parentWorld = Owner().Parent() ? Owner().Parent()->LocalToWorld() : Affine2{};
  // Groups and masks above a nested canvas still apply to it.
  float alpha = Owner().Parent() ? CanvasGroup::GroupAlpha(Owner().Parent()) : 1.0f;
  bool clipped = false;
  engine::Rect clip;
  // Walk starts at this canvas, so masks further up have to be gathered here first. Intersection
  // gives the same area in any order, so going upwards is fine.
  for (SceneObject* p = Owner().Parent(); p; p = p->Parent())
    if (RectMask* m = p->GetComponent<RectMask>(); m && m->IsActiveAndEnabled()) {
      engine::Rect r = m->ScreenRect();
      clip = clipped ? Intersect(clip, r) : r;
      clipped = true;
    }
  Walk(OwnerPtr(), parentWorld, clipped, clip, alpha, true, out);
  for (size_t i = 0; i < out.size(); ++i) out[i].graphic->SetDepth(static_cast<int>(i));
}

int Canvas::OverlayOrder() const { return sortingOrder_; }

void Canvas::DrawOverlay(DrawList& list) {
  if (!IsActiveAndEnabled() || DrawingCanvas() != this) return;
  // Layout comes first because Collect copies matrices and mask rects into the items, and later
  // changes wouldn't reach them.
  if (UiModule* m = UiModule::Current()) m->EnsureLayout();
  Collect(items_);
  const bool snap = RootCanvas() && RootCanvas()->PixelPerfect();
  for (const CanvasItem& it : items_) {
    Graphic& g = *it.graphic;
    if (it.clipped && (it.clip.width <= 0 || it.clip.height <= 0)) continue;
    // Renderer colour, group alpha and vertex colour multiply: a vertex alpha of 255 with renderer
    // alpha 0.5 and group alpha 0.5 passes 0.25 to ToByte.
    Color tint = g.RendererColor();
    tint.a *= it.alpha;
    if (tint.a <= 0) continue;
    const VertexHelper& mesh = g.Mesh();
    if (mesh.CurrentIndexCount() == 0) continue;
    list.SetClip(it.clipped ? &it.clip : nullptr);
    list.BeginItem(SortKey{}, g.MainTexture(), BlendMode::Normal);
    // Glyphs are rasterised at screen size: unrotated, they map texel to pixel.
    const bool upright = std::fabs(it.world.m01) < 1e-6f && std::fabs(it.world.m10) < 1e-6f;
    const bool snapThis = snap || (upright && g.SnapsToPixels());
    for (const UiVertex& v : mesh.Vertices()) {
      Vec2 p = it.world.Apply(v.position);
      if (snapThis) p = {std::nearbyint(p.x), std::nearbyint(p.y)};
      Color32 c{ToByte(v.color.r / 255.0f * tint.r), ToByte(v.color.g / 255.0f * tint.g),
                ToByte(v.color.b / 255.0f * tint.b), ToByte(v.color.a / 255.0f * tint.a)};
      list.AddVertex(p, c, v.uv);
    }
    const auto& idx = mesh.Indices();
    // The i + 2 bound drops an incomplete last triangle: five indices draw one.
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
      list.AddTriangle(static_cast<uint32_t>(idx[i]), static_cast<uint32_t>(idx[i + 1]), static_cast<uint32_t>(idx[i + 2]));
  }
  // Clears the last item's clip so it doesn't carry over to whatever is added to the list next.
  list.SetClip(nullptr);
}

}  // namespace engine
