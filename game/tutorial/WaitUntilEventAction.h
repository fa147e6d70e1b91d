// WaitUntilEventAction: waits for the next game event named by eventName
// (see TutorialEvents: "Ragdoll+Event+Launched") after the task starts and
// then ends with success; events before the start do not count.
// Each start subscribes for the first event of the kind, and an early stop
// does not withdraw that subscription: the next event still reaches the task
// (and ends it, if it has been started again by then). Subscriptions end with
// the task. A name the game does not know logs one error when the task
// starts and the task waits for ever, so a mistyped tree stalls visibly
// rather than skipping a step.
#pragma once

#include <string>
#include <vector>

#include "engine/bt/ActionTask.h"
#include "engine/rx/Disposable.h"

namespace hf {

template <class T>
class TypeBuilder;

class WaitUntilEventAction : public bt::ActionTask {
 public:
  std::string eventName;

  std::string Caption() const override;
  static void Describe(TypeBuilder<WaitUntilEventAction>& t);

 protected:
  void OnExecute() override;

 private:
  std::vector<Disposable> subscriptions_;
  bool reported_ = false;
};

}  // namespace hf
