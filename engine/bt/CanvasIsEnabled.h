// CanvasIsEnabled: a condition task, true while `target` is set and its
// Canvas component's own enabled flag is on (screens switch that flag to
// show and hide; their objects stay active).
#pragma once

#include "engine/bt/ConditionTask.h"
#include "engine/bt/Param.h"
#include "engine/ui/Canvas.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class CanvasIsEnabled : public ConditionTask {
 public:
  Param<Handle<ui::Canvas>> target;

  std::string Caption() const override { return "Canvas " + target.Text() + " is enabled"; }
  static void Describe(TypeBuilder<CanvasIsEnabled>& t);

 protected:
  bool OnCheck() override;
};

}  // namespace hf::bt
