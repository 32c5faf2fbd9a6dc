#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/core/Scene.h"

namespace engine {

namespace {
bool Finite(Vec2 v) { return v.IsFinite(); }

// The parent rectangle's size and pivot as bits: a layout from bit-identical inputs is bit-identical.
void RectBits(const RectTransform* p, uint32_t out[4]) {
  const Vec2 size = p ? p->Size() : Vec2{}, pivot = p ? p->Pivot() : Vec2{};
  out[0] = std::bit_cast<uint32_t>(size.x);
  out[1] = std::bit_cast<uint32_t>(size.y);
  out[2] = std::bit_cast<uint32_t>(pivot.x);
  out[3] = std::bit_cast<uint32_t>(pivot.y);
}
}  // namespace

void RectTransform::Awake() {
  // A rectangle's changes made behind its back (a move by its object, re-parenting, destruction) and
  // its own changes that its children read move the scene's LayoutVersion, which the pass keys on.
  Owner().WatchLayout();
  Owner().NoteLayoutChange();  // a new rectangle: its object's children may have a parent rectangle now
  Apply(true);
}

void RectTransform::SetDriven(bool driven) {
  if (driven == driven_) return;
  driven_ = driven;
  if (OwnerPtr()) Owner().NoteLayoutChange();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (!Finite(v)) return;
  anchorMin_ = v;
  Apply();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (!Finite(v)) return;
  anchorMax_ = v;
  Apply();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (!Finite(min) || !Finite(max)) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}
void RectTransform::SetPivot(Vec2 v) {
  if (!Finite(v)) return;
  pivot_ = v;
  Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (!Finite(v)) return;
  anchoredPosition_ = v;
  Apply();
}
void RectTransform::SetAnchoredPosition3D(Vec3 v) {
  if (!v.IsFinite()) return;
  anchoredPosition_ = v.xy();
  if (OwnerPtr()) {
    Vec3 p = Owner().LocalPosition();
    if (p.z != v.z) Owner().SetLocalPosition(Vec3{p.x, p.y, v.z});
  }
  Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (!Finite(v)) return;
  sizeDelta_ = v;
  Apply();
}
void RectTransform::SetOffsetMin(Vec2 v) {
  if (!Finite(v)) return;
  Vec2 d = v - OffsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vec2::Scale(d, Vec2{1, 1} - pivot_);
  Apply();
}
void RectTransform::SetOffsetMax(Vec2 v) {
  if (!Finite(v)) return;
  Vec2 d = v - OffsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vec2::Scale(d, pivot_);
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  if (!std::isfinite(size)) return;
  RectTransform* p = ParentRect();
  Vec2 ps = p ? p->Size() : Vec2{};
  if (axis == RectAxis::Horizontal)
    sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  if (!std::isfinite(inset) || !std::isfinite(size)) return;
  int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  float a = end ? 1.0f : 0.0f;
  if (axis == 0) {
    anchorMin_.x = anchorMax_.x = a;
    sizeDelta_.x = size;
    anchoredPosition_.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = a;
    sizeDelta_.y = size;
    anchoredPosition_.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  Apply();
}

void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  if (!Finite(anchor) || !Finite(pivot) || !Finite(position) || !Finite(size)) return;
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
  Apply();
}

void RectTransform::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
  if (!Finite(offsetMin) || !Finite(offsetMax)) return;
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  // offsetMin = pos - sizeDelta * pivot, offsetMax = pos + sizeDelta * (1 - pivot)
  sizeDelta_ = offsetMax - offsetMin;
  anchoredPosition_ = offsetMin + Vec2::Scale(sizeDelta_, pivot_);
  Apply();
}

void RectTransform::GetLocalCorners(Vec2 out[4]) const {
  Rect r = GetRect();
  out[0] = {r.xMin(), r.yMin()};
  out[1] = {r.xMin(), r.yMax()};
  out[2] = {r.xMax(), r.yMax()};
  out[3] = {r.xMax(), r.yMin()};
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  GetLocalCorners(out);
  if (!OwnerPtr()) return;
  Affine2 m = Owner().LocalToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
  if (!screen.IsFinite() || !OwnerPtr()) return false;
  Affine2 m = Owner().LocalToWorld();
  if (m.Determinant() == 0) return false;
  local = m.Inverse().Apply(screen);
  return local.IsFinite();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 p;
  return ScreenPointToLocalPoint(screen, p) && GetRect().Contains(p);
}

RectTransform* RectTransform::ParentRect() const {
  if (!OwnerPtr() || !Owner().Parent()) return nullptr;
  return Owner().Parent()->GetComponent<RectTransform>();
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
  SetParent(parent ? parent->OwnerPtr() : nullptr, worldPositionStays);
}

void RectTransform::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (!OwnerPtr()) return;
  Owner().SetParent(parent, worldPositionStays);
  if (worldPositionStays) {
    // Keep the layout in step with where the object now sits.
    RectTransform* p = ParentRect();
    Rect pr = p ? p->GetRect() : Rect{};
    Vec2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    anchoredPosition_ = Owner().LocalPosition().xy() - (amin + Vec2::Scale(amax - amin, pivot_));
  }
  Apply();
}

