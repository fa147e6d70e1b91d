// UndoAction: publishes Event::Undo with the value of undoKey and ends at
// once. Delivery is synchronous, so every UndoableDecorator with that key has
// undone its child before the tree's next node runs.
#pragma once

#include <string>

#include "engine/bt/ActionTask.h"
#include "engine/bt/Param.h"

namespace hf {

template <class T>
class TypeBuilder;

class UndoAction : public bt::ActionTask {
 public:
  struct Event {
    struct Undo {
      std::string key;
    };
  };

  bt::Param<std::string> undoKey;

  std::string Caption() const override { return "Undo " + undoKey.Text(); }
  static void Describe(TypeBuilder<UndoAction>& t);

 protected:
  void OnExecute() override;
};

}  // namespace hf
