// LevelPresenter: one per level scene; decides a challenge shot. When created
// (Awake, before the level's other objects first run) it sets the level time
// scale, becomes Instance(), stores the coins before play, opens the HUD,
// listens to the ball and publishes Event::Created.
//
// Entered-hoop rule (challenge mode only; endless hoops are scored by the
// ball): the ball entering a hoop of the star value of the opening it passed
// (hoopScored) is a success: stars recorded, the success screen 1.5 s later;
// any other hoop, or a hoop without an opening passed, is a foul: the foul
// screen 1.5 s later. The ball reports only its first hoop, so a shot is
// decided once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/level/LevelPresenterEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

class LevelPresenter : public Component {
 public:
  using Event = LevelPresenterEvent;

  /// Seconds of scaled time between the decision and its result screen.
  static constexpr double kResultDelay = 1.5;

  int32_t hoopScored = -1;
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
  void OnEnteredHoop(int32_t star);
  static inline Handle<LevelPresenter> instance_;
};

}  // namespace hf
