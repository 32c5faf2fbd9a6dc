/*
 * Walks from an object up through its parents and combines the enabled groups it meets into one
 * alpha or one yes-or-no answer.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

float CanvasGroup::GroupAlpha(const SceneObject* obj) {
  float a = 1;
  for (const SceneObject* o = obj; o; o = o->Parent())
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>())
      if (g->IsActiveAndEnabled()) {
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25.
        a *= mathf::Clamp01(g->alpha);
        if (g->ignoreParentGroups) break;
      }
  return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* obj) {
  for (const SceneObject* o = obj; o; o = o->Parent())
    if (const CanvasGroup* g = o->GetComponent<CanvasGroup>())
      if (g->IsActiveAndEnabled()) {
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
      }
  return true;
}

}  // namespace engine
