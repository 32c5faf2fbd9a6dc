#pragma once
// A person's two hands. Open this to learn who holds what.
//
// The hands are the forearms: the near hand 6 and the far hand 4. An item is
// held by its grip point (VeduvezGripPoint) with a hinge from the grip to the
// main hand and, for a two-handed item, a spring from its support grip to the
// other hand (whose main hand is always 6). While held the item collides
// neither with its holder nor with the holder's other items; it is drawn just
// behind the hand (pistols, the knife and the energy sword in front of it).
// Every release restores exactly the collider pairs, parent and draw order it
// found.
//
// Each physics step (order -50, before the person controller) the holding
// keeps every item at its wanted angle relative to the body, solves both arm
// chains so the hands reach the grips and springs the arm pieces there; the
// arms it drives are reported through ControlsArm so the controller leaves
// them alone. During a war the AI swings melee weapons, steadies aims and
// recovers dropped weapons through the battle operations at the end.
//
// For the layers above (weapons, attacks, the war AI): the item's entity holds
// a VeduvezGripPoint; `grip->Holder()` is the holding that holds it and
// `grip->MainHand()` the hand (6 or 4); HasHeldWeapon says whether a melee
// weapon, gun or explosive is in hand; Release / ReleaseAll let go. Guns call
// Validate before they fire and RefreshGrip after they flip or repaint.
#include <cstdint>
#include <utility>
#include <memory>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "common/VeduvezBattleMelee.h"
#include "common/VeduvezBody.h"
#include "person/VeduvezPersonHooks.h"

namespace engine {
class Collider;
class HingeJoint;
class RigidBody;
class SceneObject;
class SortingGroup;
class SpringJoint;
}  // namespace engine

class VeduvezBody;
class VeduvezCombatant;
class VeduvezGripPoint;
class VeduvezPart;
class VeduvezVonnelPerson;

/// Component on a person's root object; world units, degrees, scaled seconds.
class VeduvezHolding : public engine::Component {
 public:
  /// Hands in the order they are tried: the near hand first.
  static constexpr int Hands[2] = {6, 4};
  static constexpr float CatchRadius = 1.0f;
  static constexpr float GripSettlingSeconds = 0.65f;
  static constexpr float SupportClosingSpeed = 1.2f;  ///< units per second

  /// A collider pair suppressed for a held item, with its state before.
  struct CollisionPair {
    engine::Ref<engine::Collider> Item, Other;
    bool Ignored = false;
  };
  /// Wanted world position (of the piece's centre) and rotation of an arm piece this step.
  struct ArmPose {
    engine::Vec2 Position{};
    float Angle = 0;
  };
  /// A walk of the arm chains' pieces (see ArmsUsable) that passed, kept while nothing it read changes:
  /// at this WatchedVersion of the scene (0: none), through this piece list, with these pieces.
  struct KeptWalk {
    uint64_t PassedAt = 0;
    std::shared_ptr<const std::vector<engine::Ref<VeduvezPart>>> Parts;
    static constexpr int kChain = 8;
    int Chain[kChain] = {};
    int Length = 0;
  };
  /// The item's pieces found on the side layer the hands last asked for (SetBattleCollisionLayer), so
  /// that asking again changes nothing: at this WatchedVersion of the scene (0: none), through this piece
  /// list, for this layer and pass-through.
  struct KeptSide {
    uint64_t At = 0;
    std::shared_ptr<const std::vector<engine::Ref<VeduvezPart>>> Parts;
    int Target = -1;
    bool Pass = false;
  };
  /// One held item.
  struct HeldItem {
    engine::Ref<VeduvezGripPoint> Grip;
    int Main = 6;
    int Support = -1;
    engine::Ref<engine::HingeJoint> Joint;
    engine::Ref<engine::SpringJoint> SupportJoint;
    engine::Ref<engine::SceneObject> Parent;
    engine::Ref<engine::SortingGroup> Sorting;
    int SortingOrder = 0;
    int SortingLayer = 0;
    int DrawOrder = 0;
    float RelativeAngle = 0;
    float Angle = 0;
    float Age = 0;
    double SettlingUntil = 0;
    // Battle swing state.
    float SwingBlend = 0, SwingAim = 0, SwingReach = 0, SwingAngle = 0, SwingStartAngle = 0, SwingPhase = 0,
          PreviousSwingPhase = 0;
    engine::Vec2 SwingHand{}, SwingStartHand{}, SwingTarget{};
    engine::Vec2 BladeScale{1, 1};
    bool SwingAimReady = false, SwingHitResolved = false, BladeReady = false;
    VeduvezBattleMelee::Motion Motion{};
    VeduvezBattleMelee::BodyPose BodyPose{}, SwingBody{}, SwingStartBody{};
    VeduvezBattleMelee::Blade PreviousBlade{};
    std::vector<CollisionPair> Collisions;
    /// The physics world's lifted-pair count when every pair above last held; none until then.
    uint64_t PairsHeldAt = UINT64_MAX;
    /// Valid's reads of the item, the joints and both arms' pieces (all but the holder's availability and
    /// the vitals' gains, asked every time), kept from their last pass. Every object they reach is watched.
    mutable KeptWalk Reads;
    KeptSide Side;
  };

