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
  /// claims: OwnsDamageContact may answer yes. Only such blades make a piece's contact look for one.
  explicit VeduvezBladeContact(bool claims = false) : claims_(claims) { claiming_ += claims_ ? 1 : 0; }
  VeduvezBladeContact(const VeduvezBladeContact& other) : claims_(other.claims_) { claiming_ += claims_ ? 1 : 0; }
  VeduvezBladeContact& operator=(const VeduvezBladeContact&) { return *this; }
  virtual ~VeduvezBladeContact() { claiming_ -= claims_ ? 1 : 0; }
  /// Some blade may claim a contact: without one, a contact need not look for it (a heap of people, or
  /// a battle of knives, meets none).
  static bool AnyClaims() { return claiming_ > 0; }
  /// The blade resolves this contact of its own shape itself; the piece then queues no impact damage.
  /// A blade that overrides this passes claims = true.
  virtual bool OwnsDamageContact(const engine::Collider* shape, engine::Vec2 point) { return false; }
  /// The piece's battle melee pass-through changed: the blade lets go and forgets its last motion.
  virtual void PassThroughChanged() = 0;

 private:
  const bool claims_;
  // Blades are made and destroyed on the main thread only.
  static inline int claiming_ = 0;
};
