#pragma once
// What the hands, the gear, the plates and the powered suit ask of the layers
// above them (special attacks, weapons, props, vehicles, effects, the war mode
// and the object world). The scene-owned object world keeps one instance and
// hands it to every holding, grip point, gear and suit it creates; the layers
// above fill the entries they answer. An empty entry is the neutral answer:
// nothing busy, no gun, no combatant, no effect shown.
#include <functional>
#include <memory>
#include <string>

#include "common/VeduvezBattleFaction.h"
#include "common/VeduvezObjectCategory.h"
#include "engine/core/Math.h"
#include "person/VeduvezBattleMelee.h"

class VeduvezBody;
class VeduvezObjectDefinition;
class VeduvezGripPoint;
class VeduvezPart;

/// Hook slots of the person layer; points in world units, angles in degrees.
struct VeduvezPersonHooks {
  // ---- special attacks (on the person's entity) ----
  std::function<bool(const VeduvezBody& person)> AttackBusy;
  std::function<bool(const VeduvezBody& person, int index)> AttackControlsArm;
  std::function<bool(const VeduvezBody& person)> AttackControlsPose;
  std::function<bool(const VeduvezBody& person)> AttackCanStart;
  /// Starts the attack on the target; false when the attack refuses it.
  std::function<bool(VeduvezBody& person, VeduvezBody& target)> AttackTryAttack;
  std::function<std::string(const VeduvezBody& person)> AttackControlStatus;
  std::function<std::string(const VeduvezBody& person)> AttackAvailabilityMessage;
  std::function<std::string(const VeduvezBody& person)> AttackTargetFailureMessage;

  // ---- weapons (on the held item's entity) ----
  std::function<void(VeduvezBody& item)> GunStop;
  std::function<void(VeduvezBody& item)> GunFlip;
  std::function<bool(const VeduvezBody& item)> GunFacingRight;
  std::function<bool(const VeduvezBody& item)> GunIsPistol;
  /// True while the gun aims; `rotation` is then its aim rotation (degrees).
  std::function<bool(const VeduvezBody& item, float& rotation)> GunAim;
  /// The player's rotation input, -1..1.
  std::function<float(const VeduvezBody& item)> GunRotationInput;
  std::function<bool(const VeduvezBody& item)> GunManualControl;
  /// Not a utility gun and not broken.
  std::function<bool(const VeduvezBody& item)> GunBattleUsable;
  std::function<bool(const VeduvezBody& item)> GunOverheated;
  std::function<void(VeduvezBody& item)> KnifeWithdrawAll;
  std::function<void(VeduvezBody& item)> ZephrionResetMotion;
  std::function<void(VeduvezBody& item)> MeleeResetMotion;
  /// The melee profile's swing duration factor (1 without a melee weapon).
  std::function<float(const VeduvezBody& item)> MeleeSwingDuration;
  std::function<bool(const VeduvezBody& item)> MeleeRepeatingSaw;

  // ---- props ----
  /// The item's durability is used up.
  std::function<bool(const VeduvezBody& item)> ItemBroken;

  // ---- war mode (on the person's entity) ----
  std::function<bool(const VeduvezBody& person)> CombatAssisted;
  std::function<bool(const VeduvezBody& person)> CombatEnlisted;
  std::function<bool(const VeduvezBody& person)> CombatCountsForVictory;
  std::function<bool(const VeduvezBody& person)> CombatDefeated;
  std::function<void(VeduvezBody& person)> CombatSuspend;
  std::function<void(VeduvezBody& person)> RefreshCollisionLayers;
  std::function<void(VeduvezBody& person, VeduvezGripPoint& grip)> RememberWeapon;
  std::function<void(VeduvezBody& person, VeduvezGripPoint& grip)> PrepareMeleeStrike;
  std::function<bool(VeduvezBody& person, VeduvezGripPoint& grip, const VeduvezBattleMelee::Sweep& sweep)>
      ResolveMeleeStrike;
  /// The side a body acts for (held items their holder's, worn gear its bearer's).
  std::function<VeduvezBattleFaction(const VeduvezBody& body)> FactionOf;
  /// The body acts for the faction's side.
  std::function<bool(const VeduvezBattleFaction& faction, const VeduvezBody& body)> Friendly;
  std::function<VeduvezBattleMelee::Motion(int stage)> MeleeChoose;
  std::function<VeduvezBattleMelee::Pose(const VeduvezBattleMelee::Motion& motion, float phase,
                                         const VeduvezBattleMelee::Pose& start, float reach, float aim)>
      MeleeSample;
  std::function<VeduvezBattleMelee::Blade(VeduvezGripPoint& grip)> ReadBlade;

  // ---- vehicles and the foot glider ----
  /// Adds a mass change of one of a seated driver's pieces to the vehicle.
  std::function<void(VeduvezBody& person, float change, VeduvezPart& part)> AdjustPassengerMass;
  /// The person's foot glider moves it.
  std::function<bool(const VeduvezBody& person)> GliderControllingFlight;
  /// The person is grabbed off its foot glider.
  std::function<void(VeduvezBody& person)> DismountGlider;

  // ---- effects ----
  std::function<void(engine::Vec2 point)> ShowPlateBreak;
  std::function<void(engine::Vec2 point, engine::Vec2 direction)> ShowMetalImpact;
  std::function<void(engine::Vec2 origin, float angle)> ShowArmorMissileLaunch;

  // ---- the suit's launcher (the "rocket_launcher" round profile) ----
  struct MissileProfile {
    float Range = 60, RoundsPerSecond = 1.5f, HeatPerShot = 0.25f, OverheatAt = 1, UnlockAt = 0.45f, CoolRate = 0.35f;
  };
  std::function<MissileProfile()> SuitMissileProfile;
  /// Launches a salvo backward from `origin` toward `target`; false when the pool refuses.
  std::function<bool(engine::Vec2 origin, float backAngle, engine::Vec2 target, VeduvezBody& wearer,
                     const VeduvezBattleFaction& faction, bool byAi)>
      SpawnMissileSalvo;

  // ---- object world ----
  /// The catalog row of a definition index, or none.
  std::function<const VeduvezObjectDefinition*(int index)> Row;
  /// Removes a body from the world (releases all its components).
  std::function<void(VeduvezBody& body)> Remove;

  /// The row's id, or empty.
  const std::string& IdOf(const VeduvezBody& body) const;
  /// The row's category, or none (0).
  VeduvezObjectCategory CategoryOf(const VeduvezBody& body) const;
};

using VeduvezPersonHooksPtr = std::shared_ptr<const VeduvezPersonHooks>;

/// The neutral answer when a hook slot is empty.
template <class F, class R, class... A>
R VeduvezAsk(const F& f, R fallback, A&&... args) {
  return f ? static_cast<R>(f(std::forward<A>(args)...)) : fallback;
}
