// ChallengeConfig: the ordered list of challenge levels,
// config/ChallengeConfig.json: each level's scene, the stars needed to start it
// and the reward the success screen hands out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/PowerupType.h"

namespace hf {

template <class T>
class TypeBuilder;
class ChallengeConfig {
 public:
  struct Challenge {
    std::string scene;
    int32_t starsRequired = 0;
    bool hasPowerup = false;
    PowerupType powerupReward = PowerupType::Trajectory;
    int32_t count = 0;
    bool hasSkin = false;
    int32_t skinID = 0;
    bool hasTrail = false;
    int32_t trailID = 0;
    static void Describe(TypeBuilder<Challenge>& t);
  };

  std::vector<Challenge> challenges;
  const std::vector<Challenge>& Challenges() const { return challenges; }
  /// The level at `index`, or null when there is none.
  const Challenge* At(int32_t index) const {
    return index >= 0 && size_t(index) < challenges.size() ? &challenges[size_t(index)] : nullptr;
  }

  /// The shipped configuration's level at `index` (through the resource
  /// locator, found once for the run), or null when there is none.
  static const Challenge* Find(int32_t index);

  static void Describe(TypeBuilder<ChallengeConfig>& t);
};

}  // namespace hf
