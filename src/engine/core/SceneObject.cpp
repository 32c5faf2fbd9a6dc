/*
 * Links objects into a tree and turns their stored local transforms into world values by walking
 * up the parents. Setters write local values and bump the object's transform version; a kept world
 * map compares the versions up its chain when it is next asked for, so moving a parent visits no
 * children. Activity goes the other way: RefreshActive pushes it down the tree and runs the
 * components' OnEnable and OnDisable. Counters and notes on the scene tell holders of kept answers
 * when to rebuild them.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// Aborts the process when no engine is current, so callers never get a null for that reason.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  Engine* e = Engine::Current();
  if (!e) {
    std::fprintf(stderr, "engine: SceneObject::Create without an engine\n");
    std::abort();
  }
  return e->GetScene().CreateObject(std::move(name), parent);
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31 || layer == layer_) return;
  layer_ = layer;
  ++layerVersion_;
  if (scene_) ++scene_->layerVersion_;
  NoteWatchedChange();
}

void SceneObject::NoteWatchedChange() {
  if (watched_ && scene_) ++scene_->watchedVersion_;
}

// Unlike NoteWatchedChange this tests no watch flag: callers decide whether the change concerns a
// layout.
void SceneObject::NoteLayoutChange() {
  if (scene_) ++scene_->layoutVersion_;
}

void SceneObject::WatchPose() {
  // Whatever lies above a watched object is watched already.
  for (SceneObject* o = this; o && !(o->transformWatch_ & kPoseWatch); o = o->parent_) o->transformWatch_ |= kPoseWatch;
}

void SceneObject::NoteTransformChange() {
  if (!scene_) return;
  if (transformWatch_ & kLayoutWatch) ++scene_->layoutVersion_;
  if (transformWatch_ & kPoseWatch) scene_->NotePose(*this);
}

// Under an inactive parent this only stores the wish; the callbacks wait until the parent becomes
// active and its RefreshActive reaches this object.
void SceneObject::SetActive(bool on) {
  if (on == activeSelf_) return;
  activeSelf_ = on;
  RefreshActive();
}

// The parent's state must be settled first, as it is read here; hence the recursion from the top
// down. Loops go by index because a callback may add components or children and reallocate the
// vectors.
void SceneObject::RefreshActive() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    NoteWatchedChange();
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroying_ || !c->awakened_ || !c->enabled_) continue;
      if (now && !c->enabledCalled_) {
        // Set before the callback, so a nested refresh from inside OnEnable does not call it a
        // second time.
        c->enabledCalled_ = true;
        c->OnEnable();
      } else if (!now && c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->StopAllTasks();
        c->OnDisable();
      }
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

void SceneObject::SetParent(SceneObject* parent, bool worldStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose has to be read while the old parent is still linked.
  Vec3 wp = Position();
  float wr = Rotation();
  Vec2 ws = LossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  ++scene_->structureVersion_;
  // WatchPose stops climbing at the first watched object, which is right only while everything
  // above a watched object is watched too; a new parent chain must therefore be marked here.
  if ((transformWatch_ & kPoseWatch) && parent_) parent_->WatchPose();
  if (worldStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec2 ps = parent_ ? parent_->LossyScale() : Vec2{1, 1};
    // A world scale of 3 under a parent scale of 2 becomes 1.5. A zero parent scale cannot be
    // divided out, so the world scale is stored as it is.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
  }
  // Needed even when the local values stay: the version bump is what makes kept world maps notice
  // the new parent.
  MarkTransformChanged();
  RefreshActive();
}

SceneObject* SceneObject::Child(int i) const {
  if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
  return children_[i];
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts places after this object is taken out. Of A, B, C, moving A to 1 gives B, A, C;
// moving it to 3 is clamped to 2 and gives B, C, A.
void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// An object counts as a child of itself; a null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// "arm/hand" looks for a child "arm", then for "hand" below it. Where siblings share a name, a
// failed search under one goes on to the next. Inactive objects are found too.
SceneObject* SceneObject::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (SceneObject* c : children_) {
    if (c->name_ != head || c->destroying_) continue;
    if (slash == std::string::npos) return c;
    if (SceneObject* r = c->Find(path.substr(slash + 1))) return r;
  }
  return nullptr;
}

// A value that is not finite leaves both the old position and the version untouched.
void SceneObject::SetLocalPosition(Vec3 p) {
  if (!p.IsFinite()) return;
  localPosition_ = p;
  MarkTransformChanged();
}

void SceneObject::SetLaidOutPosition(Vec3 p) {
  if (!p.IsFinite()) return;
  localPosition_ = p;
  ++transformVersion_;
  localMatrixStale_ = true;
  if (transformWatch_ & kPoseWatch) NoteTransformChange();
}

void SceneObject::SetLocalRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  localRotation_ = degrees;
  MarkTransformChanged();
}

void SceneObject::SetLocalScale(Vec2 s) {
  if (!s.IsFinite()) return;
  localScale_ = s;
  MarkTransformChanged();
}

Affine2 SceneObject::LocalToWorld() const {
  // An object whose version is unchanged has its parent still (re-parenting bumps it) and its own map:
  // equal versions level by level up to the root are the chain the kept product was made of.
  if (const int depth = keptWorldDepth_) {
    const SceneObject* o = this;
    int level = 0;
    while (level < depth && o && o->transformVersion_ == keptWorldVersions_[level]) {
      o = o->parent_;
      ++level;
    }
    // Both tests are needed: every kept level matched, and the chain ends exactly there. If the
    // root of a two-level chain moved, the walk stops at level 1 and the product is made again.
    if (level == depth && !o) return keptWorld_;
  }
  // Each level's own map is kept (its sine and cosine are most of the cost), the products from the
  // object up, in that order, every time the chain changes.
  Affine2 m = LocalMatrix();
  keptWorldVersions_[0] = transformVersion_;
  int depth = 1;
  for (const SceneObject* p = parent_; p; p = p->parent_, ++depth) {
    m = p->LocalMatrix() * m;
    if (depth < kKeptWorldDepth) keptWorldVersions_[depth] = p->transformVersion_;
  }
  // Six levels fill the list; a seventh stores depth 0, so such a chain is multiplied anew on each
  // call.
  keptWorldDepth_ = depth <= kKeptWorldDepth ? static_cast<uint8_t>(depth) : 0;
  keptWorld_ = m;
  return m;
}

Vec3 SceneObject::Position() const {
  if (!parent_) return localPosition_;
  Vec2 xy = parent_->LocalToWorld().Apply(localPosition_.xy());
  return {xy, parent_->WorldZ() + localPosition_.z};
}

float SceneObject::WorldZ() const {
  // The parents' depths summed from the root down, as their positions sum them, without their turns.
  return parent_ ? parent_->WorldZ() + localPosition_.z : localPosition_.z;
}

void SceneObject::SetPosition(Vec3 p) {
  if (!p.IsFinite()) return;
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // The inverse parent map handles x and y, while z is a plain difference: world 5 under a parent
  // at 2 is stored as 3.
  Vec2 local = parent_->WorldToLocal().Apply(p.xy());
  SetLocalPosition(Vec3{local, p.z - parent_->Position().z});
}

// A plain sum, not wrapped: 350 under 20 gives 370. Mirrored scales do not affect it.
float SceneObject::Rotation() const {
  float r = localRotation_;
  for (const SceneObject* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void SceneObject::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0.0f));
}

void SceneObject::SetPositionAndRotation(Vec2 p, float degrees) {
  SetPosition(p);
  SetRotation(degrees);
}

Vec2 SceneObject::LossyScale() const {
  Vec2 s = localScale_;
  for (const SceneObject* p = parent_; p; p = p->parent_) s = Vec2::Scale(s, p->localScale_);
  return s;
}

// Awake runs even on an inactive object, while OnEnable then waits for RefreshActive.
void SceneObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->order_ = raw->UpdateOrder();
  components_.push_back(std::move(c));
  if (raw->takesContacts_) {
    contactListeners_.push_back(raw);
    ListenersChanged();
  }
  scene_->Register(raw);
  raw->awakened_ = true;
  raw->Awake();
  // Awake may have destroyed or disabled the component, or toggled the object so that
  // RefreshActive already called OnEnable; each case is ruled out here.
  if (!raw->destroying_ && raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_) {
    raw->enabledCalled_ = true;
    raw->OnEnable();
  }
}

void Destroy(SceneObject* obj) {
  if (obj) obj->GetScene().Destroy(obj);
}

void Destroy(Component* c) {
  if (c && c->OwnerPtr()) c->Owner().GetScene().Destroy(c);
}

// With x scale -2 and no turn, the vector (-2, 0) gives (-1, 0), where Right() gives (1, 0).
Vec2 SceneObject::DrawnRight() const {
  const Vec2 v = TransformVector({1, 0});
  const float n = v.Length();
  // Written as a negated comparison so that NaN also falls back to Right(), as does an x axis
  // scaled to nothing.
  if (!(n > 1e-12f) || !std::isfinite(n)) return Right();
  return v * (1 / n);
}

// The flag goes on the root at the time of the call, since screen changes decide root by root.
void KeepAcrossScreens(SceneObject* obj) {
  if (obj) obj->Root()->keepAcrossScreens_ = true;
}

}  // namespace engine
