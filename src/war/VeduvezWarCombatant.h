#pragma once
// The battle AI of one person: the war's combatant, the concrete
// VeduvezCombatant every layer below sees. Open this first for the AI.
//
// The referee adds one to every person it registers (Attach) and links it as
// VeduvezBody::Combat. Idle (Team -1) until it first joins a round; from then
// on it drives the person every physics step: picks an enemy, walks and jumps
// along the planner's routes, aims and fires the held gun, swings the melee
// weapon, starts the special attack, flies a suit or glider, gets the person
// back on its feet, and reports the person defeated when it cannot fight on.
//
// Every link across steps is an engine::Ref (or an instance id): a destroyed
// target, weapon or suit reads as missing at the next look.
//
// The pieces, one file each:
//   VeduvezWarCombatant.cpp        record, queries, join, suspend, leave, end of round, defeat
//   VeduvezWarCombatantTick.cpp    the battle tick: who may drive, the think's list of checks
//   VeduvezCombatantTargets.cpp    target choice, aim point, engagement bookkeeping
//   VeduvezCombatantGuns.cpp       ground gun combat, the suit's missiles, facing
//   VeduvezCombatantRoutes.cpp     route requests and following
//   VeduvezCombatantRecovery.cpp   assisted recovery and the entrapment watch
//   VeduvezCombatantSpecial.cpp    special attack use, weapon retrieval
//   VeduvezCombatantMelee.cpp      melee strikes (candidates, blows)
//   VeduvezCombatantAirborne.cpp   suit and glider combat in the air and over the ground
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "body/VeduvezCombatant.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "war/navigation/VeduvezBattleNavigation.h"

class VeduvezBody;
class VeduvezCharacterAttack;
class VeduvezGripPoint;
class VeduvezGun;
class VeduvezObjectWorld;
class VeduvezPart;
class VeduvezThunderArmor;
class VeduvezVonnelPerson;
class VeduvezWarReferee;

/// The war's person battle AI; scaled game time in seconds, world units, degrees.
class VeduvezWarCombatant : public VeduvezCombatant {
 public:
  enum class BattleState { Waiting = 0, Recovering, Retrieving, Approaching, Attacking, Fleeing, Manual, Defeated, Finished };
  /// The referee's planner, looked up at each use (none once the referee is gone).
  using NavigationSource = std::function<VeduvezBattleNavigation*()>;

  static constexpr int MeleeCandidateCapacity = VeduvezBattleMelee::CandidateLimit;

  const char* TypeName() const override { return "VeduvezWarCombatant"; }

  /// Adds the combatant to a person, links it as the body's Combat and initializes it (once).
  static VeduvezWarCombatant* Attach(VeduvezWarReferee& war, VeduvezBody& person, NavigationSource navigation);
  /// Counts every fighter's change of side (joining, leaving, a new fighter on a body): the target
  /// grid trusts the sides it noted only while this stands.
  static uint64_t SideChanges() { return SideCount(); }
  void Initialize(VeduvezWarReferee* war, VeduvezBody* owner, NavigationSource navigation);

  // ---- the side and the queries of the layers below ----
  VeduvezBattleFaction Faction() const override;
  int Team() const override { return team_; }
  bool Defeated() const override { return defeated_; }
  bool Routed() const override { return routed_; }
  bool Enlisted() const override;
  bool CountsForVictory() const override;
  bool Assisted() const override;
  bool ManuallyControlled() const override;
  bool HasVehicleWeapon() const override;
  bool AdvancingWithWeapon() const override;
  float CollisionGraceUntil() const override { return collisionGraceUntil_; }
  float MeasureCondition() const override;
  bool StaggeredByBlowThisStep() const override;

  bool HasBattleSpecial() const;
  bool HasArmorLauncher() const;
  bool UsesSpecialAttack() const;
  bool BattleSpecialActive() const;
  bool FlightControlled() const;
  float ArmorRange() const;
  BattleState State() const { return state_; }
  const std::string& StateReason() const { return stateReason_; }
  float StateSeconds() const;
  int RecoveryCount() const { return recoveryCount_; }
  VeduvezBody* Owner() const;
  VeduvezBody* Target() const { return target_.Get(); }
  /// The planner this combatant asks (its referee's), or none.
  VeduvezBattleNavigation* Planner() const { return Navigation(); }

