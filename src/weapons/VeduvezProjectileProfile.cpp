/*
 * Fills in the round values of three guns and weights damage by the body piece hit; fields a
 * function leaves alone keep the class defaults, so the rifle still fires one projectile per shot.
 */
#include "weapons/VeduvezProjectileProfile.h"

VeduvezProjectileProfile VeduvezProjectileProfile::CreatePistolProfile() {
  VeduvezProjectileProfile p;
  p.ProjectilesPerShot = 1;
  p.MaxLifetime = 1.8f;
  p.RoundDamage = 38;
  p.PenetrationBudget = 1.05f;
  p.MuzzleSpeed = 26;
  p.RoundsPerSecond = 4;
  p.Spread = 1.8f;
  p.HitImpulse = 0.3f;
  p.Recoil = 0.075f;
  p.Range = 42;
  p.Durability = 100;
  return p;
}

VeduvezProjectileProfile VeduvezProjectileProfile::CreateRifleProfile() {
  VeduvezProjectileProfile p;
  p.MaxLifetime = 2.6f;
  p.RoundDamage = 58;
  p.PenetrationBudget = 2.3f;
  p.MuzzleSpeed = 36;
  p.RoundsPerSecond = 8.5f;
  p.Spread = 1.35f;
  p.HitImpulse = 0.56f;
  p.Recoil = 0.145f;
  p.Range = 84;
  p.Durability = 156;
  return p;
}

VeduvezProjectileProfile VeduvezProjectileProfile::CreateShotgunProfile() {
  VeduvezProjectileProfile p;
  // Eight pellets of 22 carry 176 damage together if all of them hit.
  p.ProjectilesPerShot = 8;
  p.MaxLifetime = 1;
  p.RoundDamage = 22;
  p.PenetrationBudget = 0.65f;
  p.MuzzleSpeed = 32;
  p.RoundsPerSecond = 1.25f;
  p.Spread = 7.5f;
  p.HitImpulse = 0.18f;
  p.Recoil = 0.32f;
  p.Range = 26;
  p.Durability = 170;
  return p;
}

// Any index outside 0 to 2, negative ones included, counts as a limb; a 38 damage round scales to
// 17.1 on piece 1.
float VeduvezProjectileProfile::BodyMultiplier(int pieceIndex) {
  if (pieceIndex == 0) return HeadMultiplier;
  if (pieceIndex == 1 || pieceIndex == 2) return TorsoMultiplier;
  return LimbMultiplier;
}
