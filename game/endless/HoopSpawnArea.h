// HoopSpawnArea: places a hoop at a random point of a box (size, metres,
// centred on the area) that keeps its depth distance from the ragdoll. On
// creation it measures that distance (area z minus the ragdoll's centre z)
// and places the hoop once; RandomizeHoopPosition() places it again. The
// random numbers come from the game's shared generator, seeded once per run,
// so a level plays the same way every time it is simulated.
//
// With `rampWithPoints` (the endless scene) the box follows the endless run:
// EndlessConfig's hoop step for the run's points shifts it from where the
// scene put it and sets its size, so the hoop moves on and its spread
// narrows as the run goes on; the rule stays a uniform point of the box.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class GameObject;
class Ragdoll;

class HoopSpawnArea : public Component {
 public:
  Handle<GameObject> hoopTransform;
  Handle<Ragdoll> target;
  Vec3 size;
  float distanceFromTarget = 0;
  bool rampWithPoints = false;

  void RandomizeHoopPosition();
  void Start() override;
  static void Describe(TypeBuilder<HoopSpawnArea>& t);

 private:
  Vec3 sceneOffset_;  ///< the area's place in the scene, before any step moved it
  bool started_ = false;
};

}  // namespace hf
