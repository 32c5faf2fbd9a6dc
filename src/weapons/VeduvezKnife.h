#pragma once
// The knife: a light blade whose point thrusts and sticks in tissue, crates
// and soft props (dealing stab work that grows with depth), and whose lower
// edge slashes. Each physics step it sweeps its tip and five edge points;
// worn plates stop it and are scarred.
#include <algorithm>
#include <array>
#include <optional>
#include <functional>
#include <unordered_set>

#include "body/VeduvezBladeContact.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "body/VeduvezInjuryKind.h"
#include "body/VeduvezInjuryOutcome.h"
#include "engine/core/Object.h"
#include "weapons/VeduvezBladeEntrapment.h"
#include "weapons/VeduvezBladeFrame.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine
class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;
class VeduvezWeaponService;

class VeduvezKnife : public engine::Component, public VeduvezBladeContact {
 public:
  static constexpr float EngageSpeed = 0.16f, SlideStep = 0.02f, WorkPerDepth = 24, StepWorkCap = 6,
                         ImpaleWorkCap = 40, LateralSpeed = 1.2f, LateralRate = 9, LateralStepCap = 3,
                         LateralBudget = 12, GripStrength = 4, BiteImpulse = 0.1f, SensorPadPixels = 2,
                         ContactReach = 0.085f, StrikeSpacing = 0.13f, EdgeSpeed = 1.45f, TissueWorkSlope = 68,
                         TissueWorkCeiling = 126, TissueCutCeiling = 42;
  static constexpr int MaxImpales = 3;
  // The knife art's design points (sprite pixels, row 0 at the bottom).
  static constexpr engine::Vec2 GripPixel{17, 16.5f}, TipPixel{108, 16.5f}, HeelPixel{33, 16.5f};
  static constexpr engine::Rect HandleRect{4, 4, 29, 24}, BladeRect{33, 8, 75, 17};

  const char* TypeName() const override { return "VeduvezKnife"; }

  float DepositedWork = 0, LateralDeposited = 0;
  std::function<void(engine::Vec2)> Impaled, Released;

  void Initialize(VeduvezBody* owner, VeduvezObjectWorld* world);
  void WithdrawAll();
  void PassThroughChanged() override { WithdrawAll(); }
  void Withdraw(const VeduvezPart* piece);
  void NoteContact(engine::Collider* collider) { Probe(collider); }

  engine::Vec2 Tip() const;
  engine::Vec2 Heel() const;
  engine::Vec2 BladeAxis() const;
  float BladeLength() const;
  float BladeBreadth() const;
  engine::Vec2 EdgeOutward() const;
  int ImpaleCount() const { return impales_.Count(); }
  bool Ready() const;
  static engine::Vec2 EdgePixel(int s);
  static float EntryWork(float approach) { return std::clamp(1.35f * approach + 6, 7.4f, 17.6f); }
  float DepthWork(float travel) const;
  static float PropThrustWork(float approach) { return std::clamp(1.45f * approach + 2.8f, 3.4f, 12.4f); }
  static float SlashDose(float speed) { return std::clamp(2.7f * (speed - 0.8f), 1.7f, 16.8f); }
  const VeduvezBladeEntrapment& Entrapments() const { return impales_; }
  engine::Collider* BladeCollider() const { return blade_.Get(); }
  /// The piece's box comes within the contact reach of the tip or an edge point of the frame: false
  /// only where none of them can reach the piece itself (a piece with bad numbers is never turned away).
  static bool MayReach(const VeduvezPart& piece, const VeduvezBladeFrame& frame);
  /// Whether a probe point moving at knifeMotion can approach some point of the piece within the
  /// contact reach at least `least` fast along `direction`, the piece moving at pieceMotion at the probe
  /// point and at pieceMotionOneOver one metre along x from it: false only where none can.
  static bool MayApproach(engine::Vec2 knifeMotion, engine::Vec2 pieceMotion, engine::Vec2 pieceMotionOneOver,
                          engine::Vec2 direction, float least);
  /// Tries to stick the knife in the piece at the point; true when it now sticks.
  bool Bite(VeduvezPart& piece, engine::Vec2 point, engine::Vec2 knifeMotion, engine::Vec2 pieceMotion);

