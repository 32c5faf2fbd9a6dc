#include "props/VeduvezPropContacts.h"

#include "body/VeduvezBladeContact.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

bool VeduvezPropContacts::ClaimedByBlade(const engine::Collider* collider, engine::Vec2 point) {
  if (!collider || !collider->OwnerPtr()) return false;
  auto* blade = collider->OwnerPtr()->GetComponent<VeduvezBladeContact>();
  return blade && blade->OwnsDamageContact(collider, point);
}