  // ---- life cycle (the referee, the world and the layers below call these) ----
  void Join(int team) override;
  void EndRound() override;
  void Leave() override;
  void Suspend() override;
  void RefreshCollisionLayers() override;
  void RememberWeapon(VeduvezGripPoint& grip) override;
  void EnterArmedVehicle() override;
  void ProtectNavigationLanding() override;
  void RequestBattleRecovery() override;
  void PrepareMeleeStrike(VeduvezGripPoint& grip) override;
  bool ResolveMeleeStrike(VeduvezGripPoint& grip, const VeduvezBattleMelee::Sweep& sweep) override;

  /// The grip is of a usable battle weapon: a simulated dynamic piece of a working gun or melee weapon.
  static bool WeaponUsable(const VeduvezGripPoint* grip);
  /// min(effective range x 0.85, 6 shotgun / 8 pistol / 12 otherwise).
  static float GunRange(const VeduvezGun& gun);

  // ---- target choice (also used by the melee and airborne combat) ----
  bool Enemy(const VeduvezBody* body) const;
  bool CanEngageTarget(const VeduvezBody* body) const;
  bool SmokeBetween(const VeduvezBody* body) const;
  void PickTarget(bool fleeing);
  void ChangeTarget(VeduvezBody* chosen);
  void DeferTarget();
  void ResetEngagement();
  float TargetHealth() const;
  engine::Vec2 AttackPoint() const;
  bool TargetPartUsable(int index) const;
  void ObserveAttack(VeduvezGun* gun, float dt);
  void RecoverAttack();
  /// The deferral of a body (instance id) ends at this game time; 0 when not deferred.
  float DeferredUntil(const VeduvezBody& body) const;

 protected:
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class VeduvezWarCombatantProbe;  // tests read the record

  /// The owner's person while enlisted, else none; `owner` is the owner either way.
  const VeduvezVonnelPerson* EnlistedPerson(const VeduvezBody*& owner) const;
  bool ManuallyControlled(const VeduvezBody& owner, const VeduvezVonnelPerson& person) const;

  // ---- record helpers ----
  void SetState(BattleState value, const std::string& reason);
  void Defeat(const std::string& reason);
  void HideHealthBar();
  void StopAttacks();
  void PauseAttacks();
  void StopSpecialAttack();
  void StopWalking();
  bool Walk();
  float Now() const;
  engine::Vec2 OwnerPosition() const;
  VeduvezObjectWorld* World() const;
  VeduvezWarReferee* War() const { return war_.Get(); }
  VeduvezBattleNavigation* Navigation() const { return navigation_ ? navigation_() : nullptr; }
  bool Visible(engine::Vec2 from, engine::Vec2 to, VeduvezBody* ignored) const;
  engine::Vec2 FootPoint() const;
  float PrimaryTilt() const;

  // ---- the battle tick ----
  void TickBattle();

  // ---- gun combat and missiles ----
  /// muzzle: the gun's Muzzle as the caller found it this step (unread without a gun).
  void TickGroundGunCombat(VeduvezGun* gun, engine::Vec2 point, float range, float minimum, engine::Vec2 muzzle,
                           float dt);
  void Shoot(VeduvezGun* gun, engine::Vec2 point);
  void Face(float x);
  void DriveArmorAttack();

  // ---- route following ----
  void MoveTo(engine::Vec2 point, VeduvezBody* destination, float range, float minimum, engine::Vec2 offset, bool melee,
              bool flee, float dt, const engine::Vec2* sightOrigin);
  void FollowRoute(float dt);
  /// The route is walked to its end (or there is none): stop, and re-plan from here.
  void EndRoute();
  bool AdoptRoute(const std::vector<VeduvezBattleNavigation::Step>& steps);
  void InvalidateRoute(bool refreshSurfaces);
  void CancelPlanning();
  void CancelStep();
  void ClearRoute();
  bool RouteUsedUp() const { return cursor_ >= static_cast<int>(route_.size()); }

  // ---- recovery and entrapment ----
  bool TickRecovery();
  void WatchEntrapment();
  bool TickEntrapment();
  void ResetEntrapment();

  // ---- special attack and weapon retrieval ----
  void TickSpecialAttack(float dt);
  bool TryRetrieveWeapon(float dt);

