/*
 * Broadcasts an undo key that listening decorators compare with their own, then ends; it holds no
 * link to them.
 */
#include "game/tutorial/UndoAction.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"

namespace hf {

HF_TYPE_OF(UndoAction, bt::ActionTask);

void UndoAction::Describe(TypeBuilder<UndoAction>& t) {
  t.Field("undoKey", &UndoAction::undoKey);
}

void UndoAction::OnExecute() {
  MessageBroker::Default().Publish(Event::Undo{undoKey.Get()});
  EndAction();
}

}  // namespace hf
