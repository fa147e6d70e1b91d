// ShotReplayDirector: plays a recorded challenge shot again inside the
// running game, behind the result screen that offered it. Start() hides that
// screen (it stays on the stack as it was), opens the "UIReplay" overlay,
// takes the window's pointer and keys away from the game, unloads the level
// scene and loads it again, then feeds the recorded frames through the
// engine's pacer at the pace they are shown: one recorded frame per frame's
// worth of real time, twice that after a press, and the frames before the
// first touch of the shot run at once (the waiting before a drag is not worth
// watching). A second press skips to the end (the remaining frames run
// undrawn). At the end the overlay closes, the result screen shows again and
// the window's input returns. While it runs ShotReplays::IsPlaying() holds,
// so none of the shot's consequences happen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/rx/Disposable.h"
#include "game/core/IService.h"
#include "game/replay/ShotFeed.h"
#include "game/replay/ShotRecording.h"

namespace hf {

class AsyncOperation;
class Engine;
class UIScreen;

class ShotReplayDirector : public IService {
 public:
  static constexpr const char* kOverlay = "UIReplay";
  /// Recorded frames run per shown frame at most, while watched and before
  /// the shot's first touch.
  static constexpr int kMaxWatchedFrames = 8, kMaxLeadInFrames = 120;

  /// Starts the replay of `shot` (a challenge shot of the level on screen,
  /// or of `shot.scene` loaded additively when none is). False when one runs
  /// already or the shot cannot be played (logged).
  bool Start(const ShotRecording& shot, std::function<void()> onDone = {});
  /// Starts the replay once a level has been loaded for it and its loading
  /// screen is gone (the challenge list's best shots).
  void StartWhenLevelReady(const ShotRecording& shot, std::function<void()> onDone);
  /// A press during the replay: the first doubles the speed, the next skips.
  void Press();
  bool active() const { return feed_ != nullptr || pending_.has_value(); }
  int speed() const { return speed_; }
  /// The recorded frame the replay is at.
  size_t frame() const { return feed_ ? feed_->frame() : 0; }

 private:
  enum class Phase { Unloading, Playing };
  void Pace(Engine& engine, double real);
  void Finish(Engine& engine);
  std::unique_ptr<ShotFeed> feed_;
  std::shared_ptr<AsyncOperation> unload_;
  Phase phase_ = Phase::Unloading;
  Handle<UIScreen> hidden_;
  std::function<void()> onDone_;
  double budget_ = 0;
  float timeScale_ = 1;
  int speed_ = 1;
  bool skipping_ = false;
  int64_t firstTouch_ = 0;
  std::optional<ShotRecording> pending_;
  std::function<void()> pendingDone_;
  int pendingFrames_ = 0;
  bool loaded_ = false;
  Disposable loadingDone_;
};

}  // namespace hf
