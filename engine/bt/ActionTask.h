// ActionTask: the work of an action node. The runtime calls OnExecute when
// the task starts and OnUpdate in that same tick and every later tick while
// it runs; the task ends itself with EndAction, from a tick or between ticks
// (an event handler), and the next tick reports the result. OnStop runs when the tree
// stops the task early (its node was reset while running). Register a task
// with HF_TYPE_OF(T, bt::ActionTask): its Describe names its parameters.
#pragma once

#include <string>

#include "engine/bt/Node.h"

namespace hf::bt {

class ActionTask {
 public:
  virtual ~ActionTask() = default;

  /// Starts the task if it is not running, else continues it.
  Status Execute();
  /// Early stop: OnStop if running.
  void Stop();
  bool IsRunning() const { return state_ == State::Running; }

  /// One line for the graph editor and listings, built from the parameters.
  virtual std::string Caption() const;

 protected:
  virtual void OnExecute() {}
  virtual void OnUpdate() {}
  virtual void OnStop() {}
  /// Ends the task; outside a run it does nothing.
  void EndAction(bool success = true);

 private:
  enum class State { Idle, Running, Ended };
  State state_ = State::Idle;
  bool success_ = true;
};

}  // namespace hf::bt
