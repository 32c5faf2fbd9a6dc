#pragma once
// The injury engine of one person. Every harm to a person enters through
// Injure; bleeding, oxygen, consciousness, fire and frost run in the frame
// step, contacts, crushing and joint stress in the physics step, and the
// healing injector's treatment in both. Public state is read by everyone and
// written only here.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterTuning.h"
#include "body/VeduvezDeathCause.h"
#include "body/VeduvezInjuryOutcome.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPartHealth.h"
#include "body/VeduvezSkinPainter.h"
#include "common/VeduvezEvent.h"
#include "body/VeduvezVitalsNeighbours.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace engine
class VeduvezBody;
class VeduvezBodyServices;
class VeduvezCharacterLayout;
class VeduvezLimbLink;
class VeduvezPart;
class VeduvezVehicle;

/// Health of one person: core, oxygen and blood units, times in seconds of scaled game time.
class VeduvezCharacterVitals : public engine::Component {
 public:
  /// A contact that began during the current physics step; the partner may be destroyed before the flush.
  struct PendingContact {
    engine::Ref<engine::Collider> Other;
    engine::Vec2 Point;
    float Speed = 0;  ///< approach speed, units per second
  };

  const char* TypeName() const override { return "VeduvezCharacterVitals"; }
  /// Physics steps after a drag ends during which its pull still counts as the drag's (no tearing).
  static constexpr int DragAftermathSteps = 3;
  /// The longest a let-go drag shields its group, in steps, however long its stress lasts.
  static constexpr int DragAftermathLimit = 150;

  /// Set-up by the factory with the world's layout and damage art of the catalog row `character`; an
  /// empty tuning uses the shared defaults.
  void Initialize(VeduvezBody* body, VeduvezBodyServices* world, std::shared_ptr<const VeduvezCharacterTuning> tuning,
                  int character);
  /// Same with the layout given directly (people built without a catalog row): the pieces get plain
  /// art painted from the layout.
  void Initialize(VeduvezBody* body, VeduvezBodyServices* world, std::shared_ptr<const VeduvezCharacterTuning> tuning,
                  int character, std::shared_ptr<const VeduvezCharacterLayout> layout);
  /// The effects service (valid while `owner` lives, or always when none is given); without one the
  /// world's is used.
  void SetEffects(VeduvezInjuryEffects* effects, engine::Component* owner = nullptr);
  /// Friend or foe as the person's world decides it (peace without a world).
  const VeduvezBattleRules& BattleRules() const;
  /// The answers of the layers above (plates, holding, combatant, attacks, vehicles, war).
  void SetHooks(VeduvezVitalsHooks hooks) { hooks_ = std::move(hooks); }
  /// The installed hooks, for a layer that fills one slot and keeps the others.
  VeduvezVitalsHooks& Hooks() { return hooks_; }
  /// The effects service, or null.
  VeduvezInjuryEffects* Effects() const;
  /// The person controller's answers (same lifetime rule).
  void SetPersonResponder(VeduvezPersonResponder* person, engine::Component* owner = nullptr);

  // --- State ---
  const VeduvezCharacterTuning& Tuning() const { return *tuning_; }
  const VeduvezCharacterLayout* Layout() const { return layout_.get(); }
  VeduvezBody* Owner() const { return owner_.Get(); }
  bool IsDead() const { return isDead_; }
  bool IsUnconscious() const { return isUnconscious_; }
  VeduvezDeathCause Cause() const { return cause_; }
  float Core() const { return core_; }
  float Oxygen() const { return oxygen_; }
  float BleedTotal() const { return bleedTotal_; }
  int RootIndex() const { return rootIndex_; }
  int Injuries() const { return injuries_; }
  int SeveredLinks() const { return severedLinks_; }
  int VanishedParts() const { return vanishedParts_; }
  int FractureEvents() const { return fractureEvents_; }
  int PartCount() const { return static_cast<int>(parts_.size()); }

  // --- Events ---
  VeduvezEvent<int, const VeduvezInjurySpec&, const VeduvezInjuryOutcome&> PartInjured;
  VeduvezEvent<int> PartSevered;
  VeduvezEvent<int> PartFractured;
  VeduvezEvent<int> PartVanished;
  /// After death (a seated driver is released in place; the war referee hears of it on its own).
  VeduvezEvent<VeduvezDeathCause> Died;
  /// Before lost pieces (true by index) are put back: the seat, the hands and stuck blades let go of them.
  VeduvezEvent<const std::vector<bool>&> BeforeReassembly;

