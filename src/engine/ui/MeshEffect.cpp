/*
 * Flags the Graphic on the same object for a mesh rebuild when an effect toggles.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void MeshEffect::MarkGraphic() {
  if (!OwnerPtr()) return;
  if (Graphic* g = Owner().GetComponent<Graphic>()) g->SetVerticesDirty();
}

}  // namespace engine
