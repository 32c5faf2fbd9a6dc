#pragma once
// An interaction group: fades, disables and lets pointers through a whole subtree.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Group switch over a UI subtree: alpha (0..1), interactable, blocks pointer hits.
class CanvasGroup final : public Component {
 public:
  const char* TypeName() const override { return "CanvasGroup"; }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Groups above this one have no say over its subtree.
  bool ignoreParentGroups = false;

  /// Product of the alphas of the active groups from `obj` up (stopping at one that ignores its parents).
  static float GroupAlpha(const SceneObject* obj);
  /// False when a group from `obj` up is not interactable.
  static bool AllowsInteraction(const SceneObject* obj);
};

}  // namespace engine
