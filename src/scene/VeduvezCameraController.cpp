/*
 * Turns touches, mouse and keys into a view centre and half-height, then writes them to an
 * orthographic camera once per frame. Update gathers input through UpdateTouches or UpdateMouse,
 * which change position_ and size_ by way of Pan and Zoom; Apply then clamps both, adds the impact
 * shake and moves the camera. The unshaken, unsnapped view stays in position_, so shake and
 * snapping never build up in it. Gestures that begin over the UI are left to the UI.
 */
#include "scene/VeduvezCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "maps/ZavozUzozuzor.h"

using engine::Input;
using engine::Key;
using engine::MouseButton;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
namespace mathf = engine::mathf;

void VeduvezCameraController::Initialize(engine::Camera* camera) {
  view_ = camera;
  ResetView();
}

void VeduvezCameraController::ResetView() {
  impactStrength_ = 0;
  impactAge_ = 0;
  size_ = InitialSize;
  ClearGesture();
  position_ = InitialPosition;
  mouseDragging_ = false;
  if (view_.Get()) Apply();
}

// The centre survives its clamp: at half-height 12 the allowed y range is 8 to 12, so 8 is just
// inside.
void VeduvezCameraController::FrameBattle() {
  if (!view_.Get()) return;
  impactStrength_ = 0;
  impactAge_ = 0;
  size_ = 12;
  position_ = ClampPosition({0, 8}, 12, Aspect());
  ClearGesture();
  mouseDragging_ = false;
  Apply();
}

void VeduvezCameraController::ClearGesture() {
  firstId_ = -1;
  secondId_ = -1;
  previousDistance_ = 0;
}

float VeduvezCameraController::Aspect() const {
  engine::Camera* c = view_.Get();
  return c ? c->Aspect() : 16.0f / 9.0f;
}

float VeduvezCameraController::PixelHeight() const {
  engine::Camera* c = view_.Get();
  float h = c ? static_cast<float>(c->PixelHeight()) : 1.0f;
  return h < 2 ? 1.0f : h;
}

// At aspect 2 the world width allows 128 / 4 = 32, below MaxSize. On a very wide view the upper
// limit can drop under MinSize, and the lower limit drops with it so that the range stays ordered.
// A non-finite request gives the lower limit.
float VeduvezCameraController::ClampSize(float requested, float aspect) {
  float a = std::max(aspect, 0.01f);
  float upper = std::min(WorldBounds.width / (2 * a), MaxSize);
  float lower = std::min(upper, MinSize);
  if (!std::isfinite(requested)) return lower;
  return mathf::Clamp(requested, lower, upper);
}

// A view taller than the bounds is pinned to the bottom edge: at size 20 low is 16 and high would
// be 4, so both become 16. When the width does not fit, r is 0 and x stays at the centre.
Vec2 VeduvezCameraController::ClampPosition(Vec2 requested, float size, float aspect) {
  float r = std::max(WorldBounds.width / 2 - std::max(aspect, 0.01f) * size, 0.0f);
  float cx = WorldBounds.x + WorldBounds.width / 2;
  if (!std::isfinite(requested.x)) requested.x = cx;
  float low = WorldBounds.y + size;
  float high = std::max(low, WorldBounds.y + WorldBounds.height - size);
  if (!std::isfinite(requested.y)) requested.y = low;
  return {mathf::Clamp(requested.x, cx - r, cx + r), mathf::Clamp(requested.y, low, high)};
}

void VeduvezCameraController::Update() {
  if (!view_.Get()) return;
  // The shake ages in scaled time and so freezes with the game, while key panning below uses
  // unscaled time and still works during a pause.
  impactAge_ += engine::Time::deltaTime();
  if (inputBlocked_) {
    mouseDragging_ = false;
    ClearGesture();
  } else {
    if (Input::TouchCount() == 0) {
      blockedTouches_.clear();
      ClearGesture();
      UpdateMouse();
    } else {
      mouseDragging_ = false;
      UpdateTouches();
    }
    Vec2 d{};
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) d.x -= 1;
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) d.x += 1;
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) d.y += 1;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) d.y -= 1;
    if (d.SqrLength() > 1) d = d.Normalized();
    // Key speed follows the zoom at 1.5 half-heights per second, which is 12 units per second at
    // size 8.
    position_ += d * (size_ * 1.5f * engine::Time::unscaledDeltaTime());
  }
  Apply();
}

void VeduvezCameraController::UpdateTouches() {
  const engine::Touch* a = nullptr;
  const engine::Touch* b = nullptr;
  engine::Touch ta, tb;
  int n = 0;
  int count = Input::TouchCount();
  for (int i = 0; i < count; ++i) {
    engine::Touch t = Input::GetTouch(i);
    // A finger that lands on the UI stays blocked until it lifts, even if it slides off. The old
    // entry is erased first because finger ids are reused.
    if (t.phase == TouchPhase::Began) {
      blockedTouches_.erase(t.fingerId);
      if (OverUI(t.position)) blockedTouches_.insert(t.fingerId);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      blockedTouches_.erase(t.fingerId);
      continue;
    }
    if (blockedTouches_.count(t.fingerId)) continue;
    if (n == 0) ta = t;
    else if (n == 1) tb = t;
    ++n;
  }
  if (n == 0 || n >= 3) {
    ClearGesture();
    return;
  }
  a = &ta;
  if (n == 2) {
    b = &tb;
    // The pair is ordered by finger id, so a change in the order of the touch list does not look
    // like a new gesture.
    if (b->fingerId < a->fingerId) std::swap(a, b);
  }
  Vec2 c = b ? (a->position + b->position) * 0.5f : a->position;
  int second = b ? b->fingerId : -1;
  float distance = b ? (a->position - b->position).Length() : 0;
  // Movement counts only if the same fingers were down last frame. When a finger joins or leaves,
  // the centre jumps, so that frame just stores a new baseline.
  if (firstId_ == a->fingerId && secondId_ == second) {
    Pan(c - previousCenter_);
    if (n == 2 && distance > 1 && previousDistance_ > 1) Zoom(previousDistance_ * size_ / distance, c);
  }
  firstId_ = a->fingerId;
  secondId_ = second;
  previousCenter_ = c;
  previousDistance_ = distance;
}