  void FixedUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override;
  void OnTriggerStay(engine::Collider& other) override { Probe(&other); }
  void OnTriggerExit(const engine::Ref<engine::Collider>& other) override;

 private:
  VeduvezWeaponService* Service() const;
  std::optional<VeduvezBladeFrame> Frame() const;
  /// BladeAxis and EdgeOutward of a frame already worked out.
  static engine::Vec2 AxisOf(const VeduvezBladeFrame& f);
  static engine::Vec2 OutwardOf(const VeduvezBladeFrame& f);
  void RefreshMirroring();
  bool Tissue(const VeduvezPart& piece) const;
  bool ContactTest(const VeduvezPart& piece) const;
  bool Impalable(const VeduvezPart& piece, bool& tissue) const;
  /// Impalable with the piece's tissue answer already found.
  bool ImpalableGiven(const VeduvezPart& piece, bool tissue) const;
  /// Every test of a bite that comes before the point's: false where Bite would refuse at any point.
  bool MayBite(const VeduvezPart& piece, bool& tissue) const;
  /// MayBite's tests after Ready, for a caller that has just found the knife ready.
  bool MayBiteOnceReady(const VeduvezPart& piece, bool& tissue) const;
  /// Bite past MayBite, which found the piece's tissue answer.
  bool BiteAfterMayBite(VeduvezPart& piece, engine::Vec2 point, engine::Vec2 knifeMotion, engine::Vec2 pieceMotion,
                        bool tissue);
  bool PlateStop(VeduvezPart& piece, engine::Vec2 point, engine::Vec2 direction, float speed);
  void Slash(VeduvezPart& piece, engine::Vec2 point, engine::Vec2 rel);
  void DamageProp(VeduvezPart& piece, engine::Vec2 point, engine::Vec2 direction, float dose);
  VeduvezInjuryOutcome Injure(VeduvezPart& piece, VeduvezInjuryKind kind, float amount, engine::Vec2 point,
                              engine::Vec2 direction, float depth);
  void Settle(VeduvezBladeEntrapment::Entrapment& e, VeduvezInjuryKind kind, float work, engine::Vec2 point,
              engine::Vec2 direction);
  void Feedback(VeduvezPart* piece, engine::Vec2 point, bool hard);
  void Probe(engine::Collider* collider);
  /// The probe past its collider's own checks, heard in the report's run (0 outside it); false when it
  /// changed nothing.
  bool ProbePiece(VeduvezPart* piece, uint64_t run);
  /// The probe points of a frame: the tip, the blade's axis, the edge's outward normal and the five
  /// edge points.
  struct ProbePoints {
    engine::Vec2 Tip, Axis, Outward;
    std::array<engine::Vec2, 5> Edges{};
  };
  /// The frame's probe points, kept: a knife hears many pieces in one step and its frame stays the
  /// same to the bit unless something moved it, so they are worked out again only for another frame.
  const ProbePoints& PointsOf(const VeduvezBladeFrame& frame);
  void Sweep(float dt);
  bool TimerRuns(const VeduvezPart* piece) const;
  void Touch(const VeduvezPart* piece);

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  mutable engine::Ref<VeduvezWeaponService> service_;
  engine::Ref<engine::Collider> handle_, blade_, sensor_;
  engine::Vec2 handleOffset_, bladeOffset_, sensorOffset_;
  bool mirroredX_ = false, mirroredY_ = false;
  VeduvezBladeEntrapment impales_;
  std::unordered_set<uint32_t> sweepSkip_;
  std::array<engine::Vec2, 6> previousProbes_{};
  std::optional<VeduvezBladeFrame> pointsFrame_;
  ProbePoints points_;
  engine::Ref<VeduvezBody> lastHolder_;
  bool motionReady_ = false;
  // The pieces probed in the report's current run without a change (instance ids).
  uint64_t probedRun_ = 0;
  std::array<uint32_t, 8> probed_{};
  size_t probedCount_ = 0;
  /// What a probe read of the knife itself in the run: whether it is ready and wielded by the battle,
  /// and its blade's points (none without a frame), each once asked.
  struct OwnReads {
    uint64_t Run = 0;
    std::optional<bool> Ready, Managed;
    bool Framed = false;
    const ProbePoints* Points = nullptr;
  };
  OwnReads own_;
  double nextFeedback_ = 0;
};
