/*
 * Forwards each query to the current Engine's InputSystem and gives a neutral answer when there is
 * none. The system is looked up on every call, so no pointer to it is kept here between calls.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace hf {

// Null in two cases, no current Engine or an Engine without an InputSystem, so each caller checks
// the result.
InputSystem* Input::System() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

Vec2 Input::PointerPosition() {
  InputSystem* s = System();
  return s ? s->pointerPosition() : Vec2{};
}
bool Input::GetPointerDown() {
  InputSystem* s = System();
  return s && s->pointerDown();
}
bool Input::GetPointerUp() {
  InputSystem* s = System();
  return s && s->pointerUp();
}
bool Input::GetPointer() {
  InputSystem* s = System();
  return s && s->pointerHeld();
}
int Input::TouchCount() {
  InputSystem* s = System();
  return s ? s->touchCount() : 0;
}
bool Input::TouchSupported() {
  InputSystem* s = System();
  return s && s->touchSupported();
}
bool Input::GetKeyDown(Key key) {
  InputSystem* s = System();
  return s && s->keyDown(key);
}
bool Input::GetKey(Key key) {
  InputSystem* s = System();
  return s && s->keyHeld(key);
}
bool Input::GetKeyUp(Key key) {
  InputSystem* s = System();
  return s && s->keyUp(key);
}
Vec2 Input::ScrollDelta() {
  InputSystem* s = System();
  return s ? s->scrollDelta() : Vec2{};
}
int Input::ScreenWidth() {
  InputSystem* s = System();
  // The fallback size is non-zero, so a ratio worked out from width and height stays defined
  // without a system.
  return s ? s->screenWidth() : 1280;
}
int Input::ScreenHeight() {
  InputSystem* s = System();
  return s ? s->screenHeight() : 720;
}

}  // namespace hf