  const char* TypeName() const override { return "VeduvezHolding"; }
  int UpdateOrder() const override { return engine::update_order::Holding; }

  void Initialize(VeduvezBody* owner, std::shared_ptr<const VeduvezCharacterLayout> characterLayout,
                  VeduvezPersonHooksPtr hooks = nullptr);

  // ---- who may hold ----
  bool Available() const;
  bool HandUsable(int hand) const;
  bool HandOccupied(int hand) const;
  bool CanHold(bool twoHanded, int hand) const;
  /// Nearest hand that can take the item within CatchRadius (a tie keeps the near hand).
  bool FindHand(bool twoHanded, engine::Vec2 point, int& hand, float& distance,
                const engine::Vec2* itemCentre = nullptr) const;
  bool FindFreeHand(bool twoHanded, int& hand) const;
  static bool CanAttachGrip(const VeduvezGripPoint* grip);

  // ---- taking and letting go ----
  /// A dragged item let go near a free hand.
  bool TryHold(VeduvezGripPoint* grip);
  /// An item spawned from the catalog at a free hand (no distance test).
  bool TryHoldFromCatalog(VeduvezGripPoint* grip);
  /// The quick battle's hand-out: refused while a weapon is in hand; a held prop is dropped first.
  bool TryEquipGrantedWeapon(VeduvezGripPoint* grip);
  /// Always true; callers make sure the hand can take the item.
  bool AttachToHand(VeduvezGripPoint* grip, int hand);
  bool Valid(const HeldItem& record) const;
  /// False (and released) when the hold is no longer valid.
  bool Validate(VeduvezGripPoint* grip);
  void Release(VeduvezGripPoint* grip);
  void ReleaseAll();
  /// After an item changed its sprite, shapes or mirroring.
  void RefreshGrip(VeduvezGripPoint* grip);
  /// Mirrors every held item after the person turned.
  void FlipWithOwner();

  // ---- queries ----
  bool HasHeldWeapon() const;
  /// A held item is being dragged, or a held gun is under the player's control. Asked several times a
  /// step per fighter: while nothing is dragged and no gun is under manual control, nothing held can be.
  bool ManualWeaponControl() const {
    return (VeduvezBody::DraggedCount() > 0 || VeduvezPersonHooks::GunsUnderManualControl() > 0) &&
           HeldItemUnderManualControl();
  }
  /// Appends every piece of every valid held item not yet in the list.
  void AddCarriedParts(std::vector<VeduvezPart*>& list) const;
  float CarriedClearance() const;
  engine::Vec2 HandPoint(int hand) const;
  const std::vector<HeldItem>& Items() const { return items_; }
  /// The grip held with this hand as main or support, or none.
  VeduvezGripPoint* ItemIn(int hand) const;
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  const VeduvezPersonHooksPtr& Hooks() const { return hooks_; }

