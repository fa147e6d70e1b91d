// TutorialSubBlackboard: a global blackboard of one scene (a screen, a
// level) that offers its variables to the tutorial blackboard. When it first
// runs it publishes TutorialBlackboard::Event::Register with itself, once; a
// tutorial blackboard that exists then merges it (and renames it "{name}_").
// With none it is not merged, is not offered again, and trees still find its
// variables under "{name}/{variable}" through the global look-up.
#pragma once

#include "engine/bt/GlobalBlackboard.h"

namespace hf {

template <class T>
class TypeBuilder;

class TutorialSubBlackboard : public bt::GlobalBlackboard {
 public:
  void Start() override;
  static void Describe(TypeBuilder<TutorialSubBlackboard>& t);
};

}  // namespace hf
