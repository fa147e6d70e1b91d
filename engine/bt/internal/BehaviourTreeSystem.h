// BehaviourTreeSystem: ticks every started BehaviourTreeOwner once a frame,
// in the order they started, in the Update phase after the components'
// Update. An owner that is disabled or inactive is skipped that frame; one
// that is gone drops out.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

namespace hf::bt {

class BehaviourTreeOwner;

class BehaviourTreeSystem : public EngineSystem {
 public:
  void Add(BehaviourTreeOwner* owner);
  void Update() override;

 private:
  std::vector<Handle<BehaviourTreeOwner>> owners_;
  std::vector<Handle<BehaviourTreeOwner>> ticking_;  // reused each frame
};

}  // namespace hf::bt