  // ---- arm poses ----
  static engine::Vec2 Rotate(engine::Vec2 v, float angle) { return v.Rotated(angle); }
  static float Angle(engine::Vec2 v);
  static engine::Vec2 Scaled(const VeduvezPart& part, engine::Vec2 point);
  static engine::Vec2 BodyPoint(const VeduvezPart& part, engine::Vec2 local);
  static int OtherHand(int hand) { return hand == 6 ? 4 : 6; }
  /// The piece's main collider and its further shapes (those that exist).
  static std::vector<engine::Collider*> CollidersOf(const VeduvezPart* part);
  void Pose(HeldItem& record, float dt);
  engine::Vec2 ReachableTarget(HeldItem& record, float angle, float& error);
  engine::Vec2 SolveArm(int hand, engine::Vec2 target, bool store);
  /// One arm solve: its target and the angles and elbow a pose keeps of it (Solved false: no chain).
  struct ArmSolve {
    bool Solved = false;
    engine::Vec2 Target{}, Elbow{};
    float Upper = 0, Fore = 0;
    engine::Vec2 UpperTurn{}, ForeTurn{};  ///< cosine and sine of Upper and Fore, as Rotated makes them
  };
  /// One arm chain's measures, read once for the many solves of a pose (nothing moves between
  /// them). Hand < 0: the chain lacks a piece and a solve gives the target back.
  struct ArmChain {
    int Hand = -1, Upper = -1;
    float Facing = 1, ChestRotation = 0, L1 = 0, L2 = 0;
    engine::Vec2 ShoulderPoint{}, B1{}, B2{};
    float B1Angle = 0, B2Angle = 0;  ///< Angle(B1), Angle(B2): the same for every target solved
    /// Each piece's pivot from its centre, scaled as Scaled scales it: what placing the piece turns.
    engine::Vec2 UpperPivot{}, ForePivot{};
    /// The reach a solve keeps to, and the shoulder's bend (degrees) at the longest: a target out of
    /// reach is solved at the longest, so that bend is the same for all of them.
    float Shortest = 0, Longest = 0, LongestBend = 0;
    /// The chain's last solve and the hand point it gave. A solve reads nothing but the chain and
    /// its target, so asking for the same target again gives these back (a reach's passes and a
    /// pose's keeping solve often ask for the target just solved).
    mutable ArmSolve Last{};
    mutable engine::Vec2 LastHand{};
  };
  /// What ReachableTarget reads of the holder and the item, the same for every angle tried.
  struct ReachFrame {
    bool HasPart = false;
    bool Flipped = false, Mirrored = false;
    engine::Vec2 SupportOffset{};  ///< support grip from main grip, scaled, not yet turned
    float BodyRotation = 0, Facing = 1;
    engine::Vec2 ShoulderPoint{};
    int Passes = 10;
    ArmChain Main, Support;
  };
  /// The solves a measuring reach makes last: the main arm at the answer, the support arm at the
  /// answer plus the turned support offset, which are the very solves the pose then keeps.
  struct ReachSolves {
    ArmSolve Main, Support;
  };
  ArmChain ArmChainOf(int hand) const;
  engine::Vec2 SolveArm(const ArmChain& arm, engine::Vec2 target, bool store, ArmSolve* solve = nullptr);
  /// Keeps a solve's pose as SolveArm with store would; false when it solved nothing.
  bool StoreArm(const ArmChain& arm, const ArmSolve& solve);
  ReachFrame ReachFrameOf(const HeldItem& record, bool assisted) const;
  /// error, when given, gets how far apart the two hands' solves end up; solves, when given with it,
  /// the last two solves.
  engine::Vec2 ReachableTarget(const HeldItem& record, const ReachFrame& frame, float angle, float* error,
                               ReachSolves* solves = nullptr);
  engine::Vec2 Shoulder(int hand) const;
  void DriveArm(int hand, float dt);
  void DrivePart(int index, float dt);
  void UpdateSupportGrip(HeldItem& record, float dt);
  bool IsGripSettling(int index) const;
  bool ControlsArm(int index) const;
  /// ControlsArm of pieces 0 to 31 as bits (bit i: piece i).
  uint32_t ControlledArms() const;
  /// The pose solved for arm piece `index` this step, or none.
  const ArmPose* PoseOf(int index) const;

  // ---- battle ----
  bool BattleSwingInProgress() const { return battleMelee_.Get() != nullptr; }
  bool OwnsBattleSwing(const VeduvezGripPoint* grip) const;
  void SetBattleSwing(VeduvezGripPoint* grip, engine::Vec2 point);
  bool TryBattleFollowup(VeduvezGripPoint*& grip) const;
  void TrackBattleSwing(engine::Vec2 point) { battleTarget_ = point; }
  void ClearBattleSwing();
  bool TryBattleBodyPose(VeduvezBattleMelee::BodyPose& pose) const;
  bool DrivesBattleArm(int index) const;
  static float WeaponReach(const VeduvezGripPoint* grip);
  float ArmReach(int hand) const;
  float BattleMeleeRange(const VeduvezGripPoint* grip) const;
  void BattleWeapons(VeduvezGripPoint*& gun, VeduvezGripPoint*& melee) const;
  bool HasUsableBattleHand() const { return HandUsable(6) || HandUsable(4); }
  bool CanRecoverBattleWeapon(const VeduvezGripPoint* grip) const;
  bool TryRecoverBattleWeapon(VeduvezGripPoint* grip);
  void PrepareBattleRelocation();
  void RestoreBattleGrips();
  void StabilizeBattleAim(VeduvezBody* gun);
  void SetBattleCollisionLayer(int layer, bool preserveMeleePassThrough);

