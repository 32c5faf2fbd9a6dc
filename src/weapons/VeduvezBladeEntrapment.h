#pragma once
// A blade stuck in a body: a slider joint holds it to the victim along its own
// axis, a friction joint resists the sliding, and the blade's striking collider
// stops colliding with the victim's shapes (through leases that give back
// exactly the ignore state they found). While stuck, each advance deals stab
// work and each sideways drag deals cut work, each against its own budget,
// until the blade is pulled out, slides off, leaves the victim's area or the
// victim goes away. The melee weapon and the knife each own one.
#include <functional>
#include <unordered_map>
#include <vector>

#include "body/VeduvezInjuryKind.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class FrictionJoint;
class RigidBody;
class SceneObject;
class SliderJoint;
}  // namespace engine
class VeduvezBattleRules;
class VeduvezBody;
class VeduvezPart;

class VeduvezBladeEntrapment {
 public:
  struct Edge {
    engine::Vec2 Heel, Tip, Axis;  ///< axis: unit heel to tip, zero when degenerate
    float Length = 0;
  };
  struct JointSlot {
    engine::Ref<engine::SliderJoint> Slider;
    engine::Ref<engine::FrictionJoint> Grip;
    bool Busy = false;
  };
  struct IgnorePair {
    engine::Ref<engine::Collider> Blade, Victim;
  };
  struct CollisionLease {
    int Users = 0;
    bool WasIgnored = false;
  };
  struct Entrapment {
    engine::Ref<VeduvezPart> Part;
    bool Tissue = true;  ///< soft tissue (else a prop the knife stuck in)
    int Slot = 0;
    engine::Vec2 AnchorLocal, Point;
    float Deepest = 0, Travel = 0, TravelLimit = 0, Deposited = 0, Cut = 0;
    float StabBudget = 0, CutBudget = 0;
    std::vector<IgnorePair> Ignored;
  };
  /// The numbers that differ between the melee weapon and the knife.
  struct Tuning {
    int MaxEntrapments = 2;
    float Reach = 0.085f;        ///< past the tip before letting go
    float SideSlack = 0.42f;     ///< from the blade line before letting go
    float OverlapPad = 0.02f;    ///< sensor distance that still counts as overlapping
    float SlideStep = 0.02f;
    float GripBase = 5.5f, GripFloor = 0.65f;  ///< grip = base * (floor + 0.85 * depth share)
    float CutSpeedFloor = 1.15f, CutRate = 9, CutStepCap = 3.2f;
    float RebiteSpacing = 0.18f;
  };
  /// What the owning blade answers.
  struct Hooks {
    std::function<Edge()> ReadEdge;
    /// The piece may still hold the blade (the owner's entrapment or contact test).
    std::function<bool(VeduvezPart&)> MayEntrap;
    /// Deals work through an entrapment.
    std::function<void(Entrapment&, VeduvezInjuryKind, float work, engine::Vec2 point, engine::Vec2 direction)> Settle;
    /// Stab dose at a travel (only growth beyond the travel at entry is dealt).
    std::function<float(float travel, const Edge&)> DepthDose;
    /// After a release (the knife raises its event).
    std::function<void(const Entrapment&)> Released;
  };

  Tuning Config;
  Hooks Owner;

  /// Makes the joint slots on the blade's object, once.
  void CreateSlots(engine::SceneObject& blade, int count);
  int Count() const { return static_cast<int>(list_.size()); }
  const std::vector<Entrapment>& List() const { return list_; }
  bool StuckIn(const VeduvezPart* piece) const;
  bool HasFreeSlot() const;
  /// Sticks the blade in the piece at the point; false when no slot is free.
  bool Entrap(engine::RigidBody* bladeBody, engine::Collider* bladeCollider, VeduvezPart& piece, engine::Vec2 point,
              const Edge& edge, float travelLimit, float gripForce, float impulseFactor, bool tissue, float stabBudget,
              float cutBudget);
  /// The newest entrapment (after a successful Entrap).
  Entrapment& Newest() { return list_.back(); }
  /// One physics step: follow, collect depth, cut, let go (newest first).
  void Update(float dt, engine::RigidBody* bladeBody, engine::Collider* sensor, bool cutting, bool propAdvance);
  /// The victim left the sensor: a last depth collection, then the entrapment on that piece goes.
  void SensorExit(VeduvezPart& piece, engine::Collider* sensor, bool ready, bool tissueOnly);
  /// Releases every entrapment, newest first.
  void ReleaseAll();
  /// Releases the first entrapment on the piece; false when there was none.
  bool Release(const VeduvezPart* piece);
  /// Forgets every lease (after everything was released).
  void ForgetLeases() { leases_.clear(); }
  /// Whether the piece may not be bitten (or touched) again yet.
  bool TimerRuns(const VeduvezPart* piece, double now) const;
  void SetTimer(const VeduvezPart* piece, double until);
  void DropExpiredTimers(double now);

  /// The piece is living soft tissue: active vitals, a valid present piece that is not gear.
  static bool SoftTissue(const VeduvezPart& piece);
  /// The blade of `weapon` (on a layer, held by `holder` or none) may touch the piece at all.
  static bool MayTouch(const VeduvezPart& piece, const VeduvezBody* weapon, int weaponLayer, const VeduvezBody* holder,
                       bool dynamicOnly, const VeduvezBattleRules& rules);
  /// Sideways speed of the blade past the victim turned into cut work for one step.
  float CutDose(engine::Vec2 axis, engine::Vec2 bladeVelocity, engine::Vec2 victimVelocity, float dt) const;
  /// The piece's shapes lie within the pad of the sensor.
  bool Overlaps(const VeduvezPart& piece, const engine::Collider* sensor) const;
  const std::unordered_map<uint32_t, CollisionLease>& Leases() const { return leases_; }

 private:
  void Lease(Entrapment& e, engine::Collider* blade, engine::Collider* victim);
  void ReleaseAt(size_t index);
  /// Collects depth on the entrapment at `index`; false when the settle withdrew it.
  bool CollectDepth(size_t index, float depth, const Edge& edge);
  bool Holds(size_t index, const VeduvezPart* piece) const;

  std::vector<JointSlot> slots_;
  std::vector<Entrapment> list_;
  std::unordered_map<uint32_t, CollisionLease> leases_;  ///< by victim collider instance id
  std::unordered_map<uint32_t, engine::Ref<engine::Collider>> leaseColliders_;
  struct Timer {
    engine::Ref<VeduvezPart> Part;
    double Until = 0;
  };
  std::unordered_map<uint32_t, Timer> timers_;  ///< by piece instance id
 public:
  void ClearTimers() { timers_.clear(); }
};
