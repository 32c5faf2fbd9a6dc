#pragma once
// The component on every physical piece of every object: its owner, body and
// shapes, its index in a person or vehicle, the geometric queries every
// subsystem asks of pieces, and the war mode's collision-layer switch.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "common/VeduvezBounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class RigidBody;
class Collider;
struct Collision;
}  // namespace engine

class VeduvezBody;
class VeduvezCharacterVitals;
class VeduvezProtectionPlate;
class VeduvezProtectiveGear;

/// One rigid piece of an object; world units, degrees.
class VeduvezPart final : public engine::Component {
 public:
  /// A piece's rigid body, read as a Ref. Every write of one, and every piece's end, moves BodyWrites:
  /// a pass that keeps the bodies of many pieces (the vitals, each step) knows when to look again.
  class BodyRef {
   public:
    engine::RigidBody* Get() const { return ref_.Get(); }
    engine::RigidBody* operator->() const { return ref_.Get(); }
    explicit operator bool() const { return ref_.Get() != nullptr; }
    operator const engine::Ref<engine::RigidBody>&() const { return ref_; }
    BodyRef& operator=(const engine::Ref<engine::RigidBody>& body) {
      ref_ = body;
      ++bodyWrites_;
      return *this;
    }
    BodyRef& operator=(const BodyRef& other) { return *this = other.ref_; }
    void Reset(engine::RigidBody* body = nullptr);

   private:
    engine::Ref<engine::RigidBody> ref_;
  };

  /// A piece's main collider, read as a Ref. Every write of one moves ShapeWrites.
  class ColliderRef {
   public:
    engine::Collider* Get() const { return ref_.Get(); }
    engine::Collider* operator->() const { return ref_.Get(); }
    engine::Collider& operator*() const { return *ref_.Get(); }
    explicit operator bool() const { return ref_.Get() != nullptr; }
    operator const engine::Ref<engine::Collider>&() const { return ref_; }
    ColliderRef& operator=(const engine::Ref<engine::Collider>& collider) {
      ref_ = collider;
      ++shapeWrites_;
      return *this;
    }
    ColliderRef& operator=(const ColliderRef& other) { return *this = other.ref_; }

   private:
    engine::Ref<engine::Collider> ref_;
  };

  /// A piece's further shapes, or none: read in place, only ever replaced whole, and every
  /// replacement moves ShapeWrites.
  class ShapeList {
   public:
    using List = std::vector<engine::Ref<engine::Collider>>;
    explicit operator bool() const { return list_.has_value(); }
    bool has_value() const { return list_.has_value(); }
    const List& operator*() const { return *list_; }
    const List* operator->() const { return &*list_; }
    List value_or(List fallback) const { return list_ ? *list_ : std::move(fallback); }
    ShapeList& operator=(List list) {
      list_ = std::move(list);
      ++shapeWrites_;
      return *this;
    }
    ShapeList& operator=(std::nullopt_t) {
      list_.reset();
      ++shapeWrites_;
      return *this;
    }
    ShapeList& operator=(const ShapeList& other) {
      list_ = other.list_;
      ++shapeWrites_;
      return *this;
    }

   private:
    std::optional<List> list_;
  };

  ~VeduvezPart() override;
  const char* TypeName() const override { return "VeduvezPart"; }
  /// Moves whenever any piece's RigidBody is set and whenever any piece is destroyed (its Ref then
  /// reads empty): a body found through a piece holds while this stays the same.
  static uint64_t BodyWrites() { return bodyWrites_; }
  /// Moves whenever any piece's Collider or Shapes is written: which shapes a piece has, found through
  /// a piece that is still there, hold while this stays the same.
  static uint64_t ShapeWrites() { return shapeWrites_; }