 protected:
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  /// ManualWeaponControl's walk over the held items.
  bool HeldItemUnderManualControl() const;
  VeduvezVonnelPerson* Person() const;
  VeduvezPart* Piece(int index) const;
  using PieceList = std::vector<engine::Ref<VeduvezPart>>;
  /// The holder's pieces (Piece indexes them), or none.
  const PieceList* Pieces() const;
  engine::RigidBody* MainBody() const;
  float FacingSign() const;
  float BodyRotation() const;
  bool Assisted() const;
  /// The holder's battle AI, or none.
  VeduvezCombatant* Combatant() const;
  bool Staggered() const;
  /// HandUsable with the holder already known to be available.
  bool ArmUsable(int hand) const;
  /// ArmUsable of the main hand and, when there is one (>= 0), of the support hand: the holder's pieces
  /// and vitals read once, the vitals asked once for the pieces of both chains.
  bool ArmsUsable(int main, int support) const;
  /// ArmsUsable; a walk that passes is kept in `keep` when given, with every piece it read watched.
  bool ArmsUsable(int main, int support, KeptWalk* keep) const;
  /// PostureGainsAbove of a kept walk's pieces, as its walk would end (the holder known to exist).
  bool KeptGainsHold(const VeduvezBody& holder, const KeptWalk& kept) const;
  float PieceGain(int index) const;
  bool AttackBusy() const;
  HeldItem* FirstRecord(const VeduvezGripPoint* grip);
  const HeldItem* FirstRecord(const VeduvezGripPoint* grip) const;
  int LastRecordIndex(const VeduvezGripPoint* grip) const;
  void ReleaseItem(size_t index);
  void IgnoreBodyCollisions(HeldItem& record);
  void IgnorePartCollisions(HeldItem& record, const std::vector<engine::Collider*>& shapes, VeduvezPart* piece);
  /// Puts back any of the record's pairs that something else lifted since they last held.
  static void ReassertPairs(HeldItem& record);
  /// Whether no pair rule of the record's sides went since its pairs last held.
  static bool PairsStillHeld(const HeldItem& record);
  void AlignMainGrip(HeldItem& record);
  void BeginGripSettlement(HeldItem& record);
  void Reanchor(HeldItem& record);
  void QuietBlades(VeduvezBody& item, bool gun, bool melee);
  bool SwingPoseUpdate(HeldItem& record, float dt);
  /// What the arm drives of one pose read once: pushing pieces changes none of it.
  struct DriveReads {
    engine::RigidBody* MainBody = nullptr;
    const VeduvezVonnelPerson* Person = nullptr;
    engine::Vec2 Gravity{};
    const PieceList* Pieces = nullptr;
    /// The main body's spin (deg/s) before the pushes: pushing gathers forces and moves no speed.
    float MainSpin = 0;
  };
  DriveReads DriveReadsOf() const;
  /// DriveArm and DrivePart with those reads and the hand's (or the piece's) posture gain.
  void DriveArm(int hand, float dt, const DriveReads& reads, float handGain);
  void DrivePart(int index, float dt, const DriveReads& reads, float gain);
  /// The chest as an arm chain reads it for its shoulder (BodyPoint's reads and the turn of its
  /// rotation), kept for the other chain of one pose; Index is the chest's piece, -1 before any read.
  struct ChestFrame {
    int Index = -1;
    engine::Vec2 Position{}, Scale{}, Turn{};
    float Rotation = 0;
  };
  /// ArmChainOf and ReachFrameOf with the holder's pieces, facing and body turn already read; a chain
  /// given the chest frame of another chain of the same step reads the same chest from it.
  ArmChain ArmChainOf(int hand, const PieceList* pieces, float facing, ChestFrame* chestFrame = nullptr) const;
  ReachFrame ReachFrameOf(const HeldItem& record, bool assisted, float bodyRotation, float facing,
                          const PieceList* pieces) const;
  void BattleDriveArm(int hand, float weight, float dt);
  void BattleDrivePart(int index, float weight, float dt);
  void ResolveSwingHit(HeldItem& record);
  engine::Vec2 ConnectedHandAnchor(int hand) const;
  /// The record's hands or their upper arms include piece `index`.
  bool DrivenBy(const HeldItem& record, int index) const;

  engine::Ref<VeduvezBody> owner_;
  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  // An arm's two bones (their vectors, lengths and angles) rest only on the layout and the scales of
  // the arm's two pieces, so each hand keeps them until one of those scales changes.
  struct ArmBones {
    int Hand = -1;
    engine::Vec2 UpperScale{}, ForeScale{};
    engine::Vec2 B1{}, B2{}, UpperPivot{}, ForePivot{};
    float L1 = 0, L2 = 0, B1Angle = 0, B2Angle = 0, Shortest = 0, Longest = 0, LongestBend = 0;
  };
  mutable ArmBones bones_[2];
  std::vector<HeldItem> items_;
  /// ArmUsable's walks of the near (6) and far (4) hand, kept from their last pass.
  mutable KeptWalk handWalks_[2];
  // This step's arm poses by piece index: a handful at most, renewed every step, so a short list.
  std::vector<std::pair<int, ArmPose>> poses_;
  void SetPose(int index, ArmPose pose);
  void ErasePose(int index);
  engine::Ref<VeduvezGripPoint> battleMelee_;
  engine::Vec2 battleTarget_{};
  float swingAge_ = 0;
  VeduvezPersonHooksPtr hooks_;
};
