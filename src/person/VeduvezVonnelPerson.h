#pragma once
// The person controller: the active ragdoll of every person. Open this first.
//
// Each physics step it turns every body piece toward a target angle with a
// torque and, while the feet have ground under them, pulls every piece toward
// a target position with a force; both come from the implicit critically
// damped springs of VeduvezPersonSprings. It keeps the posture (held,
// airborne, recovering, standing, staggered, dead, seated, unconscious),
// walks with a procedural gait and turns round by mirroring the whole ragdoll.
// The skeleton's hinge motors are never used: they are switched off on
// creation and on every posture change.
//
// Links that are absent (no vitals, no holding, no special attack, ...) are
// neutral: they never control, hold or change anything. The vitals reach the
// controller through VeduvezPersonResponder (pain, stagger, faint, death,
// revival); the assembly hands it to them.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezVitalsNeighbours.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"
#include "person/VeduvezPersonSprings.h"

namespace engine {
class Collider;
class HingeJoint;
class RigidBody;
class SceneObject;
}  // namespace engine

class VeduvezBody;
class VeduvezCharacterAttack;
class VeduvezPart;
class VeduvezCharacterVitals;
class VeduvezHolding;

/// Active-ragdoll controller on a person's root object; angles in degrees,
/// angular velocities in deg/s, times in scaled game seconds.
class VeduvezVonnelPerson final : public engine::Component, public VeduvezPersonResponder, public VeduvezPersonSprings {
 public:
  using Posture = VeduvezPersonPosture;

  /// The ground under a person: the collider, the world point and the surface normal.
  struct Support {
    engine::Collider* Collider = nullptr;
    engine::Vec2 Point{};
    engine::Vec2 Normal{};
  };

  static constexpr float WalkSpeed = 1.0f;         ///< units per second
  static constexpr float WalkCycleSeconds = 0.9f;  ///< one walk cycle at speed 1
  static constexpr float PainLimit = 28.0f;        ///< degrees
  static constexpr float PainFade = 40.0f;         ///< degrees per second
  static constexpr float SupportReach = 1.3f;
  static constexpr float RecoveringSupportReach = 3.0f;
  static constexpr float WorldHalfWidth = 63.55f;  ///< support rays stay inside the walls

  const char* TypeName() const override { return "VeduvezVonnelPerson"; }

  /// Stores the owner, the hinge per piece index (null where none) and the
  /// layout (the default person's when null); switches every motor off.
  void Initialize(VeduvezBody* body, std::vector<engine::HingeJoint*> hinges,
                  std::shared_ptr<const VeduvezCharacterLayout> characterLayout);

  // Queries.
  bool FacingRight() const { return facingRight_; }
  float FacingSign() const override { return facingRight_ ? 1.0f : -1.0f; }
  float OwnStandingForce() const override { return standingForce_; }
  /// The offset with its x negated while facing left.
  engine::Vec2 FacingOffset(engine::Vec2 offset) const { return facingRight_ ? offset : engine::Vec2{-offset.x, offset.y}; }
  Posture State() const { return state_; }
  float StaggerRemaining() const { return staggerRemaining_; }
  bool IsGrabbed() const { return isGrabbed_; }
  bool IsDead() const { return isDead_; }
  bool IsUnconscious() const { return isUnconscious_; }
  bool IsSeated() const { return isSeated_; }
  bool IsWalking() const { return isWalking_; }
  bool NavigationJumpActive() const { return navigationJumpActive_; }
  bool IsElectricallyStunned() const;
  /// The war AI drives this person (its combatant is assisted).
  bool BattleAssisted() const;
  /// Recovering or standing.
  bool Assisting() const { return state_ == Posture::Recovering || state_ == Posture::Standing; }
  float PainBias(int part) const;
  float WalkPhase() const { return walkPhase_; }
  float WalkBlend() const { return walkBlend_; }
  const std::shared_ptr<const VeduvezCharacterLayout>& Layout() const { return layout_; }
  /// The person's entity record, or null.
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  /// The ground under the person (three rays down from below the lowest piece).
  bool TryFindSupport(Support& support);
  /// Where piece `index` stands on `ground` in the standing pose, mirrored while facing left.
  engine::Vec2 StandingTarget(int index, engine::Vec2 ground) const;