  /// The entity the piece belongs to (the piece's scene object is OwnerPtr()).
  engine::Ref<VeduvezBody> Owner;
  engine::Ref<engine::SpriteRenderer> Renderer;
  BodyRef RigidBody;
  ColliderRef Collider;
  /// Further shapes of the piece (weapon handle and blade, vehicle boxes); none for person pieces.
  ShapeList Shapes;
  int CharacterPartIndex = -1;
  int VehiclePartIndex = -1;
  engine::Ref<VeduvezProtectionPlate> Protection;
  engine::Ref<VeduvezProtectiveGear> GearReservation;
  /// Told of every contact first, with the touched collider's piece or none (worn gear fits itself so).
  std::function<void(VeduvezPart* touched)> Touched;

  // ---- an entity's pieces as one ----
  /// The primary piece's sprite renderer, rigid body and main collider (null when missing).
  static engine::SpriteRenderer* RendererOf(const VeduvezBody& body);
  static engine::RigidBody* RigidBodyOf(const VeduvezBody& body);
  static engine::Collider* ColliderOf(const VeduvezBody& body);
  /// Bounds of every piece with an enabled collider (a zero box at the root when none).
  static VeduvezBounds BoundsOf(const VeduvezBody& body);

  /// Nearest point of the piece's shapes to `point` (a point inside a shape is its own).
  engine::Vec2 ClosestPoint(engine::Vec2 point) const;
  /// ClosestPoint of each point, the shapes' poses worked out once for all (`closest` must not overlap
  /// `points`; the shorter of the two is filled).
  void ClosestPoints(std::span<const engine::Vec2> points, std::span<engine::Vec2> closest) const;
  /// Box of the main collider grown over every enabled further shape.
  VeduvezBounds WorldBounds() const;
  /// WorldBounds().Min().y to the bit, without the other axes.
  float WorldBottom() const;
  /// Whether the box of one of the shapes WorldBounds takes in (or its zero box) comes within `reach` of
  /// the box lo..hi: false only where none does. A box with bad numbers in it always does.
  bool ShapeBoxNear(engine::Vec2 lo, engine::Vec2 hi, float reach) const;
  /// Ray against the piece as it is posed now; false (point = origin, normal = -direction) on a miss or bad input.
  bool TraceCurrentPose(engine::Vec2 origin, engine::Vec2 direction, float range, engine::Vec2& point,
                        engine::Vec2& normal) const;

  /// Moves the piece onto a battle layer (>= 0) or back (< 0), with melee pass-through. A change of
  /// either is told to the object's watchers (NoteWatchedChange).
  void SetBattleCollisionLayer(int layer, bool meleePassThrough);
  bool BattleMeleePassThrough() const { return battleMeleePassThrough_; }
  int BattleCollisionLayer() const { return battleCollisionLayer_; }

  /// Where and how hard a contact hit: the point of the fastest approach (the first
  /// contact point, or `fallback` without points), that approach speed and the summed impulse.
  struct ContactSample {
    engine::Vec2 Point;
    float Speed = 0;
    float Impulse = 0;
  };
  static ContactSample MeasureContact(const engine::Collision& collision, engine::Vec2 fallback);

  void OnCollisionEnter(const engine::Collision& collision) override { Contact(collision, false); }
  void OnCollisionStay(const engine::Collision& collision) override { Contact(collision, true); }
  void OnDisable() override { SetBattleCollisionLayer(-1, false); }

 private:
  void Contact(const engine::Collision& collision, bool persistent);
  // The rarer halves of Contact, kept out of its resting path.
  __attribute__((noinline)) void TellTouched(const engine::Collision& collision);
  /// told: a fitting was told of the contact already, so it is not heard quietly.
  __attribute__((noinline)) void MeasuredContact(const engine::Collision& collision, bool persistent,
                                                 VeduvezBody& owner, VeduvezCharacterVitals* vitals, bool told);
  void SetBattleMeleePassThrough(bool value);

  static inline uint64_t bodyWrites_ = 0;
  static inline uint64_t shapeWrites_ = 0;
  int battleCollisionLayer_ = -1;
  int originalCollisionLayer_ = 0;
  std::vector<engine::Ref<engine::Collider>> battleTriggerShapes_;
  std::vector<bool> originalTriggerStates_;
  bool battleMeleePassThrough_ = false;
};