void VeduvezCameraController::UpdateMouse() {
  Vec2 p = Input::MousePosition();
  if (Input::GetMouseButtonDown(MouseButton::Middle)) {
    mouseDragging_ = !OverUI(p);
    lastMouse_ = p;
  }
  if (mouseDragging_ && Input::GetMouseButton(MouseButton::Middle)) Pan(p - lastMouse_);
  if (Input::GetMouseButtonUp(MouseButton::Middle)) mouseDragging_ = false;
  lastMouse_ = p;
  float v = Input::MouseScrollDelta();
  if (std::fabs(v) > 0.001f && !OverUI(p)) Zoom(size_ * std::exp(-0.12f * v), p);
}

void VeduvezCameraController::Pan(Vec2 delta) {
  if (!delta.IsFinite()) return;
  // One pixel is 2 * size / height world units: at size 8 and height 800, a drag of 100 pixels
  // moves the view by 2. It is subtracted so that the world follows the pointer.
  position_ -= delta * (2 * size_ / PixelHeight());
}

void VeduvezCameraController::Zoom(float requested, Vec2 anchor) {
  if (!std::isfinite(requested) || !anchor.IsFinite()) return;
  // Clamping comes before the shift below; otherwise zooming against a limit would slide the view
  // without changing its size.
  requested = ClampSize(requested, Aspect());
  Vec2 c{};
  if (engine::Camera* cam = view_.Get()) c = cam->PixelRect().center();
  // Keeps the world point under the anchor fixed. With height 800 and an anchor 100 pixels right
  // of centre, going from size 8 to 6 shifts the view by 0.5: the point was 2 units from the
  // centre and is now 1.5.
  position_ += (anchor - c) * ((size_ - requested) * 2 / PixelHeight());
  size_ = requested;
}

void VeduvezCameraController::Apply() {
  engine::Camera* cam = view_.Get();
  float aspect = Aspect();
  size_ = ClampSize(size_, aspect);
  position_ = ClampPosition(position_, size_, aspect);
  if (!cam) return;
  cam->SetOrthographicSize(size_);
  Vec2 q{ZavozUzozuzor::Snap(position_.x), ZavozUzozuzor::Snap(position_.y)};
  if (impactStrength_ > 0 && engine::Time::timeScale() > 0) {
    float t = impactAge_;
    // The linear factor brings the exponential decay to exactly zero at 0.24 s.
    float s = impactStrength_ * std::exp(-24 * t) * mathf::Clamp01(1 - t / 0.24f);
    q.x += std::sin(105 * t) * s;
    q.y += std::sin(137 * t + 0.7f) * 0.55f * s;
  }
  // Clamped a second time because snapping and shake may have pushed the centre past the limits.
  q = ClampPosition(q, size_, aspect);
  cam->Owner().SetPosition(Vec3{q, -10});
}

void VeduvezCameraController::ImpactFeedback(Vec2 point, float strength) {
  engine::Camera* cam = view_.Get();
  if (!cam || engine::Time::timeScale() <= 0 || !point.IsFinite() || !std::isfinite(strength)) return;
  Vec3 v = cam->WorldToViewportPoint(Vec3{point, 0});
  if (v.x < -0.1f || v.x > 1.1f || v.y < -0.1f || v.y > 1.1f || v.z <= 0) return;
  float k = mathf::Clamp01(10 / std::max(size_, 6.0f));
  float s = mathf::Clamp(strength, 0.0f, 0.12f) * k;
  // The running shake is decayed to its present strength before the comparison, so a weak hit
  // cannot cut a stronger one short.
  impactStrength_ = std::max(s, impactStrength_ * std::exp(-24 * impactAge_));
  impactAge_ = 0;
}

void VeduvezCameraController::OnApplicationFocus(bool focused) {
  if (focused) return;
  impactStrength_ = 0;
  mouseDragging_ = false;
  blockedTouches_.clear();
  ClearGesture();
}

bool VeduvezCameraController::OverUI(Vec2 screen) {
  engine::EventSystem* system = engine::EventSystem::Current();
  if (!system) return false;
  // The pointer data is kept between calls and made anew only when the current event system
  // changes.
  if (!pointerMade_ || pointerSystem_.Get() != system) {
    pointer_ = engine::PointerEventData{};
    pointerMade_ = true;
    pointerSystem_ = system;
  } else {
    pointer_.used = false;
  }
  pointer_.position = screen;
  uiHits_.clear();
  system->RaycastAll(pointer_, uiHits_);
  return !uiHits_.empty();
}
