#pragma once
// What a blade (melee weapon, knife, energy sword) answers the pieces it
// touches. The blade behaviours of the weapons implement it on the object of
// their primary piece; the pieces ask it through the object they meet.
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

class VeduvezBladeContact {
 public:
  virtual ~VeduvezBladeContact() = default;
  /// The blade resolves this contact of its own shape itself; the piece then queues no impact damage.
  virtual bool OwnsDamageContact(const engine::Collider* shape, engine::Vec2 point) { return false; }
  /// The piece's battle melee pass-through changed: the blade lets go and forgets its last motion.
  virtual void PassThroughChanged() = 0;
};
