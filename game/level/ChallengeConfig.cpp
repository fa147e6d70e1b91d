/*
 * Registers the challenge list's fields for loading and looks levels up by index.
 */
#include "game/level/ChallengeConfig.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ResourceLocator.h"

namespace hf {

HF_TYPE(ChallengeConfig);

// The result points into the configuration's own vector, so adding or removing challenges can
// leave it dangling. Null covers both a configuration that was not located and an index outside
// the list; callers cannot tell them apart.
const ChallengeConfig::Challenge* ChallengeConfig::Find(int32_t index) {
  const ChallengeConfig* config = ResourceLocator::Locate<ChallengeConfig>();
  return config ? config->At(index) : nullptr;
}

void ChallengeConfig::Challenge::Describe(TypeBuilder<Challenge>& t) {
  t.Field("scene", &Challenge::scene)
      .Field("starsRequired", &Challenge::starsRequired)
      .Field("hasPowerup", &Challenge::hasPowerup)
      .Field("powerupReward", &Challenge::powerupReward)
      .Field("count", &Challenge::count)
      .Field("hasSkin", &Challenge::hasSkin)
      .Field("skinID", &Challenge::skinID)
      .Field("hasTrail", &Challenge::hasTrail)
      .Field("trailID", &Challenge::trailID);
}

void ChallengeConfig::Describe(TypeBuilder<ChallengeConfig>& t) {
  t.Field("challenges", &ChallengeConfig::challenges);
}

}  // namespace hf
