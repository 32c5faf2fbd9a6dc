/*
 * Turns contact, crushing and blast measurements into damage figures without keeping state,
 * answering 0 for unusable input.
 */
#include "body/VeduvezInjuryFormulas.h"

#include <algorithm>
#include <cmath>

float VeduvezInjuryFormulas::CollisionImpact(float speed, float selfMass, float otherMass, bool otherMovesFreely,
                                             float deadZone) {
  if (!std::isfinite(speed) || !std::isfinite(selfMass) || !std::isfinite(otherMass) || !std::isfinite(deadZone))
    return 0;
  if (!(speed > deadZone) || !(selfMass > 0)) return 0;
  // Speed 5 with dead zone 2 gives 9 between equal free masses, but 3 * 3 * 1.6 = 14.4 against
  // something that cannot move.
  float k = otherMovesFreely ? std::clamp(otherMass / selfMass, 0.0f, 1.6f) : 1.6f;
  float over = speed - deadZone;
  return over * over * k;
}

float VeduvezInjuryFormulas::CrushingDose(float impulse, float mass, float gravityScale, float dt, float worldGravity) {
  if (!std::isfinite(impulse) || !std::isfinite(mass) || !std::isfinite(gravityScale) || !std::isfinite(dt)) return 0;
  if (!(dt > 0) || !(mass > 0) || !(impulse > 0)) return 0;
  float g = std::isfinite(worldGravity) ? std::fabs(worldGravity) : 9.81f;
  float weight = std::fabs(gravityScale) * g * mass * dt;
  // An impulse up to 2.5 times the step's own weight costs nothing, so a piece merely resting
  // takes no harm.
  float e = std::max(impulse - 2.5f * weight, 0.0f) * 2.6f;
  return std::min(e, 4000.0f * dt);
}

float VeduvezInjuryFormulas::BlastFalloff(float distance, float radius) {
  if (!std::isfinite(distance) || !(distance >= 0) || !std::isfinite(radius) || !(radius > 0)) return 0;
  // At half the radius this is 0.75, and the result 0.5625.
  float t = std::clamp(1.0f - (distance * distance) / (radius * radius), 0.0f, 1.0f);
  return t * t;
}
