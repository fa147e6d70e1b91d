// Endless: the service holding the endless run's counters.
// The counters are views of the shot's (see game/core/Shot.h):
//   Tries  lives left after the current one, held once for the engine run
//          so it keeps its value across the scene reloads between shots:
//          2, 1, 0 mean three, two, one shots left; below 0 the run is over.
//   Points points of the current run, one per hoop.
//   FailOnLand  a launched shot has not scored yet.
// From its creation on it listens to UILevelSettings Retry and Exit (lives back
// to 2, shot not live) and to the shot's RunClosed, which follows the first
// Ragdoll::Event::EndlessPlatformHit of a live shot: the best score is raised
// (with the achievement check), the failure screen opens when lives are gone
// outside the start scene, the banner is hidden and the payout is reported.
// It is brought into being at every launch, so the end of a shot is always heard.
#pragma once

#include <cstdint>

#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/IService.h"
#include "game/core/Shot.h"
#include "game/core/PerRun.h"
#include "game/endless/EndlessEvent.h"

namespace hf {

class Endless : public IService {
 public:
  using Event = EndlessEvent;

  static constexpr int32_t kFullTries = Shot::kFullLives;
  static constexpr const char* kFailureScreen = "UIFailure";
  static constexpr const char* kStartScene = "Launcher";

  static inline PerRun<ReactiveProperty<int32_t>>& Tries = Shot::lives;
  ReactiveProperty<int32_t>& Points = Shot::Current().points;
  ShotField<bool, &Shot::endlessLive> FailOnLand;

  /// The seed of the current run (see GameRandom).
  uint32_t Seed() const { return seed_; }
  /// A new run: no points yet, and the game's generator restarted with the
  /// run's own seed (logged, so a run can be played again with --seed).
  void StartRun();

  Endless();

 private:
  void ResetRun();
  void CloseRun(int32_t points);
  Disposable retry_, exit_, runClosed_;
  uint32_t seed_ = 0;
};

}  // namespace hf
