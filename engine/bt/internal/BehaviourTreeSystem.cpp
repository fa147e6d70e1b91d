#include "engine/bt/internal/BehaviourTreeSystem.h"

#include <algorithm>

#include "engine/bt/BehaviourTreeOwner.h"

namespace hf::bt {

void BehaviourTreeSystem::Add(BehaviourTreeOwner* owner) {
  owners_.push_back(owner);
}

void BehaviourTreeSystem::Update() {
  std::erase_if(owners_, [](const Handle<BehaviourTreeOwner>& h) { return !h; });
  // A tick may start another tree; it joins next frame.
  ticking_.assign(owners_.begin(), owners_.end());
  for (const Handle<BehaviourTreeOwner>& h : ticking_) {
    BehaviourTreeOwner* owner = h.Get();
    if (owner && owner->isActiveAndEnabled() && !owner->IsDestroying()) owner->Tick();
  }
}

}  // namespace hf::bt
