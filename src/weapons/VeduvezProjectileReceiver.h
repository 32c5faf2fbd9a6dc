#pragma once
// The one interface through which crates, explosives and breakable items hear
// of a shot: the struck object's component implements it.
#include "engine/core/Math.h"

class VeduvezProjectileReceiver {
 public:
  virtual ~VeduvezProjectileReceiver() = default;
  /// A round or beam hit: world point, unit direction of the shot, energy in injury units.
  /// Ignored by a broken, spent or released object and for energy that is not positive and finite.
  virtual void ReceiveProjectileHit(engine::Vec2 point, engine::Vec2 direction, float energy) = 0;
};
