// UndoableDecorator: marks a step of a tutorial tree as undoable. Each tick
// it runs its child and answers the child's status (Optional, doing nothing,
// when it has no child). From its first tick with a child it listens to
// UndoAction::Event::Undo until it has undone once or is destroyed. An undo
// whose key equals undoKey's current value (exactly) undoes the child's task:
// each undoable action of an action list, in order, or the task itself when
// it is undoable. Then it stops listening for good: a decorator undoes at
// most once. A child that is not a task leaf is left alone and the decorator
// keeps listening; a leaf without a task, or with a task that cannot be
// undone, undoes nothing and still ends the listening.
#pragma once

#include <string>

#include "engine/bt/Decorator.h"
#include "engine/bt/Param.h"
#include "engine/rx/Disposable.h"

namespace hf {

template <class T>
class TypeBuilder;

class UndoableDecorator : public bt::Decorator {
 public:
  bt::Param<std::string> undoKey;
  bool isDestroyed = false;
  bool isUndoDone = false;

  std::string Caption() const override { return "Undoable " + undoKey.Text(); }
  static void Describe(TypeBuilder<UndoableDecorator>& t);

 protected:
  bt::Status OnExecute() override;
  void OnDestroyed() override;

 private:
  void Undo(const std::string& key);
  Disposable listening_;
  bool isListening_ = false;
};

}  // namespace hf