  // State changes; each forgets the support and switches the motors off.
  void SetGrabbed(bool value);
  void SetSeated(bool value);
  void SetUnconscious(bool value) override;
  void Die() override;
  void ResumeAfterTreatment() override;
  void ApplyStagger(float seconds) override;
  void ApplyElectricalStagger(float seconds);
  void ApplyPain(int part, float degrees) override;

  // Walking and turning.
  bool CanKeepWalking() const;
  bool CanStartWalking() const;
  bool SetWalking(bool value);
  bool CanFlip() const;
  bool Flip();
  /// Seated only: turns the facing and mirrors the pose of the linked pieces in the seat (local
  /// position x, rotation, x scale, bodies, joint anchors and limits, pain biases).
  void FlipSeatedPose();
  /// The war AI's ballistic jump from the ground under the person to `destination`, its arc
  /// topping out `apex` above the take-off; false when refused (nothing changes then).
  bool TryNavigationJump(engine::Vec2 destination, float apex);
  void CancelNavigationJump();
  void PrepareBattleSeparation();
  /// The same before the post-battle separation moves the person by `shift`: the ground it stood
  /// over moves along, or it would step back there (an armed one leans back under its weapon).
  void PrepareBattleSeparation(engine::Vec2 shift);
  /// The war AI puts a fighter back on its feet at once, standing on `ground`.
  bool RecoverBattlePose(engine::Vec2 ground);
  void ResetWalkPose() { walkPhase_ = 0; walkBlend_ = 0; }

  // Pose builders (public for tests and the arm poses).
  void BuildWalkPose(engine::Vec2 ground);
  /// The fighting stance of the war AI (lean, crouch, brace, shift and weight of its body pose)
  /// on `ground`, the lower sole brought to the ground by at most a tenth of the body height.
  void BuildBattlePose(engine::Vec2 ground, float lean, float crouch, float brace, float shift, float weight);
  void SetWalkAngle(int piece, float relative);
  engine::Vec2 WalkPosition(int piece, engine::Vec2 ground) const;
  float WalkAngle(int piece) const;
  engine::Vec2 WalkTarget(int piece) const;

 protected:
  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  /// Every piece's walk target from the walk angles, standing on `ground`.
  void FillWalkTargets(engine::Vec2 ground);
  void MirrorLimitsAndPain(int piece);
  void MirrorJointAnchors(const std::vector<engine::RigidBody*>& turned);
  /// One body piece: its rigid body and main collider.
  struct Piece {
    engine::Ref<engine::RigidBody> body;
    engine::Ref<engine::Collider> collider;
  };

  // Reads of the entity record, in one place.
  int PartCount() const { return static_cast<int>(pieces_.size()); }
  engine::RigidBody* BodyAt(int index) const;
  engine::Collider* ColliderAt(int index) const;
  engine::RigidBody* PrimaryBody() const;
  VeduvezCharacterVitals* Vitals() const;
  bool PartLinked(int index) const;
  float PostureGain(int index) const;
  static float PostureGain(int index, const VeduvezCharacterVitals* vitals);
  bool HasStandingLegs() const;
  bool Blinded() const;
  bool InVehicle() const;
  bool RidesGlider() const;
  bool IsPersonPiece(const engine::Collider& collider) const;
  bool ArmControlled(int index) const;
  /// With the holding and the special attack already looked up (the attack only where there are hands).
  static bool ArmControlled(int index, const VeduvezHolding* hands, const VeduvezCharacterAttack* attack);
  /// The same with the hands' ControlledArms already read.
  static bool ArmControlled(int index, uint32_t handArms, const VeduvezHolding* hands,
                            const VeduvezCharacterAttack* attack);
  VeduvezHolding* Hands() const;
  /// The person's special attack, or none.
  VeduvezCharacterAttack* Attack() const;
  bool AttackControlsPose() const;
  bool AttackBusy() const;
  bool GliderControlsFlight() const;
  /// The powered suit moves the person.
  bool SuitControlsFlight() const;
  void ReleaseHeld();
  float ActionSpeed() const;
  void MirrorLinks();

