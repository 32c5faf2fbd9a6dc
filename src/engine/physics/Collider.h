#pragma once
// Base of the collision shapes. A collider belongs to the nearest enabled
// RigidBody on its object or up its parents (a compound body); with none it is
// static. Its identity (the component and its instance id) survives every
// rebuild of the shapes underneath, so pair rules and leases can key on it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class RigidBody;
class PhysicsWorld;
namespace physics_detail {
struct ShapeBuilder;
}

/// Distance between two colliders (metres, negative when they overlap), the
/// nearest points on each and the unit normal from A toward B. `valid` is false
/// when either collider has no shape.
struct ColliderDistance {
  bool valid = false;
  bool isOverlapped = false;
  float distance = 0;
  Vec2 pointA{};
  Vec2 pointB{};
  Vec2 normal{};
};

/// A collision shape on a scene object; sizes in the object's local units
/// (scaled by its world scale), offsets in its local frame.
class Collider : public Component {
 public:
  ~Collider() override;
  const char* TypeName() const override { return "Collider"; }

  /// A trigger reports overlaps (OnTrigger*) but pushes nothing.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool on);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// Mass per square metre used when the body computes its mass automatically.
  float Density() const { return density_; }
  void SetDensity(float density);

  /// The shared material, or null for the default surface.
  const std::shared_ptr<PhysicsMaterial>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
  float Friction() const;
  float Bounciness() const;

  /// Layer of the object (0..31).
  int Layer() const { return OwnerPtr() ? Owner().Layer() : 0; }
  /// The body this collider moves with, or null when static. A collider without
  /// live shapes (disabled, inactive) names the body it would join.
  RigidBody* AttachedRigidBody() const { return body_ ? body_ : BodyItWouldJoin(); }
  /// Instance id of the attached body, else of the collider itself.
  uint32_t BodyIdentity() const;

  /// Tight world bounds of the shapes at the body's simulated pose (no margin).
  Rect Bounds() const;
  /// Nearest point of the shapes to `point`; the point itself when inside.
  Vec2 ClosestPoint(Vec2 point) const;
  /// Whether the point lies inside or on the shapes.
  bool OverlapPoint(Vec2 point) const;
  /// Distance to another collider.
  ColliderDistance Distance(const Collider& other) const;
  /// Whether the two colliders are in touching contact after the last step.
  bool IsTouching(const Collider& other) const;
  /// Whether this touches any collider on a layer of the mask.
  bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;
  /// The colliders this one touches (each once), up to the buffer; returns the count.
  int GetContacts(std::span<Collider*> out) const;
  /// Sweeps this collider alone along direction × distance, skipping the
  /// colliders of its own body (and itself). Hits nearest first; returns the count.
  int Cast(Vec2 direction, float distance, const QueryFilter& filter, std::span<RaycastHit> hits) const;
  /// Whether the shapes are live in the simulation (enabled, active, body simulated).
  bool HasShapes() const;
  /// Past the world's LiftedPairCount() at the moment one of this collider's pair rules last went
  /// (lifted, or forgotten with a destroyed partner); 0 while none has. A pair rule of this collider
  /// asserted when the count read N still holds while this stays at most N.
  uint64_t PairRuleLostAt() const { return pairRuleLostAt_; }

  /// Rebuilds the shapes now (after changing sizes through subclasses, or to
  /// pick up a transform change before the next step).
  void Rebuild();
  /// Emits the shapes mapped by `localToFrame` from the object's local frame.
  void BuildInto(const Affine2& localToFrame, physics_detail::ShapeBuilder& out) const;

  /// GetComponent<T>() of the collider's object, and GetComponentInParent<T>(true) from it: each
  /// answer is kept until the scene's structure changes, so contacts and queries need not scan.
  template <class T>
  T* OwnComponent() const {
    return As<T>(Linked(typeid(T), false, [](const SceneObject& o) { return AsComponent(o.GetComponent<T>()); }));
  }
  template <class T>
  T* ComponentAbove() const {
    return As<T>(Linked(typeid(T), true, [](const SceneObject& o) { return AsComponent(o.GetComponentInParent<T>(true)); }));
  }

 protected:
  Collider();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Emits the shapes, given the map from the object's local frame into the frame they are built in.
  virtual void BuildShapes(const Affine2& localToFrame, physics_detail::ShapeBuilder& out) const = 0;
  void ShapeChanged() { Rebuild(); }

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend class HitList;
  friend struct RayStartPoint;

  PhysicsWorld* world_ = nullptr;
  int worldIndex_ = -1;
  RigidBody* body_ = nullptr;
  /// The simulation's shapes and, without a RigidBody, the collider's own static body.
  struct Native;
  std::unique_ptr<Native> native_;
  std::shared_ptr<PhysicsMaterial> material_;
  uint32_t materialVersion_ = 0;
  Vec2 offset_{};
  float density_ = 1.0f;
  bool trigger_ = false;
  int layer_ = 0;
  uint32_t layerVersion_ = 0;
  uint64_t chainHash_ = 0;
  std::vector<Collider*> ignorePartners_;  // colliders with a pair rule against this one
  std::vector<uint32_t> ignoreIds_;  // and their instance ids, each pair's key as the rule set holds it
  uint64_t pairRuleLostAt_ = 0;
  uint32_t queryStamp_ = 0;
  int queryIndex_ = 0;

  // Inline: a contact asks for its pieces' owners several times, nearly always kept.
  Component* Linked(const std::type_info& type, bool above, Component* (*find)(const SceneObject&)) const {
    if (const SceneObject* o = OwnerPtr(); o && o->GetScene().StructureVersion() == linksVersion_)
      for (const Link& l : links_)
        if (l.type == &type && l.above == above) return l.found.Get();
    return Relink(type, above, find);
  }
  RigidBody* BodyItWouldJoin() const;
  Component* Relink(const std::type_info& type, bool above, Component* (*find)(const SceneObject&)) const;
  // T may be a component type or an interface a component implements.
  template <class T>
  static Component* AsComponent(T* t) {
    if constexpr (std::is_base_of_v<Component, T>) return t;
    else return dynamic_cast<Component*>(t);
  }
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
    else return dynamic_cast<T*>(c);
  }
  /// Kept component lookups (see OwnComponent), replaced round-robin, all found while the
  /// scene's structure version was linksVersion_.
  struct Link {
    const std::type_info* type = nullptr;
    bool above = false;
    Ref<Component> found;
  };
  mutable std::array<Link, 4> links_;
  mutable uint64_t linksVersion_ = 0;
  mutable uint8_t nextLink_ = 0;
};

}  // namespace engine
