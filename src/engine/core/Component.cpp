/*
 * Delivers enable and disable callbacks when a component's switch changes, and hands its tasks to
 * the current engine's scheduler, which also drops them on destruction.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"

namespace engine {

Component::~Component() {
  if (Engine* e = Engine::Current()) e->Tasks().StopOwner(this);
}

void Component::SetEnabled(bool on) {
  if (on != enabled_ && owner_) owner_->NoteWatchedChange();
  if (on == enabled_ || destroying_) {
    enabled_ = on;
    return;
  }
  enabled_ = on;
  if (!owner_ || !owner_->ActiveInHierarchy() || !awakened_) return;
  // The flag changes before the callback, so a SetEnabled(false) made inside OnEnable still
  // delivers its OnDisable.
  if (on && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    StopAllTasks();
    OnDisable();
  }
}

void Component::StartTask(Task task) {
  Engine* e = Engine::Current();
  if (!e || !task.Valid() || !IsActiveAndEnabled()) return;
  e->Tasks().Start(this, std::move(task));
}

void Component::StopAllTasks() {
  if (Engine* e = Engine::Current()) e->Tasks().StopOwner(this);
}

}  // namespace engine
