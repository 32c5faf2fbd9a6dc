#pragma once
// The war mode's tuning in one place. It lives this low because the people
// (walking speed, landing grace, navigation jump limits) and the vitals read
// some of it as well as the war itself. Lengths in world units, times in
// scaled game seconds unless a line says otherwise; a "height" is the
// fighter's height.

/// Constants only; no state.
struct VeduvezBattleSettings {
  static constexpr float JumpHeight = 5;  ///< highest apex of a navigation jump, in fighter heights
  static constexpr float JumpSpan = 3;    ///< widest navigation jump, in fighter heights
  static constexpr float DropHeight = 5;  ///< deepest drop of a navigation jump, in fighter heights
  static constexpr int JumpArcAttempts = 5;
  static constexpr int JumpLandingCandidates = 6;
  static constexpr float JumpLandingMargin = 0.4f;
  static constexpr float JumpLandingGrace = 0.3f;   ///< collision damage suppressed after a jump lands
  static constexpr float JumpArcTolerance = 0.025f;  ///< the swept box is this lower and twice this taller
  static constexpr float RifleRange = 12;
  static constexpr float PistolRange = 8;
  static constexpr float ShotgunRange = 6;
  static constexpr float RetreatDistance = 9;
  static constexpr float DecisionInterval = 0.15f;
  static constexpr float RouteInterval = 0.6f;
  static constexpr float CombatInterval = 0.05f;
  static constexpr float NavigationSpacing = 0.6f;
  static constexpr float SurfaceRefresh = 4;
  static constexpr float AdvanceSpeedMultiplier = 1.8f;
  static constexpr float TargetSwitchRatio = 0.7f;
  static constexpr float GunStopRangeRatio = 0.65f;
  static constexpr float GunResumeRangeRatio = 0.75f;
  static constexpr float GunSpacingMargin = 0.2f;
  static constexpr float ObstacleCheckInterval = 0.2f;
  static constexpr float WalkLookAhead = 1.2f;
  static constexpr float WalkRefreshDistance = 0.65f;
  static constexpr float RouteTargetMovement = 0.6f;
  static constexpr float PlanningMilliseconds = 1.5f;  ///< unscaled real time per frame
  static constexpr float RouteTimeout = 12;
  static constexpr float StepTimeout = 4;
  static constexpr float AimTimeout = 2.5f;
  static constexpr float DamageTimeout = 8;
  static constexpr float TargetRetryDelay = 3;
  static constexpr int RecoveryAttempts = 3;
  static constexpr int NavigationQueriesPerFrame = 48;
  static constexpr float OpeningGrace = 2;
  static constexpr float WakeDelay = 1.2f;
  static constexpr float IncapacitatedDelay = 4;
  static constexpr float PoseRecoveryDelay = 1.4f;
  static constexpr float RecoveryCooldown = 3;
  static constexpr float PickupTimeout = 12;
  static constexpr float TrappedRecoveryDelay = 8;
  static constexpr float TrappedDefeatDelay = 10;
  static constexpr float TrappedMovementDistance = 0.5f;
  static constexpr int TrappedRecoveryAttempts = 2;
  static constexpr float StalemateRecovery = 18;
  static constexpr float StalemateTimeout = 55;
  static constexpr float KnifeDamage = 32;
  static constexpr float EnergyBladeDamage = 85;
  static constexpr float MeleeDamage = 26;
  static constexpr float SpecialAttackDamageMultiplier = 8;
  static constexpr float SpecialAttackCoreShare = 1;
};
