/*
 * Turns a coin count, an endless score or full ownership of the skins or trails into unlock
 * requests to the platform's achievements library. The two numeric checks walk threshold tables
 * through UnlockChain, and the two catalogue checks share UnlockIfAllOwned, fed from ServiceLinks.
 * OnEnable makes this component the current instance and runs the coin and catalogue checks once,
 * while the endless check waits for a caller.
 */
#include "game/services/AchievementManager.h"

#include <array>
#include <utility>

#include "engine/assets/TypeRegistry.h"
#include "engine/services/PlatformServices.h"
#include "game/services/ServiceLinks.h"

namespace hf {

HF_COMPONENT(AchievementManager);

Handle<AchievementManager> AchievementManager::instance_;

namespace {

using Threshold = std::pair<int, std::string_view>;

// The chain must be in ascending order, because the walk ends at the first threshold above the
// value: 120 coins against 50, 100, 200 and 500 unlock the first two and return at 200.
template <size_t N>
void UnlockChain(int value, const std::array<Threshold, N>& chain) {
  auto& achievements = PlatformServices::Get().achievements();
  for (const auto& [threshold, id] : chain) {
    if (value < threshold) return;
    achievements.Unlock(id);
  }
}

// One id that is not owned ends the check without an unlock. An empty list skips the loop and goes
// straight to the unlock.
void UnlockIfAllOwned(const std::function<std::vector<int>()>& ids,
                      const std::function<bool(int)>& owned, std::string_view achievement) {
  for (int id : ServiceLinks::Read(ids, std::vector<int>{}))
    if (!ServiceLinks::Read(owned, false, id)) return;
  PlatformServices::Get().achievements().Unlock(achievement);
}

}  // namespace

void AchievementManager::UpdateCoinCount(int coinCount) {
  static constexpr std::array<Threshold, 4> kChain = {
      {{50, kShowMeTheMoney}, {100, kGettingTheBread}, {200, kBigMoney}, {500, kHighestPaid}}};
  UnlockChain(coinCount, kChain);
}

void AchievementManager::EndlessWinsCheck(int score) {
  static constexpr std::array<Threshold, 5> kChain = {{{5, kFiveGuys},
                                                       {10, kGettingBetter},
                                                       {15, kStarPlayer},
                                                       {20, kTwentyOverTwenty},
                                                       {25, kSlamDunk}}};
  // Reaching a threshold exactly is enough: a score of 15 unlocks the first three and stops at 20.
  UnlockChain(score, kChain);
}

void AchievementManager::CheckIfHaveAllCharacters() {
  auto& links = ServiceLinks::Get();
  UnlockIfAllOwned(links.skinIds, links.isSkinOwned, kAllStar);
}

void AchievementManager::CheckIfHaveAllTrails() {
  auto& links = ServiceLinks::Get();
  UnlockIfAllOwned(links.trailIds, links.isTrailOwned, kKaleidoscope);
}

void AchievementManager::OnEnable() {
  instance_ = this;
  // The player's coin count and equipped looks deliver their current values on
  // subscription; until those observable values are wired here, run the same
  // checks once with the current state.
  UpdateCoinCount(ServiceLinks::Read(ServiceLinks::Get().coins, 0));
  CheckIfHaveAllCharacters();
  CheckIfHaveAllTrails();
}

}  // namespace hf
