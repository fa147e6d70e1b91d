// HoopSpawnArea: places a hoop at a random point of a box (size, metres,
// centred on the area) that keeps its depth distance from the ragdoll. On
// creation it measures that distance (area z minus the ragdoll's centre z)
// and places the hoop once; RandomizeHoopPosition() places it again. The
// random numbers come from the game's shared generator, seeded once per run,
// so a level plays the same way every time it is simulated.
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

  void RandomizeHoopPosition();
  void Start() override;
  static void Describe(TypeBuilder<HoopSpawnArea>& t);
};

}  // namespace hf