  // --- Injury and its consequences ---
  /// The single entry for damage to piece index.
  VeduvezInjuryOutcome Injure(int index, VeduvezInjurySpec spec);
  /// Tears the piece off its parent.
  void Sever(int index);
  /// Destroys the piece.
  void Vanish(int index);
  /// Opens (or merges into) a wound at a world point.
  void AddWound(int index, engine::Vec2 worldPoint, bool severe, bool stump, float rate, float clot,
                engine::Vec2 outward);

  // --- Queries (valid indices only) ---
  const VeduvezPartHealth& State(int index) const { return parts_[index]; }
  /// The record to set a state up directly (tools and tests): the answers kept over the records are
  /// forgotten as it is handed out, so its writes must come before the next query.
  VeduvezPartHealth& EditState(int index) {
    standingKnown_ = false;
    return parts_[index];
  }
  VeduvezSkinPainter* Skin(int index) const;
  float MaxDurability(int index) const { return parts_[index].MaxDurability(); }
  bool IsVanished(int index) const { return parts_[index].Vanished; }
  int LinkParent(int index) const;
  VeduvezLimbLink* Link(int index) const;
  /// Still joined to the root through intact links.
  bool IsLinkedToBody(int index) const;
  /// `IsLinkedToBody` of every part at once (1 linked, 0 not), each link read once.
  void LinkedToBody(std::vector<uint8_t>& linked) const;
  /// The same list, read in place: it holds until the vitals or the scene's structure change.
  const std::vector<uint8_t>& LinkedToBody() const;
  /// Moves whenever the list above (as last asked) or a part's vanishing may have changed, or the parts
  /// were set up again; no two vitals ever share a value. Answers kept over LinkedToBody and IsVanished
  /// hold while it stays the same.
  uint64_t LinkState() const { return linkState_; }
  /// Pieces a and b are still joined to each other.
  bool SameGroup(int a, int b);
  /// Blood left over blood capacity of the joined flesh pieces.
  float BloodShare() const;
  /// The parent (when not vanished), then the children.
  std::vector<int> Neighbors(int index) const;
  const std::vector<int>& Children(int index) const { return children_[index]; }

  void RefreshSelfCollision();
  void SetHighlight(int index, bool value);
  void ReleaseResources();

  // --- Time (frame step) ---
  void Tick(float dt);
  void TickBleedingVisuals(float dt);
  float WoundFlow(int index, const VeduvezOpenWound& wound) const;
  void ApplyMeleeElement(int index, bool fire, engine::Vec2 point, const VeduvezBattleFaction& faction,
                         float burnSeconds, bool specialAttack);
  void Extinguish(int index);
  /// The driver burns to death in a vehicle that cooks off; the vehicle, having checked that this
  /// person is its seated driver, passes which pieces its seat carries.
  void BurnInVehicle(const std::function<bool(int index)>& carriesPart);
  bool CanEat() const;
  bool ReceiveNutrition(float share);
  float MeleeActionSpeed() const;
  void SetSubmerged(bool value) { submerged_ = value; }
  bool Submerged() const { return submerged_; }

  // --- Contacts (physics step) ---
  /// Queued for the step's FlushContacts, which gives the time.
  void QueueContact(int index, engine::Collider* other, engine::Vec2 point, float speed, float impulse,
                    bool persistent);
  void FlushContacts(double now, float dt);
  bool ApplyCollision(int index, engine::Collider* other, engine::Vec2 point, float speed, double now);
  void TickLinks(float dt);
  void Fracture(int index);
  void Realign(int index);
  engine::Vec2 PivotWorld(int index) const;
  float DragForceLimit(int index) const;
  /// The lower of DragForceLimit(a) and DragForceLimit(b), the owner's piece list read once.
  float DragForceLimit(int a, int b) const;
  float DragServoForceLimit(int index) const;
  bool BattleAssisted() const;
  bool BattlePhysicsGrace() const;
  bool PhysicsDamageGrace() const;

  // --- Restoration ---
  bool RestorationActive() const { return restorationLeft_ > 0; }
  bool ReceiveRestorative(int index);

