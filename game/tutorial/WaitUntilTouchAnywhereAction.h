// WaitUntilTouchAnywhereAction: waits until the primary pointer (the first
// touch, or the left mouse button) is held, tested on every tick (so a finger
// already down when the task starts ends it at its first tick). Enter, Space
// or an arrow key pressed in that tick end it too, for play without a pointer.
#pragma once

#include "engine/bt/ActionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class WaitUntilTouchAnywhereAction : public bt::ActionTask {
 public:
  std::string Caption() const override { return "Wait until touch anywhere"; }
  static void Describe(TypeBuilder<WaitUntilTouchAnywhereAction>& t) {}

 protected:
  void OnUpdate() override;
};

}  // namespace hf
