#pragma once
// The shape the sorcerer attacks and three of the pirate crew's share: a phase
// machine with an age and a cooldown, one target taken at start with the side
// the fighter fought for then, the common checks and turn of every start, the
// normal end, the brake and the cancel, and the pose driver that owns the
// per-piece motion arrays. A class fills in its table (`Variant`), its first
// phase, its phase steps and its visuals; everything else is here once.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}
class VeduvezCharacterLayout;

/// Identities of the bodies one strike has already hit; room for 64 before a step would allocate.
class VeduvezStruckSet {
 public:
  VeduvezStruckSet() { ids_.reserve(64); }
  /// True when the id was not in the set (it is now).
  bool Add(uint32_t id);
  bool Contains(uint32_t id) const;
  void Clear() { ids_.clear(); }
  int Count() const { return static_cast<int>(ids_.size()); }

 private:
  std::vector<uint32_t> ids_;
};

/// The common part of a phased special attack; scaled game time in seconds, world units, degrees.
class VeduvezAttackTemplate : public VeduvezCharacterAttackBase {
 public:
  /// How a start refuses a target by where it is.
  enum class Refusal { None, Distance, Height };
  /// When the start takes the ground it launches from (the support is always needed by CanStart).
  enum class GroundAt { None, WithCanStart, AfterTarget, AfterFacing };
  /// What a cancel does to the visuals.
  enum class CancelVisuals { Always, WhenBusy, Never };

  /// The per-class table of the template.
  struct Variant {
    uint32_t RequiredPieces = 0;      ///< bit i: piece i must be attached to act
    bool EveryLayoutPiece = false;    ///< every piece of the layout is required instead
    bool FinitePieces = false;        ///< a required piece must also have a finite pose and motion
    uint32_t ArmPieces = 0;           ///< bit i: ControlsArm(i) while busy
    Refusal RefuseBy = Refusal::None; ///< its limit is RefusalLimit()
    const char* RefusalText = nullptr;
    const char* FailureText = nullptr;  ///< the fixed TargetFailureMessage (none: the base's)
    GroundAt Ground = GroundAt::WithCanStart;
    bool SaveModes = true;              ///< collision modes saved and switched to continuous
    bool SwitchEveryPiece = false;      ///< switch detached pieces too
    bool Brakes = false;                ///< a cancel of a running attack brakes first
    float BrakeSpeed = 4, BrakeSpin = 1;
    bool BrakeSkippedWhileHeld = false; ///< no brake while grabbed or dragged
    CancelVisuals CancelClears = CancelVisuals::Always;
    float CancelCooldown = SpecialAttackCooldownSeconds;
    bool Motion = true;       ///< the start snapshots the body into the driver
    bool ClearOnStart = true; ///< the start clears the visuals
  };

  /// Piece bits for a Variant.
  static constexpr uint32_t Pieces(std::initializer_list<int> indices) {
    uint32_t bits = 0;
    for (int i : indices) bits |= 1u << i;
    return bits;
  }
  static constexpr uint32_t PieceRange(int from, int to) {
    uint32_t bits = 0;
    for (int i = from; i <= to; ++i) bits |= 1u << i;
    return bits;
  }

  // The base's questions, answered from the table.
  bool IsBusy() const override { return phase_ != 0; }
  bool ControlsPose() const override { return IsBusy(); }
  bool CanStart() const override;
  bool BattleCapable() const override;
  float BattleRange() const override;
  std::string TargetFailureMessage() const override;
  bool ControlsArm(int index) const override;
  /// The common opening (OpenAttack) and the class's start.
  bool TryAttack(VeduvezBody& target) override;
  void CancelAttack() override;

  // Read by tests and by the class's visuals.
  int PhaseValue() const { return phase_; }
  float Age() const { return age_; }
  float Facing() const { return facing_; }
  VeduvezBody* Target() const { return target_.Get(); }
  const VeduvezBattleFaction& Faction() const { return faction_; }
  engine::Vec2 AimPoint() const { return aimPoint_; }
  engine::Vec2 Direction() const { return direction_; }
  bool Landed() const { return landed_; }
  engine::Collider* LaunchSupport() const { return driver_.Support(); }
  engine::Vec2 LaunchPoint() const { return launchPoint_; }
  const VeduvezPoseDriver& Driver() const { return driver_; }
  const VeduvezStruckSet& Struck() const { return struck_; }
  const std::optional<std::string>& TargetFailure() const { return targetFailure_; }
  const Variant& Table() const { return variant_; }

