#pragma once
// The vitals' inline checks of their kept linked-to-body answers and piece bodies, for the class's
// own files.
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezLimbLink.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

inline const std::vector<uint8_t>& VeduvezCharacterVitals::LinkedNow() const {
  // The answers rest on the links' and joints' lives (only the scene's structure changes those), on
  // the links' breaks and restores and on the pieces' vanishing, which this class marks itself.
  const engine::SceneObject* object = OwnerPtr();
  if (linkedKnown_ && object && object->GetScene().StructureVersion() == linkedScene_ &&
      VeduvezLimbLink::JointChanges() == linkedJoints_ && linked_.size() == parts_.size())
    return linked_;
  return RelinkNow();
}

inline const VeduvezCharacterVitals::BodyList& VeduvezCharacterVitals::BodiesNow() const {
  if (bodiesKey_ == VeduvezPart::BodyWrites() + VeduvezBody::ListChanges()) return bodies_;
  return RebodyNow();
}

inline engine::RigidBody* VeduvezCharacterVitals::BodyOf(int index) const {
  if (index < 0 || !owner_.Get()) return nullptr;
  const BodyList& bodies = BodiesNow();
  return static_cast<size_t>(index) < bodies.size() ? bodies[static_cast<size_t>(index)].Get() : nullptr;
}
