#pragma once
// The physics of one engine, over Box2D. Open this first.
//
// PhysicsWorld is an engine module, made on first use, so adding a RigidBody
// or a Collider anywhere is all the wiring a scene needs. Each fixed step it
//   1. picks up outside changes: moved or re-parented objects (teleports),
//      changed scales and shapes, layers, materials and collision rules;
//   2. steps Box2D (8 velocity, 3 position iterations);
//   3. enforces frozen axes and the rotation speed limit (also before the step,
//      so a body set spinning too fast never turns further than the limit allows), checks joint breaks;
//   4. works out which contacts began, stayed and ended.
// After the step it delivers the contact callbacks (never from inside Box2D),
// and before the frame's updates it writes the drawn poses into the objects.
//
// Collision rules: a 32 x 32 layer matrix and per-pair ignoring of two
// colliders, both applied through one contact filter keyed on the 32 layers.
//
// Queries take a QueryFilter and a caller's buffer, fill it nearest first
// (stable on ties) and return the count; a full buffer holds the nearest hits.
// Disabled colliders, bodies that are not simulated and inactive objects are
// never returned. Non-finite input gives zero hits.
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/PairKeySet.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class RigidBody;
class Joint;

/// Asked whether a ray is worth casting: want(ray index, nearest distance a hit of it can lie at).
class RayWanted {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, RayWanted>)
  RayWanted(const F& want)  // NOLINT: made from any callable in place
      : want_(&want),
        call_([](const void* w, size_t ray, float nearest) {
          return static_cast<bool>((*static_cast<const F*>(w))(ray, nearest));
        }) {}
  bool operator()(size_t ray, float nearest) const { return call_(want_, ray, nearest); }

 private:
  const void* want_;
  bool (*call_)(const void*, size_t, float);
};

