#pragma once
// Contact rules the props share: a melee weapon's blade claims the contacts it
// deals damage through, so the prop's own impact rule stays out of them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

struct VeduvezPropContacts {
  /// The collider belongs to a ready melee weapon whose active blade covers the point.
  static bool ClaimedByBlade(const engine::Collider* collider, engine::Vec2 point);
};

/// The colliders a prop touches now: each remembered once on contact, forgotten when the contact
/// ends or the collider is gone. The owner decides which colliders count before remembering them.
class VeduvezTouchList {
 public:
  using List = std::vector<engine::Ref<engine::Collider>>;
  void Remember(engine::Collider* other);
  /// The contact `exit` ended: its collider goes, with any already destroyed.
  void Forget(const engine::Collision& exit);
  /// Drops colliders destroyed, disabled or on inactive objects.
  void DropAbsent();
  void Clear() { touching_.clear(); }
  List::const_iterator begin() const { return touching_.begin(); }
  List::const_iterator end() const { return touching_.end(); }
  size_t size() const { return touching_.size(); }

 private:
  List touching_;
};
