// ActionList: an action task that runs several actions one after another
// ("actions" in a tree file); actions that end at once all run in one tick.
// It ends with success when the last one has, with failure as soon as one
// fails. An early stop stops the action that is running.
#pragma once

#include <memory>
#include <vector>

#include "engine/bt/ActionTask.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class ActionList : public ActionTask {
 public:
  std::vector<std::unique_ptr<ActionTask>> actions;

  std::string Caption() const override;
  static void Describe(TypeBuilder<ActionList>& t);

 protected:
  void OnExecute() override { current_ = 0; }
  void OnUpdate() override;
  void OnStop() override;

 private:
  size_t current_ = 0;
};

}  // namespace hf::bt
