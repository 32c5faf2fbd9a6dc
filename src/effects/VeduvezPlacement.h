#pragma once
// Where an effect's object is and where it goes, for objects whose parent is a
// root (the effects' own holder): SceneObject's Position and SetPosition with
// the parent's transform and its inverse worked out once while the parent
// stays put (its transform version and identity unchanged), the same
// arithmetic on the same numbers. Any other object is asked plainly.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class VeduvezPlacement {
 public:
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

 private:
  /// The parent's transforms, read again when it changed; false for no parent or one that has its own.
  bool Frame(const engine::SceneObject* parent) {
    if (!parent || parent->Parent()) return false;
    if (!valid_ || parent->InstanceId() != parentId_ || parent->TransformVersion() != version_) {
      forward_ = parent->LocalToWorld();
      inverse_ = parent->WorldToLocal();
      depth_ = parent->Position().z;
      parentId_ = parent->InstanceId();
      version_ = parent->TransformVersion();
      valid_ = true;
    }
    return true;
  }

  bool valid_ = false;
  uint32_t parentId_ = 0, version_ = 0;
  engine::Affine2 forward_, inverse_;
  float depth_ = 0;
};
