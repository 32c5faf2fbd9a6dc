#pragma once
// The war referee as everything below the war mode sees it: one component per
// sandbox world, reached through the world's War() link and behind the
// world's battle rules. The war mode's referee (VeduvezWar) derives from it and
// answers; a world without a war has no referee, and every question then gets
// the answer of peace. The answers given here are the same neutral ones, so a
// referee that leaves a question alone changes nothing.
#include <cstdint>
#include <map>
#include <string>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class VeduvezBody;

/// The battle referee of one world; world units, degrees, scaled game time.
class VeduvezWarReferee : public engine::Component {
 public:
  /// Physics layers of the sides while a war holds them.
  static constexpr int RemainsCollisionLayer = 27, BlueCollisionLayer = 28, RedCollisionLayer = 29;
  /// Every layer but the three war layers: what terrain queries use.
  static constexpr uint32_t EnvironmentMask = 0xC7FFFFFFu;

  int UpdateOrder() const override { return engine::update_order::WarReferee; }

  /// Blue (0) left of the divider, red (1) on and right of it, by the primary piece; -1 without one.
  static int SideOfDivider(const VeduvezBody& body, float divider);

  // ---- the round ----
  /// A round is running.
  virtual bool Active() const { return false; }
  /// The current or last round; 0 before the first.
  virtual int Round() const { return 0; }
  /// The battle line of the HUD; empty while idle.
  virtual std::string Status() const { return {}; }
  /// Starts a round with the line between the sides at x = divider (beacon: none for a custom battlefield).
  virtual void Begin(float divider, VeduvezBody* beacon, bool requireCombatPower) {}
  /// Ends everything without a result (the world calls it when it is cleared).
  virtual void Clear() {}
  /// Clear, then release what the referee made (the world calls it when it releases its services).
  virtual void ReleaseResources() {}
  /// A spawned body joins the referee's records (a person gets its combatant).
  virtual void Register(VeduvezBody& body) {}
  /// The battle moved on (a defeat, damage to a vehicle, a melee hit): restarts the stalemate clock.
  virtual void RecordProgress() {}
  /// An actor closed in on an enemy to `distance`.
  virtual void RecordApproach(const VeduvezBody& actor, const VeduvezBody& enemy, float distance) {}
  /// The side (0 blue, 1 red) a body would take now; below 0 for none.
  virtual int TeamAt(const VeduvezBody& body) const { return SideOfDivider(body, 0); }
  /// The unit can still fight (armed, alive, not a total loss).
  virtual bool HasCombatPower(const VeduvezBody* body) const { return false; }
  /// A person died (called by its vitals): after a round it is queued for removal.
  virtual void OnPostBattleDeath(VeduvezBody& person) {}
  /// Moves a fighter's pieces and held items to its side's layer, the remains layer, or back.
  virtual void RefreshCollisionLayers(VeduvezBody& body) {}

  // ---- war beacons ----
  /// A placed war beacon would get its behaviour and could fire (the firework show is there).
  virtual bool BeaconsReady() const { return false; }
  /// Fires a placed war beacon; false when it cannot fire now.
  virtual bool FireBeacon(VeduvezBody& beacon) { return false; }
  /// The beacon's firework show is running.
  virtual bool BeaconBusy(const VeduvezBody& beacon) const { return false; }
  /// Teams chosen in advance (body instance id to team) for the round `beacon` starts; none drops them.
  virtual void SetPreparedTeams(const std::map<uint32_t, int>* teams, VeduvezBody* beacon) {}

  // ---- friend or foe (VeduvezBattleRules asks these) ----
  /// The faction's war is this referee's and its round is running.
  virtual bool Fighting(const VeduvezBattleFaction& faction) const { return false; }
  /// The body acts for the same side as the faction.
  virtual bool Friendly(const VeduvezBattleFaction& faction, const VeduvezBody* body) const { return false; }
  /// Collision damage between the two bodies is skipped.
  virtual bool IgnoreContact(const VeduvezBody* source, const VeduvezBody* receiver) const { return false; }
  /// In a running round the faction passes over a receiver already out of it (dead or defeated).
  virtual bool IgnoresEliminated(const VeduvezBattleFaction& faction, const VeduvezBody* receiver) const {
    return false;
  }
  /// The battle AI steers and resolves this held melee weapon itself.
  virtual bool ManagesMelee(const VeduvezBody* weapon) const { return false; }
  /// The side the body acts for, when the referee decides it (true); false leaves it to the caller's
  /// own reading (the body's battle origin, or its holder's).
  virtual bool FactionOf(const VeduvezBody* body, VeduvezBattleFaction& faction) const { return false; }
  /// Layer mask of a special attack's contact queries: every layer but its own side's while it fights.
  virtual uint32_t SpecialAttackMask(const VeduvezBattleFaction& faction) const { return 0xFFFFFFFFu; }

  // ---- targets (the vehicles' combat AI asks these; the war answers with its battle targets) ----
  /// The body is a target for a fighter of side `source`.
  virtual bool Enemy(const VeduvezBody* body, const VeduvezBattleFaction& source) const { return false; }
  /// Where a gun at `origin` aims at the body; the neutral answer is the body's primary piece.
  virtual engine::Vec2 AimPoint(const VeduvezBody& body, engine::Vec2 origin) const { return PrimaryPoint(body); }
  /// The body's condition: a sum whose drop counts as battle progress.
  virtual float Condition(const VeduvezBody* body) const { return 0; }
  /// A hit on `body` counts as a hit on `target`.
  virtual bool Represents(const VeduvezBody* body, const VeduvezBody* target) const { return body && body == target; }
  /// The position of the body's primary piece (its object's without one).
  static engine::Vec2 PrimaryPoint(const VeduvezBody& body);

  // ---- health bars of armed vehicles and of fighters ----
  /// Shows the body's bar (made on first use) in its side's colour.
  virtual void ShowHealthBar(VeduvezBody& body, int team) {}
  virtual void HideHealthBar(VeduvezBody& body) {}
  virtual void ReleaseHealthBar(VeduvezBody& body) {}
};
