#pragma once
// The battle brain of an armed vehicle. While a round of its battle runs it
// picks the nearest enemy it can see, aims and fires the vehicle's weapons,
// turns the vehicle to face the enemy, drives a ground vehicle into range or
// backs it off, holds an aircraft at a stand-off distance and altitude, and
// reports progress. A vehicle that has not fired for its time-out while
// enemies exist is defeated. It fights only with a ready driver of its own
// side; the control panel takes it over with SetManualControl.
// Thinks at most every 0.15 s of game time; runs before the person combat AI.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "common/VeduvezBattleFaction.h"
#include "common/VeduvezBounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class RigidBody;
}
class VeduvezBody;
class VeduvezVehicle;
class VeduvezVehicleBattle;
class VeduvezVehicleWeapon;

/// Vehicle combat AI, on the vehicle's entity object; world units, seconds of game time.
class VeduvezVehicleCombat : public engine::Component {
 public:
  static constexpr float ThinkInterval = 0.15f;
  static constexpr float AttackTimeout = 5;
  static constexpr float DeferSeconds = 3;

  const char* TypeName() const override { return "VeduvezVehicleCombat"; }
  int UpdateOrder() const override { return engine::update_order::VehicleCombatAI; }

  void Initialize(VeduvezVehicle* vehicle, VeduvezVehicleBattle* war);

  // ---- state ----
  VeduvezVehicle* Vehicle() const { return vehicle_.Get(); }
  VeduvezVehicleBattle* War() const { return war_.Get(); }
  int Team() const { return team_; }
  int JoinedRound() const { return round_; }
  bool ManualControl() const { return manualControl_; }
  VeduvezBody* Target() const { return target_.Get(); }
  bool Advancing() const { return advancing_; }
  VeduvezBattleFaction Faction() const;
  /// Its war runs a round (the vehicle fights or waits under the AI).
  bool WarActive() const;
  /// Able to fight: enabled, the vehicle present and active, its side fighting, not a total loss.
  bool Enlisted() const;
  /// Enlisted with a driver of its own team who counts for victory; only such vehicles are enemies.
  bool Occupied() const;
  /// Occupied, the driver conscious, not blinded nor dragged, the hatch not busy.
  bool DriverReady() const;
  /// For the panel: none outside a running war, else what the AI is doing.
  std::string Status() const;
  /// Seconds without a battle shot before defeat, by kind (gunship 18, rocket pods 12, others 5).
  float Timeout() const;
  /// When it will next decide (game time).
  double NextThink() const { return nextThink_; }
  double LastShotAt() const { return lastShotAt_; }
  /// The enemy is set aside until that game time (0 when not deferred).
  double DeferredUntil(const VeduvezBody* body) const;

  // ---- operations ----
  void Join(int team);
  void Stop();
  void EndRound();
  void Leave();
  void SetManualControl(bool value);
  void StopBattleFire();
  void RecordShot();
  /// The driver who took the seat stops its own attacks (its combatant is told).
  void TellEnteredArmedVehicle(VeduvezBody& person);
  /// Whether a person may take the seat (only enlisted combatants of the same team while the war runs).
  bool CanBoard(const VeduvezBody* person) const;
  /// Whether the weapon may take a battle-trigger shot at the current target now.
  bool CanShootTarget(const VeduvezVehicleWeapon& weapon) const;
  /// Smoke blocks the sight line from the weapon's muzzle (the first weapon's by default) to the point.
  bool Smoke(engine::Vec2 point, const VeduvezVehicleWeapon* weapon = nullptr) const;
  bool SolidObstacle(const engine::Collider* collider) const;
  /// The chassis's world bounds grown by every attached piece of the vehicle.
  static VeduvezBounds Bounds(const VeduvezVehicle& vehicle);

  void FixedUpdate() override;
  void OnDisable() override { EndRound(); }
  void OnDestroy() override;

 private:
  bool AttackTimedOut();
  void Think();
  void PickTarget();
  void DeferTarget();
  bool CanAdvance(int worldDirection);
  void FlyAgainst(engine::Vec2 aim, bool visible);
  void Halt();
  bool SeesTarget(engine::Vec2 origin, engine::Vec2 aim, float distance) const;
  engine::RigidBody* ChassisBody() const;

  engine::Ref<VeduvezVehicle> vehicle_;
  engine::Ref<VeduvezVehicleBattle> war_;
  engine::Ref<VeduvezBody> body_;
  int team_ = -1;
  int round_ = 0;
  uint32_t warId_ = 0;
  bool manualControl_ = false;
  engine::Ref<VeduvezBody> target_;
  double nextThink_ = 0, nextFlip_ = 0, nextMotionReview_ = 0;
  float lastCondition_ = 0;
  double lastShotAt_ = 0;
  engine::Vec2 motionOrigin_;
  bool advancing_ = false;
  /// Deferred enemies by instance id, with the game time they come back.
  std::unordered_map<uint32_t, double> deferred_;
  bool healthBarShown_ = false;
  /// Set when the vehicle was defeated without a damage model to destroy it.
  bool defeated_ = false;
};
