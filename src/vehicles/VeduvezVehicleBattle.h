#pragma once
// The vehicles' side of a battle, on the world object: which war and round is
// running, and what the vehicle combat AI asks of the world's war referee and
// the people's combatants: its targets (enemy, aim point, condition, who
// represents whom; the war answers them with its battle targets, and without a
// referee nothing is an enemy), progress and approach records, health bars, the
// team of a vehicle placed mid-battle. The referee starts a round with Begin,
// ends it with Finish and clears the war with Clear.
//
// A person without a combatant fights for its BattleOrigin while the world's
// battle rules say that side is fighting, and without a referee a vehicle placed
// during a battle takes the side of the divider at x = 0 (blue left, red right).
#include <cstdint>
#include <functional>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezVehicleCombat;
class VeduvezWarReferee;

/// A battle of the vehicles' combat AI; world units.
class VeduvezVehicleBattle : public engine::Component {
 public:
  /// Layer mask of every physics layer but the war's 27 (remains), 28 (blue) and 29 (red).
  static constexpr uint32_t EnvironmentMask = 0xC7FFFFFFu;

  const char* TypeName() const override { return "VeduvezVehicleBattle"; }
  void Initialize(VeduvezObjectWorld* world);
  VeduvezObjectWorld* World() const { return world_.Get(); }

  // ---- the round (driven by the war referee) ----
  /// Starts round `round` of war `war` (an instance id): every armed vehicle of the world joins the
  /// team `teamOf` gives it (a team below 0 leaves it out); before the people join theirs.
  void Begin(uint32_t war, int round, const std::function<int(VeduvezBody& vehicle)>& teamOf);
  /// The round is over: every armed vehicle stops and hides its bar.
  void Finish();
  /// The war is cleared: every armed vehicle leaves its side.
  void Clear();
  uint32_t War() const { return war_; }
  int Round() const { return round_; }
  /// A round runs: a war was begun and the world's battle rules call it fighting.
  bool Active() const;
  /// The faction is of the running round and the rules call it fighting.
  bool Fighting(const VeduvezBattleFaction& faction) const;
  /// An armed vehicle made while a round runs joins its side at once.
  void JoinIfRunning(VeduvezVehicleCombat& combat);

  // ---- friend or foe ----
  /// The side an object fights for: an armed vehicle's AI side, a person's combatant side, else BattleOrigin.
  VeduvezBattleFaction FactionOf(const VeduvezBody* body) const;
  /// The person fights in the running round: its team and whether it counts for victory.
  bool Combatant(const VeduvezBody& person, int& team, bool& countsForVictory) const;
  // The targets, as the referee answers them (without one: no enemy, the primary piece, 0, the body itself).
  /// The body is a target for a vehicle of side `faction`.
  bool Enemy(const VeduvezBody* body, const VeduvezBattleFaction& faction) const;
  /// Where a gun at `origin` aims at the target.
  engine::Vec2 AimPoint(const VeduvezBody& target, engine::Vec2 origin) const;
  /// The body's condition, whose drop counts as progress.
  float Condition(const VeduvezBody& body) const;
  /// A hit on `body` counts as a hit on `target`.
  bool Represents(const VeduvezBody* body, const VeduvezBody* target) const;

  void RecordProgress() const;
  void RecordApproach(const VeduvezBody& actor, const VeduvezBody& enemy, float distance) const;
  /// The vehicle's battle health bar in its side's colour; false without a referee to show it.
  bool ShowHealthBar(VeduvezBody& vehicle, int team) const;
  void HideHealthBar(VeduvezBody& vehicle) const;
  void ReleaseHealthBar(VeduvezBody& vehicle) const;
  /// The combatant of a person that took the seat of an armed vehicle stops its own attacks.
  static void EnterArmedVehicle(VeduvezBody& person);
  /// The world's war referee, or none.
  VeduvezWarReferee* Referee() const;

  /// The battle of the world (made by the vehicles' install), or null.
  static VeduvezVehicleBattle* Of(const VeduvezObjectWorld* world);

 private:
  engine::Ref<VeduvezObjectWorld> world_;
  uint32_t war_ = 0;
  int round_ = 0;
};
