#pragma once
// Contact rules the props share: a melee weapon's blade claims the contacts it
// deals damage through, so the prop's own impact rule stays out of them.
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

struct VeduvezPropContacts {
  /// The collider belongs to a ready melee weapon whose active blade covers the point.
  static bool ClaimedByBlade(const engine::Collider* collider, engine::Vec2 point);
};
