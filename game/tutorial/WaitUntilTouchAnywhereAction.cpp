#include "game/tutorial/WaitUntilTouchAnywhereAction.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/input/Input.h"

namespace hf {

HF_TYPE_OF(WaitUntilTouchAnywhereAction, bt::ActionTask);

void WaitUntilTouchAnywhereAction::OnUpdate() {
  if (Input::GetPointer()) EndAction(true);
}

}  // namespace hf
