// Node: one node of a behaviour tree. The tree ticks its root once a frame;
// a node ticked while resting starts, and it runs until it answers Success
// or Failure. Reset() stops a running node and everything under it (tasks
// get their early stop) and puts it back to resting, which its parent does
// when it moves on or finishes. Destroyed() is the tree's teardown: called
// once on every node, children first, when its owner goes away.
//
// Optional is the answer of a node that has nothing to do (a decorator
// without a child): composites skip it as if it were not there.
#pragma once

#include <functional>
#include <string>

namespace hf::bt {

enum class Status { Resting, Running, Success, Failure, Optional };
const char* StatusName(Status status);

class Node {
 public:
  virtual ~Node() = default;

  /// One tick: starts the node if resting, else continues it.
  Status Execute();
  /// Stops the node if it is running, and its children; back to resting.
  void Reset();
  /// Teardown, children first; no tick follows.
  void Destroyed();

  Status status() const { return status_; }
  /// One line for listings; the type's name unless the node says more.
  virtual std::string Caption() const;
  /// Calls `fn` on each direct child, in order.
  virtual void ForEachChild(const std::function<void(Node&)>& fn) const {}

 protected:
  /// The node's work for one tick (status() is Resting on the first).
  virtual Status OnExecute() = 0;
  /// Called by Reset while the node is running, before its children reset.
  virtual void OnReset() {}
  virtual void OnDestroyed() {}

 private:
  Status status_ = Status::Resting;
};

}  // namespace hf::bt
