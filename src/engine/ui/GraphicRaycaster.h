#pragma once
// Marks a canvas as hit-testable: the event system tests the raycast-target
// graphics that belong to a canvas carrying this component.
#include "engine/core/Component.h"

namespace engine {

/// Pointer hit tester of the canvas on the same object.
class GraphicRaycaster final : public Component {
 public:
  const char* TypeName() const override { return "GraphicRaycaster"; }
};

}  // namespace engine
