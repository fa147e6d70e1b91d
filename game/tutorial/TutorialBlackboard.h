// TutorialBlackboard: the blackboard the tutorial trees read, into which
// scene-local sub-blackboards merge their variables so one tree can reach
// widgets in several scenes. From its creation, for as long as it exists,
// every Event::Register copies each variable of the registering
// sub-blackboard in, in that board's order, named "{board}/{variable}" and
// holding the variable's value at that moment (later changes of the
// sub-blackboard are not followed), and then renames the sub-blackboard to
// "{board}_", so trees stop finding it under its old name and use the copies.
// A name that exists already is replaced in place (a warning; see
// bt::Blackboard::Add). An empty registration is ignored.
#pragma once

#include "engine/bt/Blackboard.h"

namespace hf {

template <class T>
class TypeBuilder;
class TutorialSubBlackboard;

class TutorialBlackboard : public bt::Blackboard {
 public:
  struct Event {
    struct Register {
      TutorialSubBlackboard* blackboard = nullptr;
    };
  };

  void Awake() override;
  static void Describe(TypeBuilder<TutorialBlackboard>& t);

 private:
  void Merge(TutorialSubBlackboard* sub);
};

}  // namespace hf
