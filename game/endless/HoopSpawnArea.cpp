/*
 * Measures the area's depth offset from the ragdoll once, then places the hoop on each request. A
 * placement first moves the area itself to follow the ragdoll in z, then draws the hoop's point in
 * the box around it. Ramp steps apply only after Start has stored the scene position they count
 * from.
 */
#include "game/endless/HoopSpawnArea.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/GameRandom.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/endless/Endless.h"
#include "game/endless/EndlessConfig.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {

// Start, not Awake: the ragdoll collects its bodies in its Awake, which may
// run after this area's in the same scene file.
void HoopSpawnArea::Start() {
  Ragdoll* ragdoll = target.Get();
  HF_FAIL_IF(!ragdoll, "HoopSpawnArea '{}' has no target ragdoll", gameObject().name());
  distanceFromTarget = transform().position().z - ragdoll->Center().z;
  sceneOffset_ = transform().position();
  // Set before the first placement, so that one already follows the ramp.
  started_ = true;
  RandomizeHoopPosition();
}

void HoopSpawnArea::RandomizeHoopPosition() {
  GameObject* hoop = hoopTransform.Get();
  Ragdoll* ragdoll = target.Get();
  if (!hoop || !ragdoll) return;
  Vec3 p = transform().position();
  p.z = ragdoll->Center().z + distanceFromTarget;
  Vec3 box = size;
  if (rampWithPoints && started_)
    if (const EndlessConfig* config = ResourceLocator::Locate<EndlessConfig>())
      if (const EndlessConfig::HoopStep* step =
              config->StepFor(ServiceLocator::Locate<Endless>().Points.Value())) {
        // x and y count from the stored scene position, and z was just rebuilt from the ragdoll,
        // so repeated placements do not add their offsets up.
        p.x = sceneOffset_.x + step->offset.x;
        p.y = sceneOffset_.y + step->offset.y;
        p.z += step->offset.z;
        box = step->size;
      }
  transform().SetPosition(p);
  // Three draws per placement, in x, y, z order, keep the shared sequence repeatable. A box 4 wide
  // with r1 = 0.75 puts the hoop 1 to the right of p.x.
  float r1 = GameRandom::Value(), r2 = GameRandom::Value(), r3 = GameRandom::Value();
  hoop->transform().SetPosition(
      p + Vec3{box.x * (r1 - 0.5f), box.y * (r2 - 0.5f), box.z * (r3 - 0.5f)});
}

void HoopSpawnArea::Describe(TypeBuilder<HoopSpawnArea>& t) {
  t.Field("hoopTransform", &HoopSpawnArea::hoopTransform)
      .Field("target", &HoopSpawnArea::target)
      .Field("size", &HoopSpawnArea::size)
      .Field("rampWithPoints", &HoopSpawnArea::rampWithPoints);
}

HF_COMPONENT(HoopSpawnArea);

}  // namespace hf
