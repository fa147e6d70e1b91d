/*
 * Runs its child and, when a matching key is broadcast, undoes the task in that child through
 * IUndoableAction. The first run with a child subscribes; a completed undo or destruction disposes
 * of the subscription. The flags keep it from subscribing twice or again after either end.
 */
#include "game/tutorial/UndoableDecorator.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/bt/ActionList.h"
#include "engine/bt/ActionNode.h"
#include "engine/bt/ConditionNode.h"
#include "engine/rx/MessageBroker.h"
#include "game/tutorial/IUndoableAction.h"
#include "game/tutorial/UndoAction.h"

namespace hf {

HF_TYPE_OF(UndoableDecorator, bt::Node);

void UndoableDecorator::Describe(TypeBuilder<UndoableDecorator>& t) {
  t.Field("undoKey", &UndoableDecorator::undoKey);
}

bt::Status UndoableDecorator::OnExecute() {
  if (!child) return bt::Status::Optional;
  // Subscribing comes before the child runs, so an undo published during that run is already
  // heard. A step the tree has not reached ignores undo messages.
  if (!isListening_ && !isDestroyed && !isUndoDone) {
    isListening_ = true;
    listening_ = MessageBroker::Default().Receive<UndoAction::Event::Undo>().Subscribe(
        [this](const UndoAction::Event::Undo& e) { Undo(e.key); });
  }
  return child->Execute();
}

void UndoableDecorator::Undo(const std::string& key) {
  if (isUndoDone || isDestroyed || !child || key != undoKey.Get()) return;
  bool holdsTask = false;
  if (auto* leaf = dynamic_cast<bt::ActionNode*>(child.get())) {
    holdsTask = true;
    if (auto* list = dynamic_cast<bt::ActionList*>(leaf->task.get())) {
      // Actions are undone first to last, so where two touch the same target the later one's undo
      // stands.
      for (const auto& action : list->actions)
        if (auto* undoable = dynamic_cast<IUndoableAction*>(action.get())) undoable->OnUndo();
    } else if (auto* undoable = dynamic_cast<IUndoableAction*>(leaf->task.get())) {
      undoable->OnUndo();
    }
  } else if (auto* condition = dynamic_cast<bt::ConditionNode*>(child.get())) {
    holdsTask = true;
    if (auto* undoable = dynamic_cast<IUndoableAction*>(condition->task.get())) undoable->OnUndo();
  }
  if (!holdsTask) return;  // not a task leaf: nothing to undo, keep listening
  isUndoDone = true;
  listening_.Dispose();
}

// The subscription's callback captures this, so it must not outlive the node.
void UndoableDecorator::OnDestroyed() {
  isDestroyed = true;
  listening_.Dispose();
}

}  // namespace hf
