#pragma once
// What the hands, the gear, the plates and the powered suit ask of the layers
// above them (weapons, props, vehicles, effects and the object world); the
// special attack, the combatant and the war referee answer through their own
// interfaces (VeduvezCharacterAttack, VeduvezCombatant, VeduvezWarReferee).
// The scene-owned object world keeps one instance and hands it to every holding, grip point, gear and suit it creates; the layers
// above fill the entries they answer. An empty entry is the neutral answer:
// no gun, no effect shown.
#include <functional>
#include <memory>
#include <string>

#include "common/VeduvezBattleFaction.h"
#include "common/VeduvezObjectCategory.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "common/VeduvezBattleMelee.h"

class VeduvezBody;
class VeduvezBattleRules;
class VeduvezBodyServices;
class VeduvezWarReferee;
class VeduvezObjectDefinition;
class VeduvezGripPoint;
class VeduvezPart;

/// Hook slots of the person layer; points in world units, angles in degrees.
struct VeduvezPersonHooks {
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

  /// The blade of a held melee weapon, knife or energy sword as a capsule (weapons).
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
  
 private:
  static inline int manualGuns_ = 0;
};
  std::function<MissileProfile()> SuitMissileProfile;
  /// Launches a salvo backward from `origin` toward `target`; false when the pool refuses.
  std::function<bool(engine::Vec2 origin, float backAngle, engine::Vec2 target, VeduvezBody& wearer,
                     const VeduvezBattleFaction& faction, bool byAi)>
      SpawnMissileSalvo;

  // ---- object world ----
  /// The world the hooks belong to (its battle rules and war referee), or none.
  engine::Ref<VeduvezBodyServices> World;
  /// The world's war referee, or none.
  VeduvezWarReferee* War() const;
  /// The world's battle rules (peace without a world).
  const VeduvezBattleRules& Rules() const;
  /// The catalog row of a definition index, or none.
  std::function<const VeduvezObjectDefinition*(int index)> Row;
  /// Removes a body from the world (releases all its components).
  std::function<void(VeduvezBody& body)> Remove;

  /// The row's id, or empty.
  const std::string& IdOf(const VeduvezBody& body) const;
  /// The row's category, or none (0).
  VeduvezObjectCategory CategoryOf(const VeduvezBody& body) const;

  // ---- the asks: each slot's one caller, with the neutral answer when the slot is empty ----
  void StopGun(VeduvezBody& item) const;
  void FlipGun(VeduvezBody& item) const;
  /// Turns the gun to face the hand's side (no gun layer: nothing to turn).
  void FaceGun(VeduvezBody& item, bool right) const;
  bool IsPistol(const VeduvezBody& item) const;
  /// False (no aim) without a gun layer.
  bool AimOf(const VeduvezBody& item, float& rotation) const;
  float RotationInputOf(const VeduvezBody& item) const;
  bool UnderManualControl(const VeduvezBody& item) const;
  /// Guns under the player's control, in every world: the gun layer counts each as it turns manual
  /// control on and off, or goes with it on. While none is, no held item needs asking.
  static int GunsUnderManualControl() { return manualGuns_; }
  static void CountManualGun(bool on) { manualGuns_ += on ? 1 : -1; }
  /// True without a gun layer: nothing rules the gun out.
  bool UsableInBattle(const VeduvezBody& item) const;
  bool IsOverheated(const VeduvezBody& item) const;
  void WithdrawKnife(VeduvezBody& item) const;
  void ResetZephrion(VeduvezBody& item) const;
  void ResetMelee(VeduvezBody& item) const;
  /// 1 without a melee layer.
  float SwingDurationOf(const VeduvezBody& item) const;
  bool IsRepeatingSaw(const VeduvezBody& item) const;
  bool IsBroken(const VeduvezBody& item) const;
  /// No blade without a weapon layer.
  VeduvezBattleMelee::Blade BladeOf(VeduvezGripPoint& grip) const;
  void AddPassengerMass(VeduvezBody& person, float change, VeduvezPart& part) const;
  bool GliderFlies(const VeduvezBody& person) const;
  void LeaveGlider(VeduvezBody& person) const;
  void PlateBreak(engine::Vec2 point) const;
  void MetalImpact(engine::Vec2 point, engine::Vec2 direction) const;
  void ArmorMissileLaunch(engine::Vec2 origin, float angle) const;
  /// The built-in profile without a weapon layer.
  MissileProfile SuitMissiles() const;
  /// False without a weapon layer: nothing was launched.
  bool LaunchMissileSalvo(engine::Vec2 origin, float backAngle, engine::Vec2 target, VeduvezBody& wearer,
                          const VeduvezBattleFaction& faction, bool byAi) const;
  const VeduvezObjectDefinition* RowOf(int index) const;
  void RemoveBody(VeduvezBody& body) const;

 private:
  static inline int manualGuns_ = 0;
};

using VeduvezPersonHooksPtr = std::shared_ptr<const VeduvezPersonHooks>;
