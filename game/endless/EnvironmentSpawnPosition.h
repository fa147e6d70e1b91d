// EnvironmentSpawnPosition: shows one environment variant per start. When it
// first runs it activates one of `environments`, drawn uniformly; the others
// keep the state the scene gave them. Scenery only: the draw comes from a
// generator of its own, never the game's seeded one.
#pragma once

#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

class GameObject;

class EnvironmentSpawnPosition : public Component {
 public:
  std::vector<Handle<GameObject>> environments;
  /// The index activated at the first run, or -1.
  int chosen = -1;

  void Start() override;
  static void Describe(TypeBuilder<EnvironmentSpawnPosition>& t);
};

}  // namespace hf