  // ---- melee strikes (VeduvezCombatantMelee.cpp) ----
  bool MeleeEnemyInReach(VeduvezGripPoint* melee);
  /// The body already took a blow of the running swing.
  bool MeleeStruck(const VeduvezBody& body) const;
  /// After a blow on a person: a stagger it began is marked on the person's combatant for this step.
  static void NoteBlowStagger(const VeduvezPart& piece, bool wasStaggered);

  // ---- flight (VeduvezCombatantAirborne.cpp) ----
  void TickAirborneCombat(VeduvezGun* gun, float dt);
  void TickGliderGroundCombat(VeduvezGripPoint* melee, float dt);
  engine::Vec2 ClampFlightTarget(engine::Vec2 point) const;
  void SetBattleFlightTarget(engine::Vec2 point);
  void ClearBattleFlightTarget();
  void EnterAirborneThink();
  void AirborneRecoveryAsFailure();
  void TrackAirborneProgress(float distance, float dt);

  static VeduvezGun* GunOf(VeduvezGripPoint* grip);
  static uint64_t& SideCount();

  // ---- identity and side ----
  engine::Ref<VeduvezWarReferee> war_;
  engine::Ref<VeduvezBody> owner_;
  NavigationSource navigation_;
  int team_ = -1;
  bool defeated_ = false;
  bool routed_ = false;
  int joinedRound_ = 0;
  bool stationaryParticipant_ = false;
  float collisionGraceUntil_ = 0;

  // ---- state ----
  BattleState state_ = BattleState::Waiting;
  std::string stateReason_;
  float stateSince_ = 0;
  int recoveryCount_ = 0;

  // ---- target and attack bookkeeping ----
  engine::Ref<VeduvezBody> target_;
  std::unordered_map<uint32_t, float> unreachable_;  ///< body instance id -> game time
  bool retreating_ = false;
  float nextDecision_ = 0;
  bool aimAtHead_ = false;
  float targetHealth_ = 0;
  float noShotTime_ = 0, noDamageTime_ = 0;
  int routeFailures_ = 0, attackFailures_ = 0;
  int observedShots_ = 0;
  engine::Ref<VeduvezGun> observedGun_;
  engine::Ref<VeduvezThunderArmor> observedArmor_;
  int observedSalvos_ = 0, monitoredSalvos_ = 0;
  bool repositioning_ = false;
  engine::Vec2 failedPosition_{};
  bool holdingFiringPosition_ = false, shotBlocked_ = false;
  float lastThinkAt_ = 0, nextThink_ = 0;
  int64_t thinkFrame_ = -1;

  // ---- attacks in progress ----
  engine::Ref<VeduvezGun> drivenGun_;
  engine::Ref<VeduvezCharacterAttack> drivenSpecial_;
  bool healthBarShown_ = false;

  // ---- movement ----
  std::vector<VeduvezBattleNavigation::Step> route_;
  int cursor_ = 0;
  VeduvezBattleNavigation::RequestPtr routeRequest_, stepRequest_;
  engine::Vec2 routeTarget_{};
  engine::Ref<VeduvezBody> routeOwner_;
  float nextRoute_ = 0, nextObstacleCheck_ = 0, movingTime_ = 0;
  float progressDistance_ = std::numeric_limits<float>::infinity();
  bool walkingVerified_ = false;
  engine::Vec2 verifiedUntil_{};
  bool traversingJump_ = false;
  bool suspended_ = false;
  bool airborneCombat_ = false;

  // ---- weapons ----
  std::vector<engine::Ref<VeduvezGripPoint>> issuedWeapons_;
  std::vector<engine::Ref<VeduvezBody>> meleeCandidates_;
  std::array<float, MeleeCandidateCapacity> meleeCandidateDistances_{};
  std::vector<uint32_t> meleeStruck_;  ///< instance ids of the bodies the running swing struck
  int64_t blowStaggerStep_ = -1;       ///< the physics step in which an enemy's blow began the person's stagger
  float pickupAge_ = 0;

  // ---- incapacity and recovery ----
  float incapacityTime_ = 0, poseBlockedTime_ = 0, mobilityLossTime_ = 0;
  float nextRecovery_ = 0;
  bool recoveryWanted_ = false;
  VeduvezBattleNavigation::RequestPtr recoveryRequest_;
  bool monitoringEntrapment_ = false;
  engine::Vec2 trappedOrigin_{};
  float trappedSince_ = 0, nextTrappedRecovery_ = 0;
  int trappedRecoveryAttempts_ = 0;
};