  // --- Battle queries ---
  float PostureGain(int index) const;
  /// PostureGain of every part at once (PartCount() of them), the links read once. The parts named in
  /// `unused` (bit i for part i) are not asked and read 0.
  void PostureGains(std::vector<float>& gains, uint32_t unused = 0) const;
  /// Whether PostureGain(index) <= ceiling, asking the combatant only when its answer decides it.
  bool PostureGainAtMost(int index, float ceiling) const;
  /// Whether PostureGainAtMost holds for none of the parts listed, the links read once for all.
  bool PostureGainsAbove(std::span<const int> indices, float ceiling) const;
  /// Some leg stands: every piece down it to the foot is there, linked and above a quarter of its
  /// durability. Kept between asks while nothing it reads is written.
  bool HasStandingLegs() const;
  bool HasIntactSeatArea() const;
  float BattleHealthRatio() const;
  float BattleBloodFloor() const;
  bool CanBattleRecover() const;
  bool TryBattleWake();
  bool SeverelyInjuredForBattleCleanup() const;
  void RetireBattleRemains(std::vector<VeduvezPart*>& list);
  void SetBattleSeparationGrace(float seconds);
  void ProtectBoardingTransition();

  // --- Skin strokes (after each frame) ---
  void FlushVisuals();
  /// One of the painters was queued a stroke: the next visual pass looks at them all again.
  void SkinStrokeQueued() {
    ++skinStrokesQueued_;
    skinsIdle_ = false;
  }

 protected:
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Setup(VeduvezBody* body, VeduvezBodyServices* world, std::shared_ptr<const VeduvezCharacterTuning> tuning,
             int character, std::shared_ptr<const VeduvezCharacterLayout> layout, bool catalogArt);

  // Wounds and sprays.
  VeduvezOpenWound* MergeWound(int index, engine::Vec2 worldPoint, bool severe, bool stump, float rate, float clot,
                               engine::Vec2 outward, float mergeRadius);
  void OpenWoundsByKind(int index, const VeduvezInjurySpec& spec, float scaled);
  void AccumulateEdgeInjury(int index, const VeduvezInjurySpec& spec);
  void ShowWoundImpact(int index, const VeduvezInjurySpec& spec, float scaled);
  void TryWoundSpray(int index);
  void ApplyPainBurst(int index);
  void PaintSkin(int index, const VeduvezInjurySpec& spec);
  void AddTrauma(int index, float amount);
  void EvaluateDeath();
  /// The same, told that the blood share is clearly above `clearlyAbove` (BloodShareClearlyAbove).
  void EvaluateDeath(float clearlyAbove);
  /// The linked-to-body answers of all pieces (1 linked, 0 not), worked out again only after a change.
  /// Asked millions of times a battle, so its check is inline (VeduvezCharacterVitalsLinked.h, for
  /// this class's own files) and only the working out is a call.
  inline const std::vector<uint8_t>& LinkedNow() const;
  const std::vector<uint8_t>& RelinkNow() const;
  /// PostureGain of a living part whose link to the body is already known; `assisted` caches the
  /// combatant's answer (-1 until asked).
  float GainOf(const VeduvezPartHealth& part, bool linked, int& assisted) const;
  /// An AI-driven fighter's weakened part keeps this much posture gain.
  static constexpr float kBattlePostureFloor = 0.8f;
  /// Whether a gain this low (and above nothing) is lifted to the floor for an AI-driven fighter.
  bool BattleFloorApplies(float gain) const;
  /// HasStandingLegs worked out, with the links given.
  bool StandsNow(const std::vector<uint8_t>& links) const;
  void ComputeLinked(std::vector<uint8_t>& linked) const;
  /// A piece vanished or came back, or the links were set up: the answers are worked out again.
  void ForgetLinked() {
    linkedKnown_ = false;
    MoveLinkState();
  }
  /// The linked-to-body answers differ from those last kept (or may): answers kept over them go too.
  void MoveLinkState() const {
    linkState_ = NextLinkState();
    standingKnown_ = false;
  }
  /// A piece's Vanished or Necrotic flag, or the durability of a piece that is neither, was written:
  /// HasStandingLegs works its answer out again. (A necrotic or vanished piece's durability counts
  /// for nothing there: DurabilityRatio is 0.)
  void ForgetStanding() { standingKnown_ = false; }
  /// Piece `index`'s Vanished flag and its bit in vanishedMask_, written together.
  void SetVanished(int index, bool vanished) {
    parts_[index].Vanished = vanished;
    if (index < kMaskedPieces) {
      const uint64_t bit = uint64_t{1} << index;
      vanishedMask_ = vanished ? vanishedMask_ | bit : vanishedMask_ & ~bit;
    }
  }
  static uint64_t NextLinkState();
  /// True when `BloodShare` is surely above line, told from the pieces' own shares without the links.
  bool BloodShareClearlyAbove(float line) const;
  void Kill(VeduvezDeathCause cause);