void RectTransform::SetDrivenSize(Vec2 size) {
  if (!Finite(size)) return;
  SetDriven(true);
  if (size == size_) return;
  size_ = size;
  // Apply lays out the children only where it sees a change in Lay, which finds the size set here.
  if (OwnerPtr()) Owner().NoteLayoutChange();
  ++rectVersion_;
  Apply();
}

void RectTransform::Apply(bool recurse) {
  if (!OwnerPtr()) return;
  const bool changed = Lay(driven_ ? nullptr : ParentRect());
  if (!recurse || !changed) return;
  for (SceneObject* c : Owner().Children())
    if (RectTransform* rt = c->GetComponent<RectTransform>()) rt->Apply(true);
}

bool RectTransform::Lay(const RectTransform* p) {
  Vec2 oldSize = size_;
  uint32_t before[4], after[4];
  RectBits(this, before);
  before[2] = std::bit_cast<uint32_t>(lastPivot_.x);
  before[3] = std::bit_cast<uint32_t>(lastPivot_.y);
  if (!driven_) {
    Rect pr = p ? p->GetRect() : Rect{};
    Vec2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    size_ = amax - amin + sizeDelta_;
    Vec2 local = amin + Vec2::Scale(amax - amin, pivot_) + anchoredPosition_;
    Vec3 cur = Owner().LocalPosition();
    // Recorded below as the version this layout leaves: no change for a kept layout to see.
    if (local.IsFinite() && (cur.x != local.x || cur.y != local.y)) Owner().SetLaidOutPosition(Vec3{local, cur.z});
  }
  bool changed = size_ != oldSize || pivot_ != lastPivot_;
  lastPivot_ = pivot_;
  if (changed) ++rectVersion_;
  // Every setter lays the rectangle out again at once; what else it depends on is recorded here. A size
  // that is not finite differs from itself, so such a rectangle is always laid out again, as before.
  laid_.parent = p ? p->InstanceId() : 0u;
  RectBits(p, laid_.parentRect);
  laid_.transform = Owner().TransformVersion();
  laid_.driven = driven_;
  laid_.valid = size_.IsFinite();
  // What the children read of this rectangle, bit for bit: a change the test above calls none (a
  // zero's sign) leaves them to the pass, and a rectangle that is never laid for good is always its.
  RectBits(this, after);
  if (!laid_.valid || !std::equal(before, before + 4, after)) Owner().NoteLayoutChange();
  return changed;
}

bool RectTransform::Laid(const RectTransform* p) const {
  if (!laid_.valid || laid_.driven != driven_ || laid_.transform != Owner().TransformVersion()) return false;
  if (driven_) return true;  // sized and placed by its canvas: the parent is not read
  if (laid_.parent != (p ? p->InstanceId() : 0u)) return false;
  uint32_t now[4];
  RectBits(p, now);
  return std::equal(now, now + 4, laid_.parentRect);
}

void RectTransform::ApplyTree() {
  if (!OwnerPtr()) return;
  // Every rectangle was laid from what it reads at the last pass or since (each setter lays it out
  // at once), and everything else it reads moves the version: with none counted, none would change.
  // Read before the walk, so a change the walk itself makes is walked again once.
  const uint64_t version = Owner().GetScene().LayoutVersion();
  if (treeLaid_ && version == treeLayout_) return;
  LayTree(driven_ ? nullptr : ParentRect(), Owner().GetComponent<RectTransform>());
  treeLaid_ = true;
  treeLayout_ = version;
}

void RectTransform::LayTree(const RectTransform* parent, const RectTransform* self) {
  if (!Laid(parent)) Lay(parent);
  for (SceneObject* c : Owner().Children())
    if (RectTransform* rt = c->GetComponent<RectTransform>()) rt->LayTree(rt->driven_ ? nullptr : self, rt);
}

RectTransform* CreateUiObject(const std::string& name, SceneObject* parent) {
  SceneObject* o = SceneObject::Create(name, parent);
  return o->AddComponent<RectTransform>();
}

RectTransform* CreateUiObject(const std::string& name, RectTransform* parent) {
  return CreateUiObject(name, parent ? parent->OwnerPtr() : nullptr);
}

namespace {
void GrowBounds(const Affine2& toRoot, const RectTransform& rt, float& x0, float& y0, float& x1, float& y1) {
  if (!rt.OwnerPtr() || !rt.Owner().ActiveInHierarchy()) return;
  Vec2 c[4];
  rt.GetLocalCorners(c);
  Affine2 m = toRoot * rt.Owner().LocalToWorld();
  for (Vec2 p : c) {
    Vec2 q = m.Apply(p);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  for (SceneObject* ch : rt.Owner().Children())
    if (RectTransform* r = ch->GetComponent<RectTransform>()) GrowBounds(toRoot, *r, x0, y0, x1, y1);
}
}  // namespace

Rect CalculateRelativeBounds(const RectTransform& root, const RectTransform& child) {
  if (!root.OwnerPtr() || !child.OwnerPtr()) return {};
  float inf = std::numeric_limits<float>::infinity();
  float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
  GrowBounds(root.Owner().WorldToLocal(), child, x0, y0, x1, y1);
  if (x0 > x1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
