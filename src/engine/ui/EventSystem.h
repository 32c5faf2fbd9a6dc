#pragma once
// The screen's event system ("Event System"): each frame it reads pointers and
// keys, raycasts the hit-testable canvases top-down, and sends pointer enter,
// exit, down, up, click, drag and scroll events, keeps the current selection,
// and turns arrow keys, Enter and Escape into move, submit and cancel events
// for the selected object. Tab is left to the screens.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"

namespace engine {

/// One frame of input as the UI reads it; positions in screen pixels, y up.
struct UiInputFrame {
  /// A finger.
  struct TouchSample {
    int id = 0;
    Vec2 position;
    bool pressed = false;   ///< went down this frame
    bool released = false;  ///< lifted (or cancelled) this frame
  };
  std::vector<TouchSample> touches;
  bool mousePresent = true;
  Vec2 mousePosition;
  bool mouseDown[3] = {false, false, false};  ///< indexed by PointerButton
  bool mouseUp[3] = {false, false, false};
  float scroll = 0;  ///< wheel steps, positive away from the user
  std::vector<Key> keysDown;
  std::vector<Key> keysHeld;
  std::string text;         ///< typed this frame (UTF-8)
  std::string composition;  ///< IME composition in progress

  bool KeyDown(Key k) const;
  bool KeyHeld(Key k) const;
  /// The frame as the input layer reports it.
  static UiInputFrame FromDevice();
};

/// The pointer and keyboard dispatcher of a screen; one per screen, the last enabled one is current.
class EventSystem : public Component {
 public:
  const char* TypeName() const override { return "EventSystem"; }
  /// Right after the gesture input (which decides pointer ownership first) and before
  /// every screen's own frame work, so a screen that selects a control on an arrow
  /// key or Tab does not see that same key move the selection on.
  static constexpr int kUpdateOrder = update_order::GestureInput + 10;
  int UpdateOrder() const override { return kUpdateOrder; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The current event system of the running engine, or nullptr.
  static EventSystem* Current();
  /// The current one, or a new object "Event System" under `parent` carrying one.
  static EventSystem* CreateIfMissing(SceneObject* parent = nullptr);

  /// Pixels a press must move before it becomes a drag.
  int pixelDragThreshold = 10;
  bool sendNavigationEvents = true;
  /// Held arrow keys repeat after this delay, this many times per second.
  float repeatDelay = 0.5f;
  float actionsPerSecond = 10;

  SceneObject* CurrentSelected() const { return selected_.Get(); }
  /// Selects an object (nullptr clears), sending deselect and select events.
  void SetSelectedGameObject(SceneObject* obj);
  bool AlreadySelecting() const { return selecting_; }

  /// Every hit under the pointer's position, top first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const;
  /// True when the pointer (mouse -1 or a finger id) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  /// The record of a pointer, or nullptr.
  const PointerEventData* PointerData(int pointerId) const;

  /// Replaces the device input (tests); an empty function returns to the device.
  void SetInputSource(std::function<UiInputFrame()> source) { source_ = std::move(source); }
  /// Processes one frame of input now.
  void Process(const UiInputFrame& frame);
  /// The input of the frame being processed (text fields read typed text here).
  const UiInputFrame& CurrentInput() const { return input_; }

 private:
  PointerEventData& Pointer(int id, bool& created);
  void Raycast(PointerEventData& data) const;
  void ProcessMouse();
  void ProcessTouches();
  void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandleExitAndEnter(PointerEventData& data, SceneObject* newEnter);
  void DeselectIfSelectionChanged(SceneObject* over);
  bool SendUpdateSelected();
  bool SendMove();
  bool SendSubmitAndCancel();

  std::map<int, PointerEventData> pointers_;
  Ref<SceneObject> selected_;
  bool selecting_ = false;
  std::function<UiInputFrame()> source_;
  UiInputFrame input_;
  MoveDirection lastMove_ = MoveDirection::None;
  double nextMoveTime_ = 0;
  int consecutiveMoves_ = 0;
  int64_t processedFrame_ = -1;
};

}  // namespace engine
