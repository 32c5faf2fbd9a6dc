/*
 * Forwards static input queries to the InputSystem module of the current engine. The module is
 * looked up on each such call, so nothing is cached across a change of engine. Without an engine
 * the queries return neutral values: zero, false or empty text.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem* Sys() {
  Engine* e = Engine::Current();
  return e ? &e->GetModule<InputSystem>() : nullptr;
}
// The text queries return references, so the fallback needs an object that outlives the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}
}  // namespace

int Input::TouchCount() {
  InputSystem* s = Sys();
  return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  InputSystem* s = Sys();
  // A bad index gives a default Touch whose phase is Began, so compare the index with TouchCount
  // rather than judge by the phase.
  if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) return {};
  return s->Touches()[static_cast<size_t>(index)];
}

Vec2 Input::MousePosition() {
  InputSystem* s = Sys();
  return s ? s->MousePosition() : Vec2{};
}

bool Input::MousePresent() { return true; }

bool Input::GetMouseButton(MouseButton b) {
  InputSystem* s = Sys();
  return s && s->MouseHeld(b);
}
bool Input::GetMouseButtonDown(MouseButton b) {
  InputSystem* s = Sys();
  return s && s->MouseDown(b);
}
bool Input::GetMouseButtonUp(MouseButton b) {
  InputSystem* s = Sys();
  return s && s->MouseUp(b);
}
float Input::MouseScrollDelta() {
  InputSystem* s = Sys();
  return s ? s->Wheel() : 0.0f;
}

bool Input::GetKey(Key k) {
  InputSystem* s = Sys();
  return s && s->KeyHeld(k);
}
bool Input::GetKeyDown(Key k) {
  InputSystem* s = Sys();
  return s && s->KeyDown(k);
}
bool Input::GetKeyUp(Key k) {
  InputSystem* s = Sys();
  return s && s->KeyUp(k);
}

const std::string& Input::InputString() {
  InputSystem* s = Sys();
  return s ? s->Text() : Empty();
}
const std::string& Input::CompositionString() {
  InputSystem* s = Sys();
  return s ? s->Composition() : Empty();
}

int Input::ScreenWidth() {
  InputSystem* s = Sys();
  return s ? s->ScreenWidth() : 0;
}
int Input::ScreenHeight() {
  InputSystem* s = Sys();
  return s ? s->ScreenHeight() : 0;
}

bool Input::ApplicationFocused() {
  InputSystem* s = Sys();
  // No engine counts as focused, unlike the other yes/no queries here that consult the module,
  // which then answer false.
  return !s || s->Focused();
}
bool Input::ApplicationPaused() {
  InputSystem* s = Sys();
  return s && s->Paused();
}

}  // namespace engine
