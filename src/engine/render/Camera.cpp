/*
 * Chooses the camera to draw with and converts between world units and pixels. The scale comes
 * from the target's height alone, so a wider target shows more world at the same size. Nothing is
 * cached: the target size and the owner's position are read on each call, so a resize or move
 * shows in the next conversion. The viewport functions build on the screen ones.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/InstanceRegistry.h"
#include "engine/render/RenderModule.h"

namespace engine {

using Registry = render_internal::InstanceRegistry<Camera>;

Camera::Camera() {
  Registry::Add(this, registrySlot_);
  // Without a running engine the camera is still registered and usable.
  if (Engine* e = Engine::Current()) e->GetModule<RenderModule>();
}

Camera::~Camera() {
  Registry::Remove(this, registrySlot_);
}

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : Registry::All()) {
    if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    // The result does not depend on registry order. With ids 3 (unmarked), 7 (main) and 5 (main),
    // 7 replaces 3 and then 5 replaces 7.
    if (!best || (c->main_ && !best->main_) || (c->main_ == best->main_ && c->InstanceId() < best->InstanceId()))
      best = c;
  }
  return best;
}

void Camera::SetOrthographicSize(float halfHeight) {
  // Keeping the size above zero protects the division in PixelsPerUnit.
  if (std::isfinite(halfHeight) && halfHeight > 0) orthographicSize_ = halfHeight;
}

int Camera::PixelWidth() const {
  Window* w = Window::Current();
  // A width of zero also falls back, so divisions by the pixel size stay valid.
  return w && w->Width() > 0 ? w->Width() : kDefaultWidth;
}

int Camera::PixelHeight() const {
  Window* w = Window::Current();
  return w && w->Height() > 0 ? w->Height() : kDefaultHeight;
}

Rect Camera::PixelRect() const {
  return {0, 0, static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())};
}

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Vec2 Camera::Center() const { return OwnerPtr() ? Owner().Position().xy() : Vec2{}; }

// A height of 720 with size 5 gives 72 pixels per unit.
float Camera::PixelsPerUnit() const { return PixelHeight() / (2.0f * orthographicSize_); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  float k = PixelsPerUnit();
  Vec3 cam = OwnerPtr() ? Owner().Position() : Vec3{};
  // At 1280x720, size 5 and the camera at the origin, (1, 2) lands on (712, 504).
  return {(world.x - cam.x) * k + PixelWidth() * 0.5f, (world.y - cam.y) * k + PixelHeight() * 0.5f,
          world.z - cam.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  float k = PixelsPerUnit();
  Vec3 cam = OwnerPtr() ? Owner().Position() : Vec3{};
  // Undoes WorldToScreenPoint in reverse order: centre offset, scale, then camera position.
  return {(screen.x - PixelWidth() * 0.5f) / k + cam.x, (screen.y - PixelHeight() * 0.5f) / k + cam.y,
          cam.z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  return {s.x / PixelWidth(), s.y / PixelHeight(), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint({viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z});
}

Affine2 Camera::WorldToDevice() const {
  float k = PixelsPerUnit();
  Vec2 c = Center();
  // The negative k turns y downwards: the point (1, 2) above lands on device y 216, which is 720 -
  // 504.
  return {k, 0, 0, -k, PixelWidth() * 0.5f - c.x * k, PixelHeight() * 0.5f + c.y * k};
}

}  // namespace engine
