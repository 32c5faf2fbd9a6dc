#pragma once
// Where an effect's object is and where it goes: SceneObject's Position and
// SetPosition (and the two in one, a move by a step) with the parent's
// transform and its inverse worked out once while the parent and every object
// above it stay put (each one's identity and transform version unchanged, and
// the chain the same length), the same arithmetic on the same numbers. An
// object with no parent, or one deeper than the kept chain, is asked plainly.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class VeduvezPlacement {
 public:
  /// While one is held, a parent's chain is looked at only when it is met first (or again after
  /// another parent's): for a tick that moves its effects while nothing moves the objects above them.
  class Held {
   public:
    explicit Held(VeduvezPlacement& placement) : placement_(placement) { placement_.held_ = true; }
    ~Held() {
      placement_.held_ = false;
      placement_.heldParent_ = nullptr;
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    VeduvezPlacement& placement_;
  };

  engine::Vec3 Position(const engine::SceneObject& obj) {
    const engine::SceneObject* parent = obj.Parent();
    if (!Frame(parent)) return obj.Position();
    const engine::Vec3 local = obj.LocalPosition();
    return {forward_.Apply(local.xy()), depth_ + local.z};
  }
  void SetPosition(engine::SceneObject& obj, engine::Vec3 p) {
    if (!p.IsFinite()) return;
    if (!Frame(obj.Parent())) {
      obj.SetPosition(p);
      return;
    }
    obj.SetLocalPosition(engine::Vec3{inverse_.Apply(p.xy()), p.z - depth_});
  }
  /// SetPosition(obj, Vec3(Position(obj).xy() + delta, 0)), looking at the parent's chain once: the
  /// read between changes nothing.
  void Translate(engine::SceneObject& obj, engine::Vec2 delta) {
    if (!Frame(obj.Parent())) {
      const engine::Vec3 p(obj.Position().xy() + delta, 0);
      if (p.IsFinite()) obj.SetPosition(p);
      return;
    }
    const engine::Vec3 p(forward_.Apply(obj.LocalPosition().xy()) + delta, 0);
    if (!p.IsFinite()) return;
    obj.SetLocalPosition(engine::Vec3{inverse_.Apply(p.xy()), p.z - depth_});
  }

 private:
  struct Link {
    uint32_t id = 0, version = 0;
  };
  static constexpr size_t kMaxChain = 8;

  /// The parent's transforms, read again when it or anything above it changed; false for no parent.
  bool Frame(const engine::SceneObject* parent) {
    if (!parent) return false;
    if (held_ && parent == heldParent_) return true;  // looked at in this hold, and kept since
    if (valid_ && ChainUnchanged(parent)) {
      if (held_) heldParent_ = parent;
      return true;
    }
    heldParent_ = nullptr;
    size_t n = 0;
    for (const engine::SceneObject* o = parent; o; o = o->Parent()) {
      if (n == kMaxChain) {
        valid_ = false;
        return false;
      }
      chain_[n++] = {o->InstanceId(), o->TransformVersion()};
    }
    length_ = n;
    forward_ = parent->LocalToWorld();
    inverse_ = parent->WorldToLocal();
    // The parent's own world depth, as its Position and WorldZ both sum it.
    depth_ = parent->Position().z;
    valid_ = true;
    if (held_) heldParent_ = parent;
    return true;
  }
  bool ChainUnchanged(const engine::SceneObject* parent) const {
    size_t i = 0;
    for (const engine::SceneObject* o = parent; o; o = o->Parent(), ++i)
      if (i == length_ || chain_[i].id != o->InstanceId() || chain_[i].version != o->TransformVersion()) return false;
    return i == length_;
  }

  bool valid_ = false;
  bool held_ = false;
  const engine::SceneObject* heldParent_ = nullptr;  // the parent whose kept frame a hold trusts
  size_t length_ = 0;
  std::array<Link, kMaxChain> chain_{};
  engine::Affine2 forward_, inverse_;
  float depth_ = 0;
};
