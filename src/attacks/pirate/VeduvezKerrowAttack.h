#pragma once
// The three-blade wave of "pirate_kerrow": the fighter takes a stance with a
// blade in each hand and one in the mouth, leaps toward the chosen person,
// hovers behind and above it, slashes in mid-air and sends out a travelling
// cutting wave. The wave is a tall box swept along a straight line in short
// sub-steps: it cuts every person it crosses once (each cut and each person
// passed weakens it), damages crates, items and vehicles, shoves loose bodies,
// and fades at its range or on anything that cannot move. It flies on by
// itself after the fighter has landed and recovered.
//
// The joints are driven piece by piece toward smoothed angles with limited
// torques (the driver keeps the smoothed angles); the take-off is one impulse,
// the approach a steering force, the stance a spring that holds the body on
// its ground.
#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"

class VeduvezCharacterLayout;
class VeduvezPart;
class VeduvezSlashVisuals;

class VeduvezKerrowAttack final : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Stance = 1, Rising = 2, Slash = 3, Flight = 4, Recovering = 5 };
  static constexpr int Head = 0, ChestPiece = 1, FarArm = 3, FarHand = 4, NearArm = 5, NearHand = 6;
  static constexpr float SlashSeconds = 0.18f, FlightSeconds = 1.65f, RecoverySeconds = 0.58f, WaveWidth = 1.4f,
                         WaveHeightMax = 4.8f, BladeLength = 1.35f, JumpHeight = 4.8f, RiseSeconds = 0.34f,
                         ApproachSeconds = 6.0f;
  static constexpr int CastSlots = 96;
  static const std::array<float, 13> ChargePose, RisingPose, SlashPose, FlightPose, RecoverPose;

  VeduvezKerrowAttack();
  ~VeduvezKerrowAttack() override;
  const char* TypeName() const override { return "VeduvezKerrowAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool IsBusy() const override { return phase != Phase::Ready; }
  bool ControlsPose() const override { return IsBusy(); }
  bool CanStart() const override;
  std::string Status() const override;
  bool BattleCapable() const override;
  float BattleRange() const override;
  std::string TargetFailureMessage() const override {
    return "特殊攻击 · 需站稳并保持头部、躯干与双臂完整，选择其他存活敌方人物";
  }
  bool ControlsArm(int index) const override { return IsBusy() && index >= FarArm && index <= NearHand; }
  bool TryAttack(VeduvezBody& target) override;
  void CancelAttack() override;

  bool CanAct() const { return CanActWith({Head, ChestPiece, FarArm, FarHand, NearArm, NearHand}); }
  /// The joint target of piece i in the current phase (facing right).
  float PhaseTarget(int i) const;
  /// The approach point: behind and 2 above the target's centre.
  engine::Vec2 ApproachPoint() const;
  /// A blade's tip for its grip, tilt (0 up, positive leaning forward) and length scale.
  engine::Vec2 BladeTip(engine::Vec2 grip, float tilt, float lengthScale) const;
  /// The near and far hand blades' tilts in the current phase.
  engine::Vec2 BladeTilts() const;

  // Read by tests.
  Phase CurrentPhase() const { return phase; }
  float Age() const { return age; }
  float Facing() const { return facing; }
  bool WaveActive() const { return waveActive; }
  engine::Vec2 WaveCenter() const { return waveCenter; }
  engine::Vec2 WaveDirection() const { return waveDirection; }
  float WaveTravel() const { return waveTravel; }
  float WaveRange() const { return waveRange; }
  float WaveHeight() const { return waveHeight; }
  float RemainingDamage() const { return remainingDamage; }
  /// Where and how the last wave ended.
  engine::Vec2 LastWaveEnd() const { return lastWaveEnd; }
  bool LastWaveImpact() const { return lastWaveImpact; }
  bool HasStruck(uint32_t id) const { return struck.count(id) != 0; }
  engine::Vec2 MouthLocal() const { return mouthLocal; }
  VeduvezSlashVisuals* Visuals() const { return visuals.get(); }
  const VeduvezPoseDriver& Driver() const { return driver; }

  const float chargeSeconds = 0.55f, maxRange = 18, approachSpeed = 25, attackSpacing = 1.5f, waveSpeed = 17,
              waveDamage = 90;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  void DrivePose(float dt, bool supported, engine::Collider* support, engine::Vec2 supportPoint);
  void DriveJoint(int i, float angle, float dt);
  void HoldOnGround(float dt, engine::Collider* support, engine::Vec2 supportPoint);
  void TakeOff(engine::Collider* support, engine::Vec2 supportPoint);
  void Approach(float dt);
  bool InAttackPosition() const;
  void LaunchWave();
  void StepWave(float dt);
  /// Handles one cast result; false once the wave has ended.
  bool HandleHit(const engine::RaycastHit& hit);
  void StrikePerson(VeduvezBody& victim, const VeduvezPart& piece, const engine::RaycastHit& hit);
  void StrikeProp(VeduvezBody& body, const engine::RaycastHit& hit);
  void EndWave(engine::Vec2 point, bool impact);
  void Recover();
  void Finish();
  engine::Vec2 PartPoint(int index, engine::Vec2 local) const;
  engine::Vec2 TargetRoot() const;
  void SetSmoothing(bool stance);

  std::shared_ptr<const VeduvezCharacterLayout> layout;
  engine::Ref<VeduvezBody> target;
  VeduvezBattleFaction faction;
  std::unique_ptr<VeduvezSlashVisuals> visuals;
  Phase phase = Phase::Ready;
  engine::QueryFilter filter = engine::QueryFilter::Solid();
  std::array<engine::RaycastHit, CastSlots> hits{};
  std::vector<float> targets;
  std::unordered_set<uint32_t> struck;
  engine::Vec2 mouthLocal{}, aimPoint{}, waveCenter{}, waveDirection{1, 0}, lastWaveEnd{};
  float age = 0, waveTravel = 0, waveHeight = 0, remainingDamage = 0, facing = 1, waveRange = 0,
        flightDuration = FlightSeconds, riseDuration = RiseSeconds, flightAge = 0, waveAge = 0;
  bool waveActive = false, landed = false, lastWaveImpact = false, stanceSmoothing = true;
  VeduvezPoseDriver driver;
};
