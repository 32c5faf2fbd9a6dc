#pragma once
// The reinforced palm of "pirate_plimmet": the fighter gathers strength in both
// arms standing, springs up, flies at the chosen person along a homing path
// whose turn rate is limited, and strikes with both reinforced palms. A palm
// that meets a living enemy deals a heavy blunt blow with knockback and
// stagger, and a weaker blow to every other enemy within a small radius whose
// path from the impact is clear; a palm that meets a crate, an item or a
// vehicle damages it; anything else ends the dash. Each person is struck at
// most once per attack.
//
// The whole body is posed by the shared pose driver (forward kinematics from
// the chest, spring forces and torques), the feet planted on the ground while
// charging and recovering.
#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"

class VeduvezCharacterLayout;
class VeduvezPart;
class VeduvezPlimmetVisuals;

class VeduvezPlimmetAttack final : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Charging = 1, Rising = 2, Flying = 3, Striking = 4, Impact = 5, Recovering = 6 };
  static constexpr int ChestPiece = 1, FarHand = 4, NearHand = 6;
  static constexpr float HoofRadius = 0.34f, StrikeSeconds = 0.42f, RecoverySeconds = 0.5f;
  static const std::array<float, 13> ChargePose, FlightPose, StrikePose;

  /// The victim piece a splash will hit, its closest point to the impact and the squared distance.
  struct SplashContact {
    engine::Ref<VeduvezPart> Part;
    engine::Vec2 Point;
    float Distance = 0;
    uint32_t Body = 0;
  };

  VeduvezPlimmetAttack();
  ~VeduvezPlimmetAttack() override;
  const char* TypeName() const override { return "VeduvezPlimmetAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool IsBusy() const override { return phase != Phase::Ready; }
  bool ControlsPose() const override { return IsBusy(); }
  bool CanStart() const override;
  std::string Status() const override;
  bool BattleCapable() const override;
  float BattleRange() const override;
  bool CanBattleTarget(const VeduvezBody* target) const override;
  std::string TargetFailureMessage() const override { return "特殊攻击 · 需保持头部、躯干和四肢完整，选择存活敌方人物"; }
  bool ControlsArm(int index) const override { return IsBusy() && index >= 3 && index <= 6; }
  bool TryAttack(VeduvezBody& target) override;
  void CancelAttack() override;

  /// Able to act with all 13 pieces attached and in a finite state.
  bool CanAct() const;
  /// The palm point of a forearm in the physics pose.
  engine::Vec2 HoofPoint(int index) const;
  /// The joint target of piece i in the current phase (facing right).
  float SampleJoint(int i) const;

  // Read by tests.
  Phase CurrentPhase() const { return phase; }
  float Age() const { return age; }
  float Facing() const { return facing; }
  engine::Vec2 Direction() const { return direction; }
  bool HasStruck(uint32_t id) const { return struck.count(id) != 0; }
  VeduvezPlimmetVisuals* Visuals() const { return visuals.get(); }
  const VeduvezPoseDriver& Driver() const { return driver; }

  const float chargeSeconds = 0.5f, riseSeconds = 0.3f, turnDegreesPerSecond = 200, dashSpeed = 23, mainDamage = 105,
              splashDamage = 25, splashRadius = 1.5f, obstacleDamage = 155;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool AttachedFinite(int index) const;
  engine::Vec2 AimDirection(engine::Vec2 delta) const;
  engine::Vec2 TargetRoot() const;
  void EnterPhase(Phase next);
  void DrivePose(engine::Vec2 velocity, bool supported, engine::Vec2 supportPoint, float dt);
  void PlantFeet(engine::Vec2 supportPoint);
  bool SweepTravel(engine::Vec2 motion, bool attacking);
  bool FindHandContact(engine::Vec2 from, engine::Vec2 to, engine::RaycastHit& contact, float& nearest);
  bool SweepHands(engine::Vec2 nearFrom, engine::Vec2 nearTo, engine::Vec2 farFrom, engine::Vec2 farTo);
  void ResolveContact(const engine::RaycastHit& hit, bool palmContact);
  bool UsableVictim(const VeduvezPart* part) const;
  void ApplyDamage(VeduvezPart& part, engine::Vec2 point, bool primary);
  void ResolveSplash(engine::Vec2 point, const VeduvezBody* primary);
  bool ClearSplashPath(engine::Vec2 from, engine::Vec2 to, const VeduvezBody* victim, const VeduvezBody* primary);
  void StrikeObstacle(const engine::RaycastHit& hit, VeduvezBody* body);
  void Recover();
  void Finish();

  std::shared_ptr<const VeduvezCharacterLayout> layout;
  engine::Ref<VeduvezBody> target;
  VeduvezBattleFaction faction;
  std::unique_ptr<VeduvezPlimmetVisuals> visuals;
  Phase phase = Phase::Ready;
  engine::Vec2 direction{1, 0}, previousNear{}, previousFar{}, lastChest{};
  float age = 0, facing = 1, blockedAge = 0;
  bool previousHandsValid = false;
  engine::QueryFilter filter = engine::QueryFilter::Solid();
  std::array<engine::RaycastHit, 128> hits{};
  std::array<engine::RaycastHit, 64> sightHits{};
  std::array<engine::Collider*, 192> overlaps{};
  std::unordered_set<uint32_t> struck;
  std::vector<SplashContact> splashContacts;
  std::vector<float> targets, recoveryAngles;
  VeduvezPoseDriver driver;
};
