#pragma once
// The battle AI of one person as the layers below the war mode ask it: the
// vitals (driven by the AI, collision grace), the hands and the powered suit
// (enlisted, assisted, weapons remembered, melee strikes), the guns, the foot
// glider and the vehicles. The war mode adds its combatant to every person
// and links it as VeduvezBody::Combat; a person without one is outside every
// battle, and the answers given here are that same neutral state.
#include "common/VeduvezBattleFaction.h"
#include "common/VeduvezBattleMelee.h"
#include "engine/core/Component.h"

class VeduvezGripPoint;

/// A person's battle AI; scaled game time in seconds.
class VeduvezCombatant : public engine::Component {
 public:
  int UpdateOrder() const override { return engine::update_order::CombatantAI; }

  // ---- the side ----
  /// (war, joined round, team); no side while idle.
  virtual VeduvezBattleFaction Faction() const { return {}; }
  /// 0 blue, 1 red, -1 none.
  virtual int Team() const { return -1; }
  virtual bool Defeated() const { return false; }
  virtual bool Routed() const { return false; }

  // ---- what the other layers read ----
  /// On a side in the war's current round, alive and active.
  virtual bool Enlisted() const { return false; }
  /// Enlisted, not defeated, and not routed unless it drives an armed vehicle of its side.
  virtual bool CountsForVictory() const { return false; }
  /// Driven by the battle AI now (enlisted, undefeated, not seated, not under the player's hand).
  virtual bool Assisted() const { return false; }
  /// The player (or the player's own special attack, gun or suit) controls the person.
  virtual bool ManuallyControlled() const { return false; }
  /// Drives an armed vehicle whose AI fights for the same side.
  virtual bool HasVehicleWeapon() const { return false; }
  /// Assisted and advancing on its target with a battle weapon (read by the walk).
  virtual bool AdvancingWithWeapon() const { return false; }
  /// Until this game time the person's vitals ignore physics contact damage.
  virtual float CollisionGraceUntil() const { return 0; }
  /// A sum over the person's linked pieces, core and plates whose drop means damage was done.
  virtual float MeasureCondition() const { return 0; }
  /// The person's stagger began with an enemy's battle blow in the physics step now running: the hands
  /// still finish this step's own blow, so blows of one step are traded whatever order people update in.
  virtual bool StaggeredByBlowThisStep() const { return false; }

  // ---- what the other layers call ----
  /// The referee puts the person on a side (0 blue, 1 red) for its current round.
  virtual void Join(int team) {}
  /// The round was decided: stop, keeping the side until the next Join or Leave.
  virtual void EndRound() {}
  /// Asked to get back on its feet at a free spot nearby (the referee, when the battle stalls).
  virtual void RequestBattleRecovery() {}
  /// The player or another behaviour takes the person over: stop, keeping the side.
  virtual void Suspend() {}
  /// Leaves its side (the world calls it when the body is removed).
  virtual void Leave() {}
  /// Moves the person's pieces and held items to its side's layer, the remains layer, or back.
  virtual void RefreshCollisionLayers() {}
  /// An item was attached to or let go of one of the person's hands (or handed out to it).
  virtual void RememberWeapon(VeduvezGripPoint& grip) {}
  /// The person took the driver's seat of an armed vehicle.
  virtual void EnterArmedVehicle() {}
  /// A navigation jump of the person landed.
  virtual void ProtectNavigationLanding() {}
  /// A battle swing of the held weapon begins: the strike's candidates are gathered.
  virtual void PrepareMeleeStrike(VeduvezGripPoint& grip) {}
  /// The blade swept over one step in the swing's active window; true when it struck.
  virtual bool ResolveMeleeStrike(VeduvezGripPoint& grip, const VeduvezBattleMelee::Sweep& sweep) { return false; }
};
