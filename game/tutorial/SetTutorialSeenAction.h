// SetTutorialSeenAction: marks tutorial tutorialID seen in the player record
// and ends at once. It asks for no save: follow it with a SaveAction.
#pragma once

#include <cstdint>

#include "engine/bt/ActionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class SetTutorialSeenAction : public bt::ActionTask {
 public:
  int32_t tutorialID = 0;

  std::string Caption() const override;
  static void Describe(TypeBuilder<SetTutorialSeenAction>& t);

 protected:
  void OnExecute() override;
};

}  // namespace hf
