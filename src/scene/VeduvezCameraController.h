#pragma once
// The sandbox camera: one-finger (or middle-button, or key) panning, pinch and
// wheel zoom about the point under the pointer, always inside the world's view
// rectangle, and a short shake for impacts. No smoothing: input moves the view
// within the same frame. The gesture machine runs earlier in every frame and
// sets InputBlocked while it owns the pointers.
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

/// Drives the sandbox's orthographic camera; world units, screen pixels (y up), game seconds.
class VeduvezCameraController : public engine::Component {
 public:
  static constexpr engine::Rect WorldBounds{-64, -4, 128, 28};
  static constexpr engine::Vec2 InitialPosition{0, 6};
  static constexpr float InitialSize = 8;
  static constexpr float MinSize = 6;
  static constexpr float MaxSize = 36;

  const char* TypeName() const override { return "VeduvezCameraController"; }

  void Initialize(engine::Camera* camera);
  void ResetView();
  /// Frames the battlefield: half-height 12 about (0, 8), clamped.
  void FrameBattle();
  /// A shake for an impact at a world point; strength in world units.
  void ImpactFeedback(engine::Vec2 point, float strength);

  bool InputBlocked() const { return inputBlocked_; }
  void SetInputBlocked(bool blocked) { inputBlocked_ = blocked; }

  engine::Camera* View() const { return view_.Get(); }
  engine::Vec2 Position() const { return position_; }
  float Size() const { return size_; }
  float ImpactStrength() const { return impactStrength_; }
  float ImpactAge() const { return impactAge_; }

  /// The view half-height limited by the world width and the size limits.
  static float ClampSize(float requested, float aspect);
  /// The view centre limited so that the view stays inside WorldBounds.
  static engine::Vec2 ClampPosition(engine::Vec2 requested, float size, float aspect);

  void Update() override;
  void OnApplicationFocus(bool focused) override;

  // Exposed for the gesture machine and tests.
  void Pan(engine::Vec2 screenDelta);
  void Zoom(float requested, engine::Vec2 screenAnchor);
  void Apply();
  bool OverUI(engine::Vec2 screen);

 private:
  void ClearGesture();
  void UpdateTouches();
  void UpdateMouse();
  float Aspect() const;
  float PixelHeight() const;

  engine::Ref<engine::Camera> view_;
  bool inputBlocked_ = false;
  engine::Vec2 position_ = InitialPosition;
  float size_ = InitialSize;
  bool mouseDragging_ = false;
  engine::Vec2 lastMouse_{};
  std::set<int> blockedTouches_;
  std::vector<engine::RaycastResult> uiHits_;
  engine::PointerEventData pointer_;
  bool pointerMade_ = false;
  engine::Ref<engine::EventSystem> pointerSystem_;
  int firstId_ = -1, secondId_ = -1;
  engine::Vec2 previousCenter_{};
  float previousDistance_ = 0;
  float impactStrength_ = 0;
  float impactAge_ = 0;
};