  // Time.
  /// WoundFlow with the piece's motion factor already worked out.
  float WoundFlow(int index, const VeduvezOpenWound& wound, float motion) const;
  void TickMeleeElements(float dt);
  void TickRestoration(float dt);
  bool RestoreAnatomy(int injectionIndex);
  /// A piece's body and link, looked up once for a physics step.
  struct StepPiece {
    engine::RigidBody* Body = nullptr;
    VeduvezLimbLink* Link = nullptr;
  };
  void GatherStepPieces(std::vector<StepPiece>& pieces) const;
  using BodyList = std::vector<engine::Ref<engine::RigidBody>>;
  /// Every listed piece's rigid body as the owner's list gives it (empty where the piece or its body
  /// is gone), for a live owner. Read again only after some piece's body was set, some piece was
  /// destroyed or some list of pieces replaced (VeduvezPart::BodyWrites, VeduvezBody::ListChanges):
  /// nothing else changes what the list leads to. Its check is inline (VeduvezCharacterVitalsLinked.h).
  inline const BodyList& BodiesNow() const;
  const BodyList& RebodyNow() const;
  /// The links' step with the pieces already looked up (by index); knownGrace is the physics damage
  /// grace when the caller has just asked it (1 or 0), -1 to ask it here.
  void TickLinks(float dt, const std::vector<StepPiece>& pieces, int knownGrace = -1);
  /// FlushContacts giving the grace it asked first; true when that answer still holds (it applied no
  /// contact and no crushing blow).
  bool FlushContacts(double now, float dt, bool& graced);
  void ClearContactQueues();
  void ClearCrushImpulses();
  void ClearCrushEnergy(size_t piece);

  // The physical pieces; everything touching rigid bodies, shapes and sprites goes through these.
  VeduvezPart* PartAt(int index) const;
  engine::SceneObject* PieceObject(int index) const;
  engine::Vec2 PiecePosition(int index) const;
  engine::Vec2 ToLocal(int index, engine::Vec2 world) const;
  engine::Vec2 ToWorld(int index, engine::Vec2 local) const;
  engine::Vec2 VectorToLocal(int index, engine::Vec2 world) const;
  engine::Vec2 VectorToWorld(int index, engine::Vec2 local) const;
  bool Simulated(int index) const;
  engine::Vec2 Velocity(int index) const;
  float PieceMass(int index) const;
  void SetPiecePresent(int index, bool present, bool keepSprite);
  /// The piece's rigid body as its part names it (null without one), through BodiesNow.
  inline engine::RigidBody* BodyOf(int index) const;
  float PieceGravityScale(int index) const;
  float WorldGravity() const;
  float FixedStep() const;
  void SetPieceShapesAndSprite(int index, bool on);
  int LinkParentIndex(int index) const;
  bool LinkBroken(int index) const;
  bool LinkSevered(int index) const;
  bool LinkFractured(int index) const;
  void BreakLinkJoints(int index);
  void ResetLinkOverload(int index);
  void HealLinkFatigue(int index, float share);
  bool HasHinge(int index) const;
  bool HingeLimitsOn(int index) const;
  float HingeAngle(int index) const;
  void SetHingeLimitsOn(int index, bool on);
  void ApplyHingeLimits(int index, float lower, float upper);
  float JointReactionForce(int index, float dt) const;
  float PathStrengthLimit(int index, float share) const;
  float PathStrengthLimit(int index, float share, const BodyList* bodies) const;
  double Now() const { return engine::Time::time(); }