/// The physics world module; units: metres, seconds, degrees.
class PhysicsWorld : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  int ModuleOrder() const override { return -100; }
  void PhysicsStep(float dt) override;
  void AfterPhysicsStep() override;
  void BeforeUpdate() override;

  /// Applies outside changes (moved, re-parented or scaled objects, layers,
  /// materials, rules) now instead of at the next step, for queries that must
  /// see them at once. The step does this by itself.
  void SyncTransforms();

  // Settings.
  Vec2 Gravity() const { return gravity_; }
  void SetGravity(Vec2 g);
  /// Largest angular speed of any body, degrees per second. Box2D itself never
  /// turns a body more than 90 degrees in one step, whatever this says.
  float MaxRotationSpeed() const { return maxRotationSpeed_; }
  void SetMaxRotationSpeed(float degreesPerSecond);
  static constexpr float kDefaultMaxRotationSpeed = 4500.0f;
  int VelocityIterations() const { return velocityIterations_; }
  int PositionIterations() const { return positionIterations_; }
  void SetIterations(int velocity, int position);

  // Collision rules.
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  /// How many pair rules IgnoreCollision has lifted so far (a destroyed collider's pairs not
  /// counted): who asserted pairs need not look at them again while this stays the same.
  uint64_t LiftedPairCount() const { return liftedPairs_; }
  /// Whether two layers may collide (the matrix, without pair rules).
  bool LayersCollide(int layerA, int layerB) const;

  // Queries.
  int Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter, std::span<RaycastHit> hits);
  int Linecast(Vec2 start, Vec2 end, const QueryFilter& filter, std::span<RaycastHit> hits);
  /// Raycast from each origin along one direction and distance, the tree walked once for the box the rays
  /// span: ray i's list, Raycast's without the colliders `accept` refuses (judged before any shape test;
  /// it must not start another query), fills the i-th of origins.size() equal slices of `hits`, its length
  /// in counts[i] (as many counts as origins).
  /// With `want`, a ray the one walk answers (along an axis, or short) with something to meet is cast
  /// only when want(i, nearest) answers true, asked in the rays' order once those before it are answered
  /// (it must not start another query): no hit of ray i past its start lies nearer than `nearest`. A ray
  /// not cast has an empty list.
  void ParallelRaycasts(std::span<const Vec2> origins, Vec2 direction, float distance, const QueryFilter& filter,
                        ColliderPredicate accept, std::span<RaycastHit> hits, std::span<int> counts,
                        const RayWanted* want = nullptr);
  /// Raycast from each origin along its own direction and distance, the tree walked once for each
  /// cluster of nearby rays: ray i's list, Raycast's without the colliders accepts[i] refuses (judged
  /// before any shape test; it must not start another query), in the i-th of origins.size() equal
  /// slices of `hits`, its length in counts[i]; each list is ParallelRaycasts' for that ray alone.
  /// With `firstOnly` each list is cut to its first hit (for a caller that reads no more), which
  /// spares testing what cannot come first: the other colliders at a start that lies in one. Rays
  /// may share one test (the same object): it is then asked once for a piece they both meet.
  void ScatteredRaycasts(std::span<const Vec2> origins, std::span<const Vec2> directions,
                         std::span<const float> distances, const QueryFilter& filter,
                         std::span<const ColliderPredicate> accepts, std::span<RaycastHit> hits,
                         std::span<int> counts, bool firstOnly = false);
  /// The first hit of Raycast's list that `accept` takes, found without collecting the rest: a
  /// collider the start lies inside comes first (the last one found wins, `startsInside` set, the normal
  /// back along the ray), then one
  /// the start touches (the first found), then the nearest along the ray (ties to the collider found
  /// first). False, with an empty hit, when `accept` takes none. `accept` runs inside the query and
  /// must not start another.
  bool RaycastNearest(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
                      ColliderPredicate accept, NearestRaycastHit& nearest);
  /// Whether RaycastNearest would find a hit: the same answer, with `accept` put to the same colliders
  /// when there is none (when there is one, it may be asked about others first). A filter whose layers
  /// hold few of the world's colliders is answered from a list of those, kept while no collider comes
  /// or goes and no layer changes, instead of walking the tree past every collider near a long ray.
  bool RayBlocked(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter, ColliderPredicate accept);
  int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, const QueryFilter& filter,
                 std::span<RaycastHit> hits);
  /// Box of full size, turned by angle degrees.
  int BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance, const QueryFilter& filter,
              std::span<RaycastHit> hits);
  /// BoxCast of only the colliders `accept` takes, judged before they are swept (it runs inside
  /// the query and must not start another).
  int BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance, const QueryFilter& filter,
              ColliderPredicate accept, std::span<RaycastHit> hits);
  /// That BoxCast for a caller that reads only which colliders are hit and how far: the same
  /// colliders at the same distances, nearest first, but ties listed, and colliders put to `accept`,
  /// in no set order (where two pieces of one collider tie, either's point and normal may be kept);
  /// one the box cannot reach may not be asked about. A filter whose layers hold few colliders is answered from CollidersOnLayers'
  /// list, each body's pieces skipped at once when they lie far from the sweep.
  int BoxCastAnyOrder(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance, const QueryFilter& filter,
                      ColliderPredicate accept, std::span<RaycastHit> hits);
  int OverlapPoint(Vec2 point, const QueryFilter& filter, std::span<Collider*> results);
  int OverlapCircle(Vec2 center, float radius, const QueryFilter& filter, std::span<Collider*> results);
  int OverlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter& filter, std::span<Collider*> results);
  /// Whether the box is taken: a collider OverlapBox would list is one `accept` takes, or `room` (at
  /// least 1) or more colliders overlap the box (a list of `room` would come back full). It stops at
  /// the first collider that tells; `accept` is asked only of overlapping colliders, in the tree's
  /// order, and must not start another query.
  bool OverlapBoxTaken(Vec2 center, Vec2 size, float angle, const QueryFilter& filter, ColliderPredicate accept,
                       int room);
  /// OverlapBoxTaken's answer with `accept` asked in no set order (of overlapping colliders only, each
  /// once): a filter whose layers hold few colliders is answered from CollidersOnLayers' list.
  bool OverlapBoxTakenAnyOrder(Vec2 center, Vec2 size, float angle, const QueryFilter& filter,
                               ColliderPredicate accept, int room);
  /// OverlapBox's colliders for a caller that reads only which: ties listed in no set order (so when
  /// more overlap than the list holds, which of those tied at its end are kept is not set either). A
  /// filter whose layers hold few colliders is answered from CollidersOnLayers' list, as
  /// BoxCastAnyOrder is.
  int OverlapBoxAnyOrder(Vec2 center, Vec2 size, float angle, const QueryFilter& filter, std::span<Collider*> results);
  /// Sweep of a body's solid colliders (RigidBody::Cast).
  int CastBody(const RigidBody& body, Vec2 direction, float distance, const QueryFilter& filter,
               std::span<RaycastHit> hits);
  /// Sweep of one collider (Collider::Cast).
  int CastCollider(const Collider& collider, Vec2 direction, float distance, const QueryFilter& filter,
                   std::span<RaycastHit> hits);

  /// What the last step handled: counts taken around Box2D's step, for benchmarks.
  struct StepFigures {
    uint32_t serial = 0;       // steps taken so far
    int awake = 0;             // dynamic bodies awake as the step began
    int bullets = 0;           // bodies swept against moving bodies
    int contacts = 0;          // Box2D contacts after the step
    int touching = 0;          // of them touching
    int sweepEvents = 0;       // time-of-impact sub-steps
    int pairsOffered = 0;      // new pairs Box2D asked the filter about whose layers may meet
    int pairsLeftOut = 0;      // of them left out for being far apart
    int sweepsPassed = 0;      // sweeps against static shapes passed by for coming up empty
  };
  const StepFigures& LastStepFigures() const { return stepFigures_; }

  /// Number of bodies, colliders and joints known to the world.
  size_t BodyCount() const { return bodies_.size(); }
  size_t ColliderCount() const { return colliders_.size(); }
  size_t JointCount() const { return joints_.size(); }
  /// The physics world of the current engine (made on first use).
  static PhysicsWorld& Current();

  struct Impl;

 private:
  friend class RigidBody;
  friend class Collider;
  friend class Joint;
  friend struct Impl;

  // Registry, called by the components.
  void AddBody(RigidBody* b);
  void RemoveBody(RigidBody* b);
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  /// Builds or rebuilds a collider's fixtures on the right Box2D body.
  void AttachCollider(Collider* c);
  void DetachCollider(Collider* c);
  /// Re-resolves the body of every collider on obj and below (a body came or went).
  void ReattachBelow(SceneObject& obj, RigidBody* leaving);
  void ForgetPairs(Collider* c);
  /// Whether a pair rule has the two ignore each other (GetIgnoreCollision).
  bool PairIgnored(const Collider& a, const Collider& b) const;
  /// The registered colliders on the mask's layers, or none when they are too many for a list to beat
  /// the tree. One mask is kept at a time.
  const std::vector<Collider*>* CollidersOnLayers(uint32_t mask);
  /// OverlapBoxTaken, from CollidersOnLayers' list where it can when any order will do.
  bool BoxTaken(Vec2 center, Vec2 size, float angle, const QueryFilter& filter, ColliderPredicate& accept, int room,
                bool anyOrder);
  /// Raycast of a unit direction; a thin ray with `nearGiven` takes its box query's list from nearScratch.
  /// With `firstOnly` the list is cut to its first hit, found without testing what cannot come first.
  int CastRay(Vec2 origin, Vec2 dir, float len, const QueryFilter& filter, std::span<RaycastHit> hits, bool nearGiven,
              bool firstOnly = false);
  int SweepBox(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance, const QueryFilter& filter,
               const ColliderPredicate* accept, std::span<RaycastHit> hits);
  /// Builds the Box2D joints that were waiting for their bodies.
  void RetryJoints();

  void SyncBeforeStep(float dt);
  /// Decides which continuous bodies sweep against moving bodies this step.
  void UpdateSweeps(float dt);
  /// Teleports a body whose object was moved from outside; true when its transforms changed.
  bool SyncBody(RigidBody* b);
  /// SyncBody for every body whose chain changed since the last pass, in the list's order.
  void SyncChangedBodies();
  /// The places of the bodies on or below the objects of the scene's pose notes, in order, with the
  /// notes cleared; false when the notes were lost and any body may have changed.
  bool TakeNotedBodies(std::vector<uint32_t>& out);
  void AfterStepFixups(float dt);
  void CollectContacts();
  void WritePoses();
  void Refilter(Collider* c);
  /// Pushes the collider's material into its fixtures and their live contacts.
  void ApplyMaterial(Collider* c);

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> colliders_;
  /// Bumped whenever a collider is registered or leaves.
  uint64_t registryVersion_ = 0;
  struct LayerList {
    uint32_t mask = 0;
    uint64_t registry = ~0ull, layers = ~0ull;
    bool few = false;
    std::vector<Collider*> colliders;
  };
  LayerList layerList_;
  std::vector<Joint*> joints_;
  Vec2 gravity_{0, -9.81f};
  float maxRotationSpeed_ = kDefaultMaxRotationSpeed;
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  uint32_t layerCollides_[32];
  uint32_t refilterLayers_ = 0;  // layers whose matrix row changed since the last step
  PairKeySet ignoredPairs_;
  uint64_t liftedPairs_ = 0;
  uint32_t queryStamp_ = 0;
  bool ancestryDirty_ = true;
  bool stepping_ = false;
  StepFigures stepFigures_;
};

}  // namespace engine
