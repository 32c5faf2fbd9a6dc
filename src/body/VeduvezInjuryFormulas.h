#pragma once
// Pure formulas of contact, crushing and blast damage, shared by the vitals,
// props, explosives and vehicle armour.

/// Contact, crushing and blast formulas; speeds in units per second, masses in mass units.
struct VeduvezInjuryFormulas {
  /// Injury energy of a contact: (speed - deadZone)^2 times a mass ratio capped at 1.6.
  static float CollisionImpact(float speed, float selfMass, float otherMass, bool otherMovesFreely, float deadZone);
  /// Crush energy of one physics step of resting contact; at most 4000 x dt.
  static float CrushingDose(float impulse, float mass, float gravityScale, float dt, float worldGravity = 9.81f);
  /// 1 at the centre of a blast, 0 at and beyond its radius.
  static float BlastFalloff(float distance, float radius);
};