  /// The test that the fighter can act (component, person, state, required pieces, not stunned).
  bool CanAct() const;
  /// A required piece is there to drive (with the table's finite test).
  bool PieceReady(int index) const;

 protected:
  /// Stores owner and layout, sizes the driver, keeps the table; the class then makes its visuals.
  void InitializeTemplate(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout,
                          const Variant& variant, const VeduvezPoseDriver::Tuning& tuning,
                          const VeduvezPoseDriver::Planting& planting);

  /// The class's start after the common opening (target, facing, aim, faction, modes, snapshot and
  /// visuals are set): reset its counters and enter its first phase.
  virtual void OnStart() = 0;
  /// The class's own check after the turn (a kicking leg chosen, BattleCapable again); false refuses.
  virtual bool AfterFacing() { return true; }
  /// The refusal limit (the class's maxRange or height reach).
  virtual float RefusalLimit() const { return 0; }
  /// What a cancel of a running attack ends before the brake and Finish (beasts, cuts, a spirit's bite).
  virtual void OnCancelRunning() {}
  /// What a cancel of an idle attack restores (a stretched arm).
  virtual void OnCancelIdle() {}
  /// What Finish clears of the class (its flags and counters, the visuals' hide-control).
  virtual void OnFinish() {}

  /// The normal end: modes restored, target and support dropped, phase Ready, age, landing and struck
  /// set cleared, OnFinish, cooldown from now.
  void Finish(float cooldownSeconds = SpecialAttackCooldownSeconds);
  /// The table's brake.
  void BrakeBody();
  /// Phase entry: the driver's phase-start angles, the phase, age 0.
  void EnterPhaseValue(int phase);
  /// Adds a physics step to the age and returns it.
  float Advance(float dt) { return age_ += dt; }
  /// The opening of every phase step: false while idle, or after cancelling a fighter that can no longer
  /// act; otherwise the age has grown by the physics step, which `dt` receives.
  bool OpenStep(float& dt);
  /// ValidTarget with the captured faction.
  bool TargetValid(const VeduvezBody* candidate) const { return ValidTarget(candidate, faction_); }
  /// The attack contact filter of the captured faction (rebuilt on every read).
  engine::QueryFilter Filter() const { return CreateAttackFilter(faction_); }
  /// A hit every query of a running attack skips: IgnoreAttackContact with the captured faction, or a
  /// fighter already out of the battle (IgnoresEliminated).
  bool Ignore(const engine::Collider* collider) const;
  /// The body of a collider's piece, or none; a person's piece.
  static VeduvezBody* BodyOf(const engine::Collider* collider);
  static bool IsPerson(const engine::Collider* collider);
  /// The clearance test of the whole body for one step of motion (moves nothing): every attached
  /// piece's collider cast along delta over |delta| + margin; people, ignored hits, supporting ground
  /// (settling as given) and touches being left pass; anything else, or a full buffer, blocks. A block
  /// is told through `blocking` (none for a full buffer) and the bounds centre of the piece it stopped.
  bool SweepBody(engine::Vec2 delta, float margin, bool settling, engine::RaycastHit* blocking = nullptr,
                 engine::Vec2* blockedFrom = nullptr);
  /// Drops the target (a phase that lost it).
  void ClearTarget() { target_ = {}; }
  /// Takes the current ground as launch support; false without one.
  bool TakeGround();
  /// The primary position of a body, or false.
  static bool PrimaryPosition(const VeduvezBody& body, engine::Vec2& position);

  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  VeduvezPoseDriver driver_;
  VeduvezStruckSet struck_;
  engine::Vec2 aimPoint_{}, direction_{1, 0}, launchPoint_{};
  float age_ = 0, facing_ = 1;
  bool landed_ = false;
  std::optional<std::string> targetFailure_;
  /// The result buffer of every cast of the attack (a full buffer counts as blocked).
  std::array<engine::RaycastHit, 128> hits_{};

 private:
  bool OpenAttack(VeduvezBody& target);

  Variant variant_{};
  engine::Ref<VeduvezBody> target_;
  VeduvezBattleFaction faction_;
  int phase_ = 0;
};

/// The template with the class's own Phase enum (Ready = 0).
template <class PhaseEnum>
class VeduvezPhasedAttack : public VeduvezAttackTemplate {
 public:
  using Phase = PhaseEnum;
  Phase CurrentPhase() const { return static_cast<Phase>(PhaseValue()); }

 protected:
  void EnterPhase(Phase next) { EnterPhaseValue(static_cast<int>(next)); }
};
