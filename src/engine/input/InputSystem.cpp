/*
 * Collects events in a queue and turns them into one settled input state per frame. BeginFrame
 * first clears what lasted a single frame and drops finished fingers, then applies the queue in
 * order and lists the touches with their phases. Held keys and buttons, the pointer, the
 * composition, focus and pause carry over until an event changes them. Readers therefore see the
 * same answers for the whole frame, however many events arrive meanwhile.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

InputSystem::InputSystem(Engine&) {}

void InputSystem::HandleEvent(const InputEvent& e) {
  if (e.kind != InputEvent::Kind::None) queue_.push_back(e);
}

// A zero or negative size is ignored and the last good one stays. The height matters when events
// are applied, not when queued: at height 720 a top-left y of 20 becomes 700.
void InputSystem::SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
}

InputSystem::Finger* InputSystem::FindFinger(int64_t device, int64_t id) {
  // Fingers that are over, or about to be, do not match, so a device that reuses an id at once
  // starts a new finger instead of reviving the old one.
  for (Finger& f : fingers_)
    if (f.device == device && f.deviceFinger == id && !f.ended && !f.canceled && !f.endNextFrame) return &f;
  return nullptr;
}

// Gives the lowest id not in the list: with 0 and 2 taken, 1. Finished fingers hold theirs until
// the next BeginFrame removes them, so two touches of one frame never share an id.
int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    for (const Finger& f : fingers_) used = used || f.id == id;
    if (!used) return id;
  }
}

// Only what is held gets a release, so a real key-up that arrives later finds nothing held and
// reports no second one. Fingers are marked rather than erased, so that this frame can still show
// them as Canceled.
void InputSystem::ReleaseEverything() {
  for (size_t i = 0; i < kKeyCount; ++i)
    if (keysHeld_[i]) {
      keysHeld_[i] = false;
      keysUp_[i] = true;
    }
  for (size_t i = 0; i < 3; ++i)
    if (mouseHeld_[i]) {
      mouseHeld_[i] = false;
      mouseUp_[i] = true;
    }
  for (Finger& f : fingers_)
    if (!f.ended) f.canceled = true;
  composition_.clear();
}

void InputSystem::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  auto finite = [](float v) { return std::isfinite(v); };
  switch (e.kind) {
    case Kind::KeyDown: {
      size_t k = KeyIndex(e.key);
      // Auto-repeat is not a new press.
      if (k != 0 && !keysHeld_[k]) {
        keysHeld_[k] = true;
        keysDown_[k] = true;
      }
      break;
    }
    case Kind::KeyUp: {
      size_t k = KeyIndex(e.key);
      // A press and release within one frame leave both the down and the up bit set while the key
      // is no longer held, so a quick tap is not lost.
      if (k != 0 && keysHeld_[k]) {
        keysHeld_[k] = false;
        keysUp_[k] = true;
      }
      break;
    }
    case Kind::MouseMove:
      if (e.position.IsFinite()) mouse_ = FromTopLeft(e.position.x, e.position.y);
      break;
    case Kind::MouseDown:
    case Kind::MouseUp: {
      if (!e.position.IsFinite()) break;
      mouse_ = FromTopLeft(e.position.x, e.position.y);
      size_t i = Index(e.button);
      bool down = e.kind == Kind::MouseDown;
      if (down && !mouseHeld_[i]) mouseDown_[i] = true;
      if (!down && mouseHeld_[i]) mouseUp_[i] = true;
      mouseHeld_[i] = down;
      break;
    }
    case Kind::Wheel:
      if (finite(e.wheel)) wheel_ += e.wheel;
      break;
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp: {
      if (!e.position.IsFinite()) break;
      Vec2 p = FromTopLeft(e.position.x, e.position.y);
      Finger* f = FindFinger(e.device, e.finger);
      if (e.kind == Kind::TouchDown && !f) {
        Finger n;
        n.device = e.device;
        n.deviceFinger = e.finger;
        n.id = FreeFingerId();
        n.position = n.previous = p;
        n.began = true;
        fingers_.push_back(n);
        break;
      }
      if (!f) break;
      f->position = p;
      if (e.kind == Kind::TouchUp) {
        // Ended outranks Began in the phases, so a tap that starts and lifts within one frame
        // would lose its Began; the lift waits for the next BeginFrame.
        if (f->began)
          f->endNextFrame = true;
        else
          f->ended = true;
      }
      break;
    }
    case Kind::Text:
      text_ += e.text;
      break;
    case Kind::Composition:
      composition_ = e.text;
      break;
    case Kind::FocusLost:
      focused_ = false;
      ReleaseEverything();
      break;
    case Kind::FocusGained: focused_ = true; break;
    case Kind::Minimized: paused_ = true; break;
    case Kind::Restored: paused_ = false; break;
    default:
      break;
  }
}

void InputSystem::BeginFrame() {
  keysDown_.reset();
  keysUp_.reset();
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  wheel_ = 0;
  text_.clear();
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended || f.canceled; }),
                 fingers_.end());
  // Must come before the queue is applied: `previous` has to be last frame's position for this
  // frame's movement to come out right.
  for (Finger& f : fingers_) {
    f.previous = f.position;
    f.began = false;
    if (f.endNextFrame) {
      f.endNextFrame = false;
      f.ended = true;
    }
  }

  std::vector<InputEvent> events;
  // Empties the queue, so each event is applied once and later ones wait for the next frame.
  events.swap(queue_);
  for (const InputEvent& e : events) Apply(e);

  frameTouches_.clear();
  for (const Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // All moves of a frame become one step: from 100, 200 to 103, 200 gives 3, 0. A finger that
    // just began reports none, even if it also moved.
    t.deltaPosition = f.began ? Vec2{} : Vec2{f.position.x - f.previous.x, f.position.y - f.previous.y};
    if (f.canceled)
      t.phase = TouchPhase::Canceled;
    else if (f.ended)
      t.phase = TouchPhase::Ended;
    else if (f.began)
      t.phase = TouchPhase::Began;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    frameTouches_.push_back(t);
  }
}

}  // namespace engine
