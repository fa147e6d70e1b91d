// LevelPresenter: one per level scene; shows how a challenge shot was decided.
// When created (Awake, before the level's other objects first run) it sets the
// level time scale, becomes Instance(), stores the coins before play, opens
// the HUD, listens to the shot and publishes Event::Created.
//
// The shot decides a challenge shot when the ball enters a hoop (see
// game/core/Shot.h): the hoop of the star value of the opening it passed
// (hoopScored) is a success: stars recorded, the success screen 1.5 s later;
// any other hoop, or a hoop without an opening passed, is a foul: the foul
// screen 1.5 s later. Endless hoops decide nothing here.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/Shot.h"
#include "game/level/LevelPresenterEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

class LevelPresenter : public Component {
 public:
  using Event = LevelPresenterEvent;

  /// Seconds of scaled time between the decision and its result screen.
  static constexpr double kResultDelay = 1.5;

  /// The value of the opening the ball passed (-1: none yet), a view of the shot's.
  ShotField<int32_t, &Shot::openingStar> hoopScored;
  bool ignoreBouncePad = false;
  std::string gameOverScreenName = "UISuccess";
  std::string foulScreenName = "UIFailureChallenge";
  std::string hudScreenName = "UILevelHUD";
  int32_t currentCoinsBeforePlay = 0;

  /// The current level presenter, or null.
  /// The registered instance, or null when there is none.
  static LevelPresenter* TryGet() { return instance_.Get(); }
  static LevelPresenter* Instance() { return TryGet(); }

  /// Waits kResultDelay, hides the banner, then opens `scene`.
  void ShowScene(std::string scene, bool changeCamera);

  void Awake() override;
  static void Describe(TypeBuilder<LevelPresenter>& t);

 private:
  void OnDecided(int32_t star, bool success);
  static inline Handle<LevelPresenter> instance_;
};

}  // namespace hf
