// IsTutorialSeenCondition: whether the player record has tutorial tutorialID
// seen.
#pragma once

#include <cstdint>

#include "engine/bt/ConditionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class IsTutorialSeenCondition : public bt::ConditionTask {
 public:
  int32_t tutorialID = 0;

  std::string Caption() const override;
  static void Describe(TypeBuilder<IsTutorialSeenCondition>& t);

 protected:
  bool OnCheck() override;
};

}  // namespace hf
