/*
 * Finds a stored winning drag by joining the challenge list to the stored shots through the scene
 * name.
 */
#include "game/devtools/KnownShots.h"

#include "engine/assets/Resources.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/LevelShots.h"

namespace hf {

std::optional<KnownShots::Win> KnownShots::ChallengeWin(int index) {
  auto config = Resources::LoadConfig<ChallengeConfig>();
  if (!config || index < 0 || index >= int(config->Challenges().size())) return std::nullopt;
  std::optional<LevelShots> stored = LevelShots::Load();
  const LevelShots::Level* level =
      stored ? stored->Find(config->Challenges()[index].scene) : nullptr;
  if (!level) return std::nullopt;
  // Tries 3, then 2, then 1: a level with drags for 1 and 2 yields the one for 2.
  for (int32_t star = 3; star >= 1; --star)
    if (const LevelShots::Shot* shot = level->ForStar(star)) return Win{shot->drag, star};
  return std::nullopt;
}

}  // namespace hf
