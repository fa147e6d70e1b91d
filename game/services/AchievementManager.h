// AchievementManager: decides when achievements are earned and asks the
// achievements library to unlock them. Each unlock is requested every time
// its condition holds; the library ignores achievements already unlocked.
// The threshold chains stop at the first threshold the value falls short of.
// While enabled it is the current instance. It watches the player's coins
// (until destroyed) and equipped skin and trail (until disabled); each
// delivery, the first one on enabling included, runs the matching check.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

class AchievementManager : public Component {
 public:
  static constexpr std::string_view kShowMeTheMoney = "ShowMeTheMoney";
  static constexpr std::string_view kGettingTheBread = "GettingTheBread";
  static constexpr std::string_view kBigMoney = "BigMoney";
  static constexpr std::string_view kHighestPaid = "HighestPaid";
  static constexpr std::string_view kFiveGuys = "FiveGuys";
  static constexpr std::string_view kGettingBetter = "GettingBetter";
  static constexpr std::string_view kStarPlayer = "StarPlayer";
  static constexpr std::string_view kTwentyOverTwenty = "TwentyOverTwenty";
  static constexpr std::string_view kSlamDunk = "SlamDunk";
  static constexpr std::string_view kAllStar = "AllStar";
  static constexpr std::string_view kKaleidoscope = "Kaleidoscope";

  /// The enabled manager, or null.
  /// The registered instance, or null when there is none.
  static AchievementManager* TryGet() { return instance_.Get(); }
  static AchievementManager* Instance() { return TryGet(); }

  /// Coins held: 50, 100, 200, 500.
  void UpdateCoinCount(int coinCount);
  /// Endless score of a run: 5, 10, 15, 20, 25.
  void EndlessWinsCheck(int score);
  /// Every skin of the catalogue owned (an empty catalogue counts as all owned).
  void CheckIfHaveAllCharacters();
  /// Every trail of the catalogue owned.
  void CheckIfHaveAllTrails();

  void OnEnable() override;

 private:
  static Handle<AchievementManager> instance_;
  bool watchingCoins_ = false;
};

}  // namespace hf
