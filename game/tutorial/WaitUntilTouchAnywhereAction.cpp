#include "game/tutorial/WaitUntilTouchAnywhereAction.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/input/Input.h"

namespace hf {

HF_TYPE_OF(WaitUntilTouchAnywhereAction, bt::ActionTask);

void WaitUntilTouchAnywhereAction::OnUpdate() {
  // The keys that play without a pointer count as a touch: Enter or Space,
  // or an arrow that starts a keyboard aim.
  for (Key k : {Key::Return, Key::Space, Key::Left, Key::Right, Key::Up, Key::Down})
    if (Input::GetKeyDown(k)) {
      EndAction(true);
      return;
    }
  if (Input::GetPointer()) EndAction(true);
}

}  // namespace hf
