#pragma once
// The powered thunder suit. Fitted to a person, its thirteen plates spread out
// around the wearer, fly one after the other onto their pieces and light up
// (0.45 s spread, plates landing until 1.6 s, ignition until 1.8 s); from then
// on five jets (chest, both forearms, both feet) let the wearer hover and fly,
// and a launcher on the back of the chest plate fires missile salvos. After
// every release from a drag the suit hovers one body height above where it was
// let go; the war AI steers it with a hover target and a trigger. While it
// controls the flight the person controller hands the body over to it.
#include <array>
#include <memory>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "person/VeduvezPersonHooks.h"

namespace engine {
class SpriteRenderer;
class Sprite;
class Texture;
}  // namespace engine

class VeduvezBody;
class VeduvezPart;
class VeduvezProtectionPlate;
class VeduvezProtectiveGear;

/// Component on the suit item's object; world units, scaled seconds.
class VeduvezThunderArmor : public engine::Component {
 public:
  enum class Phase : int32_t { Dispersing = 0, Assembling = 1, Igniting = 2, Ready = 3 };
  static constexpr std::array<int, 5> Jets = {1, 4, 6, 9, 12};
  static constexpr std::array<float, 5> Shares = {0.52f, 0.03f, 0.03f, 0.21f, 0.21f};

  const char* TypeName() const override { return "VeduvezThunderArmor"; }
  int UpdateOrder() const override { return engine::update_order::Holding; }

  void Initialize(VeduvezProtectiveGear* equipment, VeduvezPersonHooksPtr objects,
                  std::vector<engine::Ref<VeduvezProtectionPlate>> panels);

  // Queries.
  Phase State() const { return state_; }
  VeduvezBody* Bearer() const { return bearer_.Get(); }
  bool Connected(int region) const;
  bool HasLauncher() const;
  bool CanFly() const;
  bool CanAttack() const;
  bool ControllingFlight() const;
  bool BattleControlsMovement() const;
  float JetPower(int jet) const;
  float Capacity() const;
  float MissileRange() const { return Profile().Range - 12; }
  engine::Vec2 LaunchPoint() const;
  engine::Vec2 ClampFlightTarget(engine::Vec2 point) const;
  float Heat() const { return heat_; }
  bool Overheated() const { return overheated_; }
  bool ManualControl() const { return manualControl_; }
  bool TriggerHeld() const { return triggerHeld_; }
  int32_t SalvosFired() const { return salvosFired_; }
  float Thrust() const { return thrust_; }
  bool HoldingTarget() const { return holdingTarget_; }
  engine::Vec2 HoverTarget() const { return hoverTarget_; }
  VeduvezProtectionPlate* Plate(int region) const;
  /// The launcher's round profile (range, rounds per second, heat).
  VeduvezPersonHooks::MissileProfile MissileProfile() const { return Profile(); }

  // Operations.
  void SetManualControl(bool value);
  void SetAimPoint(engine::Vec2 point);
  void ClearAim() { aimed_ = false; }
  void SetTrigger(bool held, double now);
  void SetBattleTrigger(bool held, engine::Vec2 point);
  void StopBattleAttack();
  void StopAttack();
  bool BattleAttackAllowed() const;
  void SetBattleFlightTarget(engine::Vec2 point);
  void ClearBattleFlightTarget();
  void ReleaseResources();

 protected:
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  VeduvezPersonHooks::MissileProfile Profile() const;
  VeduvezPart* Piece(int index) const;
  void ClearReservation(int region);
  void Assemble();
  void CreateExhausts();
  void UpdateExhausts();
  void TickMissiles(float dt);
  void FireSalvo(double now);
  void Fly(float dt);
  engine::Vec2 ClipBattleVelocity(engine::Vec2 u, float dt);
  void RemoveItem();

  Phase state_ = Phase::Dispersing;
  float heat_ = 0;
  bool overheated_ = false;
  bool manualControl_ = false;
  bool triggerHeld_ = false;
  int32_t salvosFired_ = 0;
  double nextSalvo_ = -1e300;
  double battleAttackUntil_ = 0;
  bool battleTrigger_ = false;
  bool aimed_ = false;
  engine::Vec2 missileTarget_{};
  engine::Ref<VeduvezProtectiveGear> gear_;
  VeduvezPersonHooksPtr world_;
  engine::Ref<VeduvezBody> bearer_;
  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  std::vector<engine::Ref<VeduvezProtectionPlate>> plates_;
  std::array<engine::Vec3, 13> starts_{};
  std::array<engine::Vec2, 13> startScales_{};
  std::array<float, 13> startRotations_{};
  std::array<engine::Ref<engine::SpriteRenderer>, 5> exhausts_{};
  std::shared_ptr<engine::Texture> exhaustTexture_;
  std::shared_ptr<engine::Sprite> exhaustSprite_;
  float elapsed_ = 0;
  float thrust_ = 0;
  engine::Vec2 hoverTarget_{};
  bool released_ = false;
  bool initialized_ = false;
  bool holdingTarget_ = false;
  bool battleTargetActive_ = false;
  double battleTargetUntil_ = 0;
  std::vector<VeduvezPart*> flightParts_;  // rebuilt and used within one physics step only
  std::array<engine::RaycastHit, 16> flightHits_{};
};