  /// The lowest bottom edge of the world bounds of the parts still linked to the body; false when none.
  bool LowestPartBottom(float& bottom);
  /// TryFindSupport for a caller that has just seen the standing legs there, with nothing changed since.
  bool FindSupport(Support& support, bool legsSeen);
  void DisableMotors();
  void ForgetSupport();
  void TickStagger(float dt);
  void HandOver();
  void AdvanceWalk(bool supported, float dt, float& forward);
  /// The jump's flight in the physics step; false when the rest of the step must treat the
  /// person as unsupported.
  bool FlyNavigationJump(bool supported, const Support& support);
  void LandNavigationJump(const Support& support);
  /// A listed jump part the flight may push: present, collidable, simulated, and still the
  /// person's own linked piece or a piece of an item its hands hold.
  engine::RigidBody* JumpPartBody(const engine::Ref<VeduvezPart>& part, bool dynamicOnly) const;
  void Drive(bool supported, const Support& support, engine::Vec2 ground, engine::Vec2 targetVelocity, bool posed,
             float dt);

  void Setup(std::vector<engine::HingeJoint*> hinges, std::shared_ptr<const VeduvezCharacterLayout> characterLayout);

  engine::Ref<VeduvezBody> owner_;
  std::vector<Piece> pieces_;
  bool initialized_ = false;
  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  std::vector<engine::Ref<engine::HingeJoint>> joints_;
  std::array<engine::RaycastHit, 3 * 32> groundHits_{};  // the support rays' lists, 32 hits each
  std::vector<float> gainScratch_;      // every part's posture gain, refilled each drive
  /// Each part and its main shape, read once a search; then each candidate and how low it may reach.
  struct BottomChain {
    const VeduvezPart* part;
    const engine::Collider* main;       // null where the reach is kept
    const engine::SceneObject* origin;  // the kept reach's object
    float reach;                        // kept, else unused
    bool alone;                         // no further shape but the main one
    bool reachKept;
    int index;  // the part's, kept with the candidate
    float low;  // no shape of the part reaches below this
  };
  static constexpr int kBottomOnStack = 32;
  std::vector<BottomChain> bottomChains_;  // for more parts than the stack holds
  /// Each part's main shape as last read, and whether the part has no further shape but that one, so
  /// that the search need not read the parts: it holds for a part still there under the same Ref while
  /// VeduvezPart::ShapeWrites is keptShapesAt_. For a part with its main shape alone, that shape's
  /// reach below its object and the object are kept too, so the search need not read the shape: they
  /// hold while engine::ColliderShapeWrites is keptCollidersAt_ as well (the shape's end moves it).
  struct KeptShape {
    engine::Ref<VeduvezPart> part;
    engine::Ref<engine::Collider> main;
    engine::Ref<engine::SceneObject> origin;
    float reach = -1;
    bool alone = false;
    bool reachKept = false;
  };
  std::vector<KeptShape> keptShapes_;
  uint64_t keptShapesAt_ = 0;
  uint64_t keptCollidersAt_ = 0;
  /// The parts whose bottoms the last search worked out in full (-1 for none): most often the next
  /// one does the same, so their lines are asked for first. A hint only.
  std::array<int, 2> lastBottomParts_{-1, -1};
  engine::QueryFilter groundFilter_ = engine::QueryFilter::Solid();
  engine::Ref<engine::Collider> supportCollider_;
  engine::Vec2 localSupportPoint_{};
  std::vector<float> pain_;
  float standingForce_ = 0;  // weight and downward drive on the support in the last physics step, newtons
  float walkPhase_ = 0;
  float walkBlend_ = 0;
  std::vector<float> walkAngles_;
  std::vector<engine::Vec2> walkTargets_;
  std::vector<engine::Vec2> walkLinks_;  // FillWalkTargets' turned arms, refilled each pose
  std::vector<std::pair<float, float>> walkTurns_;  // FillWalkTargets' cosine and sine of each walk angle
  std::vector<engine::Vec2> standingOffsets_;  // the layout's standing position of each piece over the ground
  // The layout's two arms of each piece's joint (pivot from the parent's centre, centre from the
  // pivot), the same for every walk pose; a piece without a parent has none.
  std::vector<std::pair<engine::Vec2, engine::Vec2>> jointArms_;
  float nextBattleStagger_ = 0;
  float electricalStaggerUntil_ = 0;
  bool navigationJumpActive_ = false;
  std::vector<engine::Ref<VeduvezPart>> jumpParts_;
  float jumpHorizontal_ = 0;
  double jumpStarted_ = 0;
  float jumpDuration_ = 0;
  float jumpOriginX_ = 0;
  bool isWalking_ = false;
  bool facingRight_ = true;
  Posture state_ = Posture::Airborne;
  float staggerRemaining_ = 0;
  bool isGrabbed_ = false;
  bool isDead_ = false;
  bool isUnconscious_ = false;
  bool isSeated_ = false;
};
