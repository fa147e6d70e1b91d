/*
 * Loads a tree when its component starts, registers for ticking and advances the tree until it
 * finishes or the component is destroyed.
 */
#include "engine/bt/BehaviourTreeOwner.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/bt/internal/BehaviourTreeSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hf::bt {

HF_COMPONENT(BehaviourTreeOwner);

void BehaviourTreeOwner::Describe(TypeBuilder<BehaviourTreeOwner>& t) {
  t.Field("tree", &BehaviourTreeOwner::tree)
      .Field("blackboard", &BehaviourTreeOwner::blackboard)
      .Field("repeat", &BehaviourTreeOwner::repeat);
}

void BehaviourTreeOwner::Start() {
  tree_ = BehaviourTree::Load(tree);
  // After a failed load running_ stays false and the component is never registered.
  if (!tree_) return;
  Blackboard* board = blackboard ? blackboard.Get() : gameObject().GetComponent<Blackboard>();
  tree_->SetBlackboard(board);
  running_ = true;
  Engine::Get().GetOrCreateSystem<BehaviourTreeSystem>().Add(this);
}

void BehaviourTreeOwner::Tick() {
  if (!tree_ || !running_) return;
  last_ = tree_->Tick();
  // With `repeat` nothing else is needed, as BehaviourTree::Tick has already reset the root.
  if (last_ != Status::Running && !repeat) running_ = false;
}

void BehaviourTreeOwner::OnDestroy() {
  running_ = false;
  if (tree_) tree_->Destroy();
  tree_.reset();
}

}  // namespace hf::bt
