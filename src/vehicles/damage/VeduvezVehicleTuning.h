/*
 * Supplies compile-time numbers and three pure functions, so there is no state and no order of
 * calls. Damage multiplies an impact by resistance and Falloff but does not cap it; a caller that
 * wants the MaxImpact ceiling passes the impact through ClampImpact first. The wear painter takes
 * its mark sizes and fill rates from here, so those values change pictures as well. The heavy
 * tank's DamageTank has its own caps and factors and does not follow changes made here.
 */
#pragma once
// The numbers of vehicle damage, in impact units: a strike carries at most
// MaxImpact, shots turn their energy into impact at BulletEnergyPerImpact, and
// every module strike is scaled by its resistance and a distance falloff.
#include <algorithm>

/// Vehicle damage constants and the three formula helpers (pure).
struct VeduvezVehicleTuning {
  static constexpr float ImpulseScale = 0.7f;
  static constexpr float RejectImpulse = 1600;
  static constexpr float MinImpact = 5;
  // ApplyImpact also divides by this, so an impact of 34 fills a directly hit wear cell to its cap
  // in one blow.
  static constexpr float MaxImpact = 34;
  static constexpr float ContactCooldown = 0.15f;
  static constexpr float MinCollisionSpeed = 2;
  static constexpr float FullCollisionSpeed = 6;
  static constexpr float BulletEnergyPerImpact = 12;
  static constexpr float ShotComponentGain = 2.6f;
  static constexpr float ShotResidualShare = 0.62f;
  static constexpr float ShotTransferReach = 2.8f;
  static constexpr float ShotMarkRadius = 10.5f;
  static constexpr float ShotMarkGrowth = 0.65f;
  // A round of impact 34 adds 34 / 92, about 0.37 of the cap, at the middle of its mark, so three
  // on one spot reach the cap.
  static constexpr float ShotPlateReserve = 92;
  static constexpr float FalloffDistance = 2.4f;
  static constexpr float FalloffMin = 0.15f;
  static constexpr float FalloffMax = 0.85f;
  static constexpr float HullResistance = 1.1f;
  static constexpr float HullToWheel = 0.25f;
  static constexpr float HullToEngine = 0.8f;
  static constexpr float HullToDoor = 1;
  static constexpr float HullToGlass = 0.5f;
  static constexpr float DoorToGlass = 0.5f;
  static constexpr float WheelHealth = 74;
  static constexpr float WheelCritical = 16;
  static constexpr float WheelBreakaway = 2.2f;
  static constexpr float WheelResistance = 0.55f;
  static constexpr float TreadReserve = 18;
  static constexpr float BareHubDriveShare = 0.22f;
  static constexpr float BareHubSpeedShare = 0.48f;
  static constexpr float DoorHealth = 180;
  static constexpr float DoorCritical = 12;
  static constexpr float DoorBreakaway = 1.15f;
  static constexpr float DoorResistance = 1;
  static constexpr float GlassHealth = 26;
  static constexpr float GlassResistance = 1.4f;
  static constexpr float EngineHealth = 160;
  static constexpr float EngineCritical = 14;
  static constexpr float EngineResistance = 0.9f;
  static constexpr float EngineSmokeHealthRatio = 0.4f;
  static constexpr int WearCell = 24;
  static constexpr float WearRadiusBase = 8;
  // With the base of 8, impact 34 reaches 34 * 1.2 + 8 = 48.8 pixels, before the profile's pixel
  // scale.
  static constexpr float WearRadiusPerImpact = 1.2f;
  static constexpr int DeflatedHubRadius = 44;
  static constexpr float DetachClearDistance = 6;
  static constexpr float SuspensionFrequency = 4.2f;
  static constexpr float SuspensionDamping = 0.55f;
  static constexpr float ForwardSpeed = 42;
  static constexpr float ReverseSpeed = 16;
  static constexpr float WheelTorque = 390;
  static constexpr float WheelSpeedLimit = 1900;
  static constexpr float BlastPush = 6.5f;
  static constexpr float PressureWheelGain = 1.05f;
  static constexpr float PressureDoorGain = 1.95f;
  static constexpr float PressureGlassGain = 0.7f;
  static constexpr float PressureEngineGain = 1.85f;
  static constexpr float PressureWearShare = 0.72f;
  static constexpr float PressureMassDrag = 0.014f;

  // Limits the top end only; a negative impact passes unchanged.
  static constexpr float ClampImpact(float impact) { return std::min(impact, MaxImpact); }
  /// 0.85 at a module's centre down to 0.15 from 2.04 units away.
  static constexpr float Falloff(float distance) {
    const float t = distance / FalloffDistance;
    // Flat at 0.85 within 0.36 units, then falling in a line: 1.2 units give t = 0.5 and a factor
    // of 0.5.
    return t < FalloffMin ? FalloffMax : 1 - std::min(t, FalloffMax);
  }
  // Impact 20 on resistance 1.1 at 1.2 units gives 20 * 1.1 * 0.5 = 11.
  static constexpr float Damage(float impact, float resistance, float distance) {
    return impact * resistance * Falloff(distance);
  }
};
