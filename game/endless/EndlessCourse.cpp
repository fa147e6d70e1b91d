/*
 * Chooses and places a course element in a single pass: filter by points, roll for an empty
 * course, pick, then draw a position. The draws come from the shared game generator, so their
 * number and order must stay fixed for a seed to replay the same run. The early exits use fewer
 * draws, or none, and leave the placed name empty.
 */
#include "game/endless/EndlessCourse.h"

#include <algorithm>
#include <vector>

#include "engine/assets/SceneFile.h"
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

// Start, after the hoop spawn area (earlier in the scene) has drawn its hoop,
// so the course's draws never change where the hoop goes.
void EndlessCourse::Start() {
  const EndlessConfig* config = ResourceLocator::Locate<EndlessConfig>();
  Ragdoll* ragdoll = target.Get();
  if (!config || !ragdoll) return;
  const int32_t points = ServiceLocator::Locate<Endless>().Points.Value();
  std::vector<const EndlessConfig::Element*> open;
  for (const EndlessConfig::Element& e : config->elements)
    if (e.points <= points) open.push_back(&e);
  if (open.empty()) return;
  if (GameRandom::Value() < config->emptyChance) return;
  // With three open elements a draw of 0.5 gives 1.5, hence index 1; the clamp keeps a draw of 1.0
  // from giving index 3.
  size_t pick = std::min(open.size() - 1, size_t(GameRandom::Value() * float(open.size())));
  const EndlessConfig::Element& e = *open[pick];
  // Separate declarators are evaluated left to right, which fixes the order of the draws, and all
  // three are taken before the template is instantiated.
  float r1 = GameRandom::Value(), r2 = GameRandom::Value(), r3 = GameRandom::Value();
  GameObject* made = InstantiateTemplate(e.templateName, &transform());
  HF_FAIL_IF(!made, "EndlessCourse: no template '{}' for the element '{}'", e.templateName, e.name);
  made->SetName(e.name);
  const Vec3 from = ragdoll->Center();
  // Sideways the box is measured from world x 0, not from the ragdoll. A size of 4 with a draw of
  // 0.75 shifts the element by +1 from the box's centre.
  made->transform().SetPosition(
      Vec3{0, from.y, from.z} + e.center +
      Vec3{e.size.x * (r1 - 0.5f), e.size.y * (r2 - 0.5f), e.size.z * (r3 - 0.5f)});
  placed_ = e.name;
}

void EndlessCourse::Describe(TypeBuilder<EndlessCourse>& t) {
  t.Field("target", &EndlessCourse::target);
}

HF_COMPONENT(EndlessCourse);

}  // namespace hf