  // Neighbours.
  VeduvezPersonResponder* Person() const;
  bool HasEffects() const { return Effects() != nullptr; }
  bool ShowInjurySpray(int index, bool wide, engine::Vec2 point, engine::Vec2 direction, float dose);
  bool ShowWoundLeak(int index, const VeduvezOpenWound& wound, float flow);
  void ShowMeleeElement(engine::Vec2 point, bool fire);
  void ShowPartBurst(int index, engine::Vec2 point);
  void ShowBoneSnap(engine::Vec2 point);
  void ShowContactSoak(engine::Collider* other, int index, engine::Vec2 point, engine::Vec2 normal, float amount);
  void NotifyControllerDeath();
  void NotifyControllerUnconscious(bool value);
  void NotifyControllerStagger(float seconds);
  void NotifyControllerResumed();
  float FacingSign() const;
  void FilterThroughProtection(int index, VeduvezInjurySpec& spec);
  void RetireProtection(int index);
  void NotifyWarOfDeath();
  void ReleaseHeldAndSeated(const std::vector<bool>& marked);
  double CombatantCollisionGraceUntil() const;
  bool AttackSuppressesCollisionDamage(const VeduvezBody* body) const;
  bool HoldingShieldsLink(int index, bool assisted) const;
  bool IsOwnWornGear(const VeduvezBody* body) const;
  int DraggedPartIndex() const;
  VeduvezBody* OwnerOf(engine::Collider* other) const;
  bool IsOwnObject(engine::Collider* other) const;
  bool IsOwnObject(engine::Collider* other, const VeduvezBody* owner) const;
  // The graces for an owner already looked up (and the time already read).
  bool BattlePhysicsGrace(const VeduvezBody* owner, double now) const;
  bool PhysicsDamageGrace(const VeduvezBody* owner) const;
  /// What a contact's other collider is to this person, kept while the scene's structure stays the same:
  /// the piece above it (as ComponentAbove finds it) and whether it lies under the person's own object.
  struct ContactPartner {
    uint64_t Structure = 0;  // 0 for an empty slot
    engine::Ref<VeduvezPart> Part;
    uint32_t Collider = 0;  // instance id
    bool Own = false;
  };
  const ContactPartner& PartnerOf(engine::Collider& other, const VeduvezBody* owner);
  /// QueueContact's new (not resting) contact, kept out of the resting contacts' path.
  __attribute__((noinline)) void QueueNewContact(int index, engine::Collider* other, engine::Vec2 point, float speed);
  bool MovesFreely(engine::Collider* other) const;
  float OtherMass(engine::Collider* other) const;

  // What every contact report reads (QueueContact), on the object's first two lines: a heap's resting
  // contacts come mixed across people, so each report finds these cold.
  alignas(64) engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezBodyServices> world_;
  std::vector<VeduvezPartHealth> parts_;
  double battleSeparationGraceUntil_ = 0;
  double restorationPhysicsGraceUntil_ = 0;
  double boardingPhysicsGraceUntil_ = 0;
  // Resting impulse per piece this step, with its entry's mark on the same line; `crushPressed_`
  // lists the pieces that have an entry.
  struct CrushPress {
    float Impulse = 0;
    bool Has = false;
  };
  std::vector<CrushPress> crush_;
  // Bit i: piece i's Vanished, for the first kMaskedPieces pieces (SetVanished writes both), so that a
  // report reads no health record.
  static constexpr int kMaskedPieces = 64;
  uint64_t vanishedMask_ = 0;
  alignas(64) std::vector<int> crushPressed_;
  // BodiesNow's answer, on the line after (the crushing reads it with crushPressed_), and its key: the
  // sum of the two counts it rests on, which only grow, so the sum moves whenever either does. The
  // largest value, which the sum never reaches, marks it unknown.
  static constexpr uint64_t kBodiesUnknown = ~uint64_t{0};
  mutable BodyList bodies_;
  mutable uint64_t bodiesKey_ = kBodiesUnknown;
  VeduvezInjuryEffects* effects_ = nullptr;
  // What every physics step reads besides, on the two lines after: the tuning, the links and the
  // step's scratch; the contact queue's order, the crush energy and the drag's aftermath. (Each of
  // these lay on a line of its own, and the step read them all.)
  std::shared_ptr<const VeduvezCharacterTuning> tuning_ = VeduvezCharacterTuning::Defaults();
  std::vector<engine::Ref<VeduvezLimbLink>> links_;
  std::vector<StepPiece> stepPieces_;  // scratch of one physics step, empty between steps
  std::vector<uint64_t> pendingOrder_;
  // Crush energy per piece, kept across steps while `crushEnergyHas_`; `crushSettled_` marks the
  // pieces pressed in the step being flushed.
  std::vector<float> crushEnergy_;
  int crushEnergyCount_ = 0;
  int recentDrag_ = -1;     // the piece dragged last, while its pull may still be in the joints
  int stepsSinceDrag_ = 0;
  bool dragStressed_ = false;  // a joint of that group was over its tear threshold in the last step
  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  engine::Ref<engine::Component> effectsOwner_;
  bool effectsOwned_ = false;
  // The world's effects service as last asked (several times a step per person), kept while the
  // scene's structure and the world stay the same; its component's reference guards the pointer.
  mutable VeduvezInjuryEffects* worldEffects_ = nullptr;
  mutable engine::Ref<engine::Component> worldEffectsOwner_;
  mutable uint64_t worldEffectsScene_ = 0;
  mutable uint32_t worldEffectsWorld_ = 0;
  mutable bool worldEffectsKnown_ = false;
  VeduvezPersonResponder* person_ = nullptr;
  engine::Ref<engine::Component> personOwner_;
  bool personOwned_ = false;
  VeduvezVitalsHooks hooks_;
  int characterIndex_ = -1;

