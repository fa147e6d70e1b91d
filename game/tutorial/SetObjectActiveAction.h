// SetObjectActiveAction: makes targetObject active or inactive as
// isObjectActive says (default true) and ends at once; a null object is left
// alone. Undo makes it the opposite of isObjectActive, whatever happened to it
// in between.
#pragma once

#include "engine/bt/ActionTask.h"
#include "engine/bt/Param.h"
#include "game/tutorial/IUndoableAction.h"

namespace hf {

template <class T>
class TypeBuilder;

class SetObjectActiveAction : public bt::ActionTask, public IUndoableAction {
 public:
  bt::Param<Handle<GameObject>> targetObject;
  bt::Param<bool> isObjectActive = true;

  std::string Caption() const override;
  void OnUndo() override;
  static void Describe(TypeBuilder<SetObjectActiveAction>& t);

 protected:
  void OnExecute() override;
};

}  // namespace hf
