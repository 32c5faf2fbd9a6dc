#pragma once
// Combat effects: what a fight looks and sounds like. Start reading here.
//
//   VeduvezShooting       the scene-wide effect service: a pool of 384 sprite
//                         effects in kind partitions (flashes, tracers, casings,
//                         sparks, debris, smoke, sprays, plasma, rocket smoke,
//                         body-fluid drops, clouds, crowns and wet patches), the
//                         per-frame damage and fluid budgets, and the impact,
//                         muzzle, spray, plasma, rocket and fluid operations.
//   VeduvezImpactVisuals  glow, core, soot, vapour and embers of bullet impacts.
//   VeduvezBlastVisuals   the 512-particle blast system over VeduvezBlastArt.
//   VeduvezShotAudio      synthesized weapon and contact sounds on 8 voices.
//   VeduvezBlastFeedback  charge cue and pressure rumble with the blast burst.
//   VeduvezFireworkShow   the war beacon's firework show and its sounds.
//
// Layers above reach the service through the world's Shooting link (the gun
// implements VeduvezEffectGun for the muzzle effects); the vitals below find it
// on the world's object as their VeduvezInjuryEffects.

class VeduvezObjectWorld;

/// Puts the combat-effect services on a world.
struct VeduvezCombatEffects {
  /// Adds the effect service, the firework show and the blast feedback to the
  /// world's object (once), links them on the world and hooks them into the
  /// world's clearing and release.
  static void Install(VeduvezObjectWorld& world);
};
