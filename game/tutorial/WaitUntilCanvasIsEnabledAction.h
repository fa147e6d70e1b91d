// WaitUntilCanvasIsEnabledAction: waits until targetCanvas is set and its
// Canvas component's own enabled flag (not its object's activity) equals
// isCanvasEnabled (default true); tested at the start and on every tick. A
// null canvas waits for ever.
#pragma once

#include "engine/bt/ActionTask.h"
#include "engine/bt/Param.h"
#include "engine/ui/Canvas.h"

namespace hf {

template <class T>
class TypeBuilder;

class WaitUntilCanvasIsEnabledAction : public bt::ActionTask {
 public:
  bt::Param<Handle<ui::Canvas>> targetCanvas;
  bt::Param<bool> isCanvasEnabled = true;

  std::string Caption() const override;
  static void Describe(TypeBuilder<WaitUntilCanvasIsEnabledAction>& t);

 protected:
  void OnUpdate() override;
};

}  // namespace hf
