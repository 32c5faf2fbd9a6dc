#pragma once
// One world-wide count of the writes of the colliders' shapes, kept apart from Collider.h so that
// the few who key on it need not see the colliders' whole declaration.
#include <cstdint>

namespace engine {

/// Moves whenever any collider's offset, box size or circle radius is written, and whenever any
/// collider ends: what was worked out from a live collider's shape holds while this stays the same
/// (its kind and its object never change).
uint64_t ColliderShapeWrites();

namespace physics_detail {
/// For the colliders' own setters and end.
void NoteColliderShapeWrite();
}  // namespace physics_detail

}  // namespace engine
