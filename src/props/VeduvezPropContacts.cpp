/*
 * Answers whether a blade already owns a contact point, and keeps a duplicate-free list of weak
 * handles to touched colliders.
 */
#include "props/VeduvezPropContacts.h"

#include <algorithm>

#include "body/VeduvezBladeContact.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

bool VeduvezPropContacts::ClaimedByBlade(const engine::Collider* collider, engine::Vec2 point) {
  if (!collider || !collider->OwnerPtr()) return false;
  auto* blade = collider->OwnerPtr()->GetComponent<VeduvezBladeContact>();
  return blade && blade->OwnsDamageContact(collider, point);
}

void VeduvezTouchList::Remember(engine::Collider* other) {
  if (!other) return;
  // Several contacts with one collider give one entry, so a later Forget has a single handle to
  // erase.
  for (const auto& c : touching_)
    if (c.Get() == other) return;
  touching_.emplace_back(other);
}

void VeduvezTouchList::Forget(const engine::Collision& exit) {
  // The other side may be gone already: its handle still compares equal to the remembered one.
  std::erase_if(touching_, [&](const engine::Ref<engine::Collider>& r) { return r == exit.otherHandle || !r.Get(); });
}

void VeduvezTouchList::DropAbsent() {
  std::erase_if(touching_, [](const engine::Ref<engine::Collider>& r) {
    // The null test must stay first, since a destroyed collider's handle yields null and Enabled
    // would then be called on nothing.
    const engine::Collider* c = r.Get();
    return !c || !c->Enabled() || !c->OwnerPtr()->ActiveInHierarchy();
  });
}