  bool isDead_ = false;
  bool isUnconscious_ = false;
  VeduvezDeathCause cause_ = VeduvezDeathCause::None;
  float core_ = 0;
  float oxygen_ = 0;
  float bleedTotal_ = 0;
  int rootIndex_ = -1;
  int injuries_ = 0;
  int severedLinks_ = 0;
  int vanishedParts_ = 0;
  int fractureEvents_ = 0;

  std::vector<engine::Ref<VeduvezSkinPainter>> skins_;
  std::vector<int> parents_;
  std::vector<std::vector<int>> children_;
  /// HasStandingLegs' walks down the legs, laid out with the children (which change nowhere else):
  /// for each child of the hips, the pieces from it down each first child, as far as a piece
  /// without children (`foot`) or the walk's bound. The pieces of all walks lie end to end.
  struct LegWalk {
    int begin = 0, end = 0;
    bool foot = false;
  };
  std::vector<LegWalk> legWalks_;
  std::vector<int> legSteps_;
  int nextSkin_ = 0;
  int64_t skinFrame_ = -1;
  int skinStrokesThisFrame_ = 0;
  // The last visual pass left every painter (all attached to these vitals) without strokes and
  // uploads: until one of them is queued a stroke, a pass would find nothing to do.
  bool skinsIdle_ = false;
  uint32_t skinStrokesQueued_ = 0;
  std::deque<int> groupQueue_;
  std::vector<bool> groupVisited_;
  mutable std::vector<int> linkPath_;  // scratch of ComputeLinked
  // Every piece's linked-to-body answer, asked for each piece every step by the controller, the
  // bleeding and the battle queries. It holds while the scene's structure (a link or joint
  // destroyed), the links' breaks and restores and the pieces' vanishing are as they were.
  mutable std::vector<uint8_t> linked_;
  mutable uint64_t linkedScene_ = 0;
  mutable uint64_t linkedJoints_ = 0;
  mutable bool linkedKnown_ = false;
  // HasStandingLegs' answer, asked twice a step for every person, whose walk down the legs finds the
  // health records cold. Kept on the links' line, which the answer's check (LinkedNow) reads anyway;
  // it holds until the link state moves (MoveLinkState) or ForgetStanding.
  mutable bool standingKnown_ = false;
  mutable bool standing_ = false;
  mutable uint64_t linkState_ = NextLinkState();
  mutable std::vector<uint8_t> linkedBefore_;  // scratch of RelinkNow

  float downRecovery_ = 0;
  float bloodClock_ = 0;
  int nextBleedingSlot_ = 0;
  bool submerged_ = false;
  float frostVisualDelay_ = 0;

  // Every resting contact of a heap asks who the other piece is, each step: the answers are kept by collider.
  static constexpr int kPartnerBits = 7;
  std::array<ContactPartner, 1 << kPartnerBits> partners_{};
  std::unordered_map<uint64_t, double> cooldowns_;
  std::vector<uint64_t> expiredKeys_;
  std::unordered_map<uint64_t, PendingContact> pendingContacts_;
  std::unordered_map<uint64_t, PendingContact> flushContacts_;  // the step's queue while it is applied
  std::vector<uint64_t> flushOrder_;
  std::vector<uint8_t> crushEnergyHas_;
  std::vector<uint8_t> crushSettled_;

  std::vector<bool> restoringParts_;
  int treatmentAnchor_ = -1;
  float restorationLeft_ = 0;
  float restorationDuration_ = 0;
  float repairBatch_ = 0;
  bool restoreCore_ = false;
};
