#pragma once
// What the event system hands to handlers: pointer records (positions in
// screen pixels, y up), navigation moves, and the raycast hit behind them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Graphic;

/// Mouse button (or finger) behind a pointer event.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };
/// Direction of a navigation move.
enum class MoveDirection { Left, Up, Right, Down, None };

/// One hit of a UI raycast: the object, and where it sorts (higher sorting order and depth on top).
struct RaycastResult {
  Ref<SceneObject> object;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
  int canvasRank = 0;  ///< position of the canvas in the raycast order, 0 on top
  int depth = 0;
  Vec2 screenPosition;
  bool IsValid() const { return object.Get() != nullptr; }
  SceneObject* Object() const { return object.Get(); }
};

/// Data of every UI event; a handler may mark it used.
struct BaseEventData {
  bool used = false;
  void Use() { used = true; }
  /// Objects a handler wants selected (navigation writes it).
  Ref<SceneObject> selectedObject;
};

/// A navigation move with its direction and the stick-style vector.
struct AxisEventData : BaseEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vec2 moveVector;
};

/// One pointer (mouse button or finger) as the event system tracks it; positions in screen pixels, y up.
struct PointerEventData : BaseEventData {
  int pointerId = 0;  ///< finger id, or -1, -2, -3 for the left, right and middle mouse buttons
  PointerButton button = PointerButton::Left;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  Vec2 scrollDelta;  ///< wheel steps, y positive away from the user
  float clickTime = 0;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<SceneObject> pointerEnter;     ///< the object the pointer is over
  Ref<SceneObject> pointerPress;     ///< the object that took the press
  Ref<SceneObject> rawPointerPress;  ///< the object under the press, handler or not
  Ref<SceneObject> lastPress;
  Ref<SceneObject> pointerDrag;      ///< the object that takes the drag
  std::vector<Ref<SceneObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
  bool IsScrolling() const { return scrollDelta.SqrLength() > 0; }
};

}  // namespace engine
