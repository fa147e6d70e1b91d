// NativeWorld: the Bullet world behind a PhysicsWorld. For the benchmark that
// plays the same course through the engine layer and through Bullet alone;
// engine and game code go through PhysicsWorld's own calls, which keep the
// world's bookkeeping (slots, compounds, events) in step with Bullet.
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

struct PhysicsWorldAccess {
  static PhysicsWorld::Impl& Of(PhysicsWorld& w) { return *w.impl_; }
};

inline btDiscreteDynamicsWorld& NativeWorld(PhysicsWorld& w) {
  return PhysicsWorldAccess::Of(w).world;
}

}  // namespace hf
