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
  VeduvezBladeContact() { ++live_; }
  VeduvezBladeContact(const VeduvezBladeContact&) { ++live_; }
  VeduvezBladeContact& operator=(const VeduvezBladeContact&) = default;
  virtual ~VeduvezBladeContact() { --live_; }
  /// Some blade exists: without one, a contact need not look for it (a heap of people meets none).
  static bool AnyLive() { return live_ > 0; }
  /// The blade resolves this contact of its own shape itself; the piece then queues no impact damage.
  virtual bool OwnsDamageContact(const engine::Collider* shape, engine::Vec2 point) { return false; }
  /// The piece's battle melee pass-through changed: the blade lets go and forgets its last motion.
  virtual void PassThroughChanged() = 0;

 private:
  // Blades are made and destroyed on the main thread only.
  static inline int live_ = 0;
};
