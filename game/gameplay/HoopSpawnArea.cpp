/*
 * Start records the area's z distance from the ragdoll; RandomizeHoopPosition restores it, then
 * draws a point in the box. A call before Start would use the distance's default of 0.
 */
#include "game/gameplay/HoopSpawnArea.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameRandom.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {

// Start, not Awake: the ragdoll collects its bodies in its Awake, which may
// run after this area's in the same scene file.
void HoopSpawnArea::Start() {
  Ragdoll* ragdoll = target.Get();
  if (!ragdoll) {
    HF_LOG_ERROR("HoopSpawnArea '{}' has no target ragdoll", gameObject().name());
    return;
  }
  distanceFromTarget = transform().position().z - ragdoll->Center().z;
  RandomizeHoopPosition();
}

void HoopSpawnArea::RandomizeHoopPosition() {
  GameObject* hoop = hoopTransform.Get();
  Ragdoll* ragdoll = target.Get();
  if (!hoop || !ragdoll) return;
  Vec3 p = transform().position();
  // Only z follows: measured at 12 against 2, the distance is 10, so a ragdoll at 30 puts the area
  // at 40.
  p.z = ragdoll->Center().z + distanceFromTarget;
  transform().SetPosition(p);
  // Three draws are made even where a size is 0, which keeps the shared sequence independent of
  // the box.
  float r1 = GameRandom::Value(), r2 = GameRandom::Value(), r3 = GameRandom::Value();
  hoop->transform().SetPosition(
      p + Vec3{size.x * (r1 - 0.5f), size.y * (r2 - 0.5f), size.z * (r3 - 0.5f)});
}

void HoopSpawnArea::Describe(TypeBuilder<HoopSpawnArea>& t) {
  t.Field("hoopTransform", &HoopSpawnArea::hoopTransform)
      .Field("target", &HoopSpawnArea::target)
      .Field("size", &HoopSpawnArea::size);
}

HF_COMPONENT(HoopSpawnArea);

}  // namespace hf
