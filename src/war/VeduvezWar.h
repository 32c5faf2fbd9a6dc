#pragma once
// The war mode. Open this first.
//
// VeduvezWar is the battle referee of one sandbox world: it enlists every
// person and armed vehicle on a side when a round begins (blue left of the
// divider, red on and right of it), reviews the round every 0.5 s and ends it
// with a victory, a draw or a stalemate, then drives the post-battle cleanup
// and separation. It owns the path planner of the war AI, the three physics
// layers of the sides and the canvas of the battle health bars. Friend or foe
// for every damage path of the world is decided here (VeduvezWarRules).
//
// The pieces, one file each:
//   VeduvezWar.cpp              the round: register, begin, review, finish, clear
//   VeduvezWarLayers.cpp        the side layers and their upkeep every physics step
//   VeduvezWarRules.cpp         factions and friend-or-foe
//   VeduvezWarBeacon.cpp        the beacon whose rocket starts a round
//   VeduvezBattleCleanup.cpp    removing the fallen after a round
//   VeduvezBattleSeparation.cpp pushing the survivors apart before the layers go back
//   VeduvezBattleHealthBar.cpp  the bar over each fighter
//   VeduvezWarMode.cpp          the install into a world
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBattleFaction.h"
#include "common/VeduvezIdTable.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine
class VeduvezBattleCleanup;
class VeduvezBattleHealthBar;
class VeduvezBattleNavigation;
class VeduvezBattleSeparation;
class VeduvezCombatant;
class VeduvezObjectWorld;
class VeduvezWeaponService;

/// The battle referee of one world; world units, scaled game time in seconds.
class VeduvezWar : public VeduvezWarReferee {
 public:
  enum class Outcome : int { None = 0, BlueVictory = 1, RedVictory = 2, Draw = 3, Stalemate = 4 };
  /// Seconds between two reviews of a running round.
  static constexpr float ReviewInterval = 0.5f;

  VeduvezWar();
  ~VeduvezWar() override;
  const char* TypeName() const override { return "VeduvezWar"; }

  /// Stores the world and makes the planner.
  void Initialize(VeduvezObjectWorld* world);
  VeduvezObjectWorld* World() const { return world_.Get(); }
  VeduvezBattleNavigation* Navigation() const { return navigation_.get(); }

  // ---- the round (VeduvezWarReferee) ----
  bool Active() const override { return active_; }
  int Round() const override { return round_; }
  std::string Status() const override { return status_; }
  Outcome Result() const { return result_; }
  int BlueRemaining() const { return blueRemaining_; }
  int RedRemaining() const { return redRemaining_; }
  float Divider() const { return divider_; }
  void Begin(float divider, VeduvezBody* beacon, bool requireCombatPower) override;
  void Clear() override;
  void ReleaseResources() override;
  void Register(VeduvezBody& body) override;
  void RecordProgress() override;
  void RecordApproach(const VeduvezBody& actor, const VeduvezBody& enemy, float distance) override;
  int TeamAt(const VeduvezBody& body) const override;
  bool HasCombatPower(const VeduvezBody* body) const override { return UnitHasCombatPower(body); }
  void OnPostBattleDeath(VeduvezBody& person) override;
  /// Whether a unit can still fight: an armed, driven, intact vehicle; its driver; a living person
  /// with a suit launcher, a battle-capable special attack or a battle weapon in hand.
  static bool UnitHasCombatPower(const VeduvezBody* body);
  /// Teams chosen in advance for the bodies (by instance id) and the beacon they belong to.
  void SetPreparedTeams(const std::map<uint32_t, int>* teams, VeduvezBody* beacon) override;
  bool BeaconsReady() const override;
  bool FireBeacon(VeduvezBody& beacon) override;
  bool BeaconBusy(const VeduvezBody& beacon) const override;
  bool AwaitingCleanup() const { return awaitingCleanup_; }
  /// Last review's time of progress (the stalemate clock).
  double LastProgress() const { return lastProgress_; }

