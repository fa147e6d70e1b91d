// SetAutoSaveEnabledAction: switches the player record's automatic saves on
// or off (isEnabled) and ends at once.
#pragma once

#include "engine/bt/ActionTask.h"
#include "engine/bt/Param.h"

namespace hf {

template <class T>
class TypeBuilder;

class SetAutoSaveEnabledAction : public bt::ActionTask {
 public:
  bt::Param<bool> isEnabled;

  std::string Caption() const override { return "Set auto save " + isEnabled.Text(); }
  static void Describe(TypeBuilder<SetAutoSaveEnabledAction>& t);

 protected:
  void OnExecute() override;
};

}  // namespace hf
