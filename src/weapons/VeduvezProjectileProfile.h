#pragma once
// What one shot does: kind, damage, penetration, flight, rate, spread, recoil,
// range, blast, heat and the gun's durability. Every user owns its own copy.
#include <cstdint>

#include "effects/VeduvezRoundKind.h"

/// Round profile; damage in injury units, speeds in world units per second, angles in degrees.
class VeduvezProjectileProfile {
 public:
  static constexpr float HeadMultiplier = 1.0f;
  static constexpr float TorsoMultiplier = 0.45f;
  static constexpr float LimbMultiplier = 0.18f;
  /// Share of a round's damage that a struck gun loses from its durability.
  static constexpr float GunDamageShare = 0.5f;

  VeduvezRoundKind Kind = VeduvezRoundKind::Bullet;
  float GravityScale = 0;
  float BlastRadius = 0;  ///< above 0 the round explodes on contact or at the end of its flight
  float BlastImpulse = 0;
  int32_t ProjectilesPerShot = 1;
  float RoundDamage = 46;
  float PenetrationBudget = 1.6f;
  float MuzzleSpeed = 22;
  float RoundsPerSecond = 12.5f;
  float Spread = 2.2f;  ///< half-angle, degrees
  float HitImpulse = 0.42f;
  float Recoil = 0.09f;
  float Range = 72;
  float MaxLifetime = 2.5f;
  float HeatPerShot = 6;
  float CoolRate = 26;
  float OverheatAt = 3000;
  float UnlockAt = 1650;
  float Durability = 120;

  static VeduvezProjectileProfile CreatePistolProfile();
  static VeduvezProjectileProfile CreateRifleProfile();
  static VeduvezProjectileProfile CreateShotgunProfile();
  /// Damage factor of a person piece: head 1, chest and pelvis 0.45, anything else 0.18.
  static float BodyMultiplier(int pieceIndex);
};
