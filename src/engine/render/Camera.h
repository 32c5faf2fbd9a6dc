#pragma once
// The orthographic camera. It looks along +z from its object's position; its
// orthographic size is the half-height of the view in world units (metres).
// Screen points are in pixels with y up from the bottom edge of the window
// (as Input reports them); viewport points run 0..1 across the pixel rect.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace render_internal {
template <class>
class InstanceRegistry;
}

/// Orthographic view of the world, drawn over its background colour.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  /// The camera the frame draws with: the earliest made enabled main camera,
  /// else the earliest made enabled one; nullptr when none.
  static Camera* Main();

  /// Half-height of the view in world units; values that are not finite and positive are ignored.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight);
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  /// Marked as the main camera (true by default).
  bool IsMainCamera() const { return main_; }
  void SetMainCamera(bool on) { main_ = on; }

  /// The drawing target in pixels (x, y from the bottom-left; the whole window).
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  /// Width over height.
  float Aspect() const;
  /// World position of the view centre (the camera object's position).
  Vec2 Center() const;

  /// World point to screen pixels; z of the result is the depth in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Screen pixels (z = depth in front of the camera) to the world point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World point to 0..1 across the view; z is the depth in front of the camera.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  /// World metres to device pixels (y down from the top-left), as the frame draws.
  Affine2 WorldToDevice() const;

  const char* TypeName() const override { return "Camera"; }

  /// Target size used when no window exists (tests without a drawing target).
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

 private:
  float PixelsPerUnit() const;
  float orthographicSize_ = 5;
  Color background_{0.19f, 0.30f, 0.47f, 1};
  bool main_ = true;
  template <class>
  friend class render_internal::InstanceRegistry;
  size_t registrySlot_ = 0;
};

}  // namespace engine
