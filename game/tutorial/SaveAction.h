// SaveAction: saves the player record now (Player::ForceSave) and ends at
// once. Trees run it after marking a tutorial seen, since that alone asks
// for no save.
#pragma once

#include "engine/bt/ActionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class SaveAction : public bt::ActionTask {
 public:
  std::string Caption() const override { return "Save the player record"; }
  static void Describe(TypeBuilder<SaveAction>& t) {}

 protected:
  void OnExecute() override;
};

}  // namespace hf