  // ---- friend or foe (VeduvezWarRules) ----
  /// Of this war, a round that is current, a side, and the round running or decided.
  bool Valid(const VeduvezBattleFaction& faction) const;
  bool Fighting(const VeduvezBattleFaction& faction) const override;
  bool Friendly(const VeduvezBattleFaction& faction, const VeduvezBody* body) const override;
  bool IgnoreContact(const VeduvezBody* source, const VeduvezBody* receiver) const override;
  bool IgnoresEliminated(const VeduvezBattleFaction& faction, const VeduvezBody* receiver) const override;
  bool ManagesMelee(const VeduvezBody* weapon) const override;
  bool FactionOf(const VeduvezBody* body, VeduvezBattleFaction& faction) const override;
  uint32_t SpecialAttackMask(const VeduvezBattleFaction& faction) const override;

  // ---- targets of the vehicles' combat AI: the battle targets' answers (VeduvezWarRules) ----
  /// An enemy of a side of this war's running round.
  bool Enemy(const VeduvezBody* body, const VeduvezBattleFaction& source) const override;
  engine::Vec2 AimPoint(const VeduvezBody& body, engine::Vec2 origin) const override;
  float Condition(const VeduvezBody* body) const override;
  bool Represents(const VeduvezBody* body, const VeduvezBody* target) const override;

  // ---- the war layers ----
  void AcquireCollisionLayers();
  void ReleaseCollisionLayers();
  void RefreshCollisionLayers(VeduvezBody& body) override;
  bool OwnsCollisionLayers() const { return ownsCollisionLayers_; }
  /// Referees holding the layers, over every world.
  static int CollisionLayerUsers();

  // ---- health bars ----
  /// The parent of the bars (made on first use).
  engine::RectTransform* HealthBarRoot();
  void ShowHealthBar(VeduvezBody& vehicle, int team) override;
  void HideHealthBar(VeduvezBody& vehicle) override;
  void ReleaseHealthBar(VeduvezBody& vehicle) override;

  VeduvezBattleCleanup& Cleanup() { return *cleanup_; }
  VeduvezBattleSeparation& Separation() { return *separation_; }

  // ---- callbacks ----
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override { Clear(); }
  void OnDestroy() override { ReleaseResources(); }

 private:
  void ReviewBattle();
  void Finish(Outcome outcome);
  void CancelRounds();
  /// The combatant the war gives every person (VeduvezWarCombatant), linked as its Combat.
  VeduvezCombatant* AddCombatant(VeduvezBody& person);
  /// The world's weapon service, as its object's GetComponent finds it; kept between calls, since
  /// friend-or-foe asks for it on every contact.
  const VeduvezWeaponService* WeaponService() const;

  engine::Ref<VeduvezObjectWorld> world_;
  mutable engine::Ref<VeduvezWeaponService> weaponService_;
  std::unique_ptr<VeduvezBattleNavigation> navigation_;
  std::unique_ptr<VeduvezBattleCleanup> cleanup_;
  std::unique_ptr<VeduvezBattleSeparation> separation_;
  engine::Ref<engine::SceneObject> healthCanvas_;
  /// Bars of the armed vehicles by the vehicle's instance id.
  std::unordered_map<uint32_t, engine::Ref<VeduvezBattleHealthBar>> vehicleBars_;

  bool active_ = false;
  int round_ = 0;
  Outcome result_ = Outcome::None;
  int blueRemaining_ = 0, redRemaining_ = 0;
  std::string status_;
  float divider_ = 0;
  bool ownsCollisionLayers_ = false;
  double nextReview_ = 0, startedAt_ = 0, lastProgress_ = 0, nextRecovery_ = 0;
  /// Last measured condition of each counted fighter, by the combatant's instance id.
  std::unordered_map<uint32_t, float> conditions_;
  VeduvezIdTable<float, uint64_t> approaches_;  ///< closest distance by fighter and enemy ids
  std::map<uint32_t, int> preparedTeams_;
  engine::Ref<VeduvezBody> preparedBeacon_;
  bool awaitingCleanup_ = false;
  bool combatPowerDraw_ = false;
};
