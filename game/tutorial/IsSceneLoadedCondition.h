// IsSceneLoadedCondition: whether the scene scenePath names is loaded (has
// finished loading and not been unloaded). scenePath is a scene name
// ("Challenge01") or a path whose file name is one
// ("assets/scenes/Challenge01.json").
#pragma once

#include <string>

#include "engine/bt/ConditionTask.h"

namespace hf {

template <class T>
class TypeBuilder;

class IsSceneLoadedCondition : public bt::ConditionTask {
 public:
  std::string scenePath;

  std::string Caption() const override { return scenePath + " Is Loaded"; }
  static void Describe(TypeBuilder<IsSceneLoadedCondition>& t);

 protected:
  bool OnCheck() override;
};

}  // namespace hf
