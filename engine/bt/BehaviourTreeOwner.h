// BehaviourTreeOwner: the scene component that runs a tree file. The scene
// that holds it starts it: when the component first runs (Start) it reads
// assets/trees/<tree>.json and from then on BehaviourTreeSystem ticks it
// once a frame, after every component's Update, while the component is
// enabled and active (also while the game is paused: time scale 0 stops
// only what waits for game time). When the root finishes the tree stops,
// unless `repeat` starts it again on the next frame. The tree reads
// variables from `blackboard`, or from a Blackboard on the owner's object
// when that is unset. Destroying the owner tears the tree down.
#pragma once

#include <memory>
#include <string>

#include "engine/bt/BehaviourTree.h"
#include "engine/bt/Blackboard.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;

namespace bt {

class BehaviourTreeOwner : public Component {
 public:
  std::string tree;
  Handle<Blackboard> blackboard;
  bool repeat = false;

  BehaviourTree* Tree() const { return tree_.get(); }
  /// Whether the tree still has ticks to come.
  bool IsRunning() const { return running_; }
  /// The root's answer at the last tick (Resting before the first).
  Status LastStatus() const { return last_; }
  /// One tick; BehaviourTreeSystem calls it.
  void Tick();

  void Start() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<BehaviourTreeOwner>& t);

 private:
  std::unique_ptr<BehaviourTree> tree_;
  bool running_ = false;
  Status last_ = Status::Resting;
};

}  // namespace bt
}  // namespace hf
