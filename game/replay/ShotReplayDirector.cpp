/*
 * Replays a recorded shot by taking over the engine's pacer, the function that decides which
 * frames run for a stretch of real time. Start() sets the game aside and installs Pace(), which
 * first runs ordinary frames until the old level scene is gone, then loads it afresh and feeds the
 * recorded frames. Finish() undoes what Start() changed and calls the completion function.
 * StartWhenLevelReady() puts a waiting pacer in front of this. A non-null feed_ marks a running
 * replay, and pending_ a waiting one.
 */
#include "game/replay/ShotReplayDirector.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/Canvas.h"
#include "game/core/ServiceLocator.h"
#include "game/replay/ShotFeed.h"
#include "game/replay/ShotReplays.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

bool ShotReplayDirector::Start(const ShotRecording& shot, std::function<void()> onDone) {
  if (feed_) return false;
  Engine* engine = Engine::TryGet();
  if (!engine) return false;
  HF_WARN_IF_V(shot.mode != 0 || shot.frames.empty(), false,
               "[Replay] only a recorded challenge shot can be watched");
  SceneManager& scenes = engine->scenes();
  // Set before the level is unloaded and loaded again, so that ShotReplays::ShotFinished() ignores
  // the replayed shot. Finish() clears it.
  ServiceLocator::Locate<ShotReplays>().SetPlaying(true);
  feed_ = std::make_unique<ShotFeed>(shot);
  onDone_ = std::move(onDone);
  speed_ = 1;
  skipping_ = false;
  budget_ = 0;
  timeScale_ = Time::TimeScale();
  // The earlier of the first pointer event and the first powerup: 90 and 40 give 40. Without
  // pointer events it is 0 and nothing is hurried through. Taking front() relies on the lists
  // being in frame order.
  firstTouch_ = shot.pointer.empty() ? 0 : shot.pointer.front().frame;
  if (!shot.powerups.empty()) firstTouch_ = std::min(firstTouch_, shot.powerups.front().frame);

  UIManager& manager = ServiceLocator::Locate<UIManager>();
  // Must come before Open(), after which the overlay could be the top screen and would be hidden
  // instead.
  if (UIScreen* top = manager.TopScreen()) {
    hidden_ = top;
    if (ui::Canvas* c = top->Canvas()) c->SetEnabled(false);
    top->SetChildCanvasesEnabled(false);
  }
  manager.Open(kOverlay, false);
  engine->GetOrCreateSystem<InputSystem>().SetDeviceInputDiverted(true);
  unload_ = scenes.GetSceneByName(shot.scene) ? scenes.UnloadSceneAsync(shot.scene) : nullptr;
  phase_ = Phase::Unloading;
  engine->SetPacer([this](double real) { Pace(Engine::Get(), real); });
  return true;
}

void ShotReplayDirector::StartWhenLevelReady(const ShotRecording& shot,
                                             std::function<void()> onDone) {
  Engine* engine = Engine::TryGet();
  if (!engine || feed_ || pending_) return;
  // A copy, since the wait lasts many frames and the caller's recording may be gone by then.
  pending_ = shot;
  pendingDone_ = std::move(onDone);
  pendingFrames_ = 0;
  loaded_ = false;
  // The level opened only to be watched counts for nothing either (no HUD,
  // no session for the bundle offer's cadence, no recorded shot).
  ServiceLocator::Locate<ShotReplays>().SetPlaying(true);
  // The handler just sets a flag. The pacer acts on it after the frame has run, so the replay does
  // not start in the middle of message delivery.
  loadingDone_ = MessageBroker::Default().Receive<SceneLoader::Event::LoadingDone>().Subscribe(
      [this](const SceneLoader::Event::LoadingDone&) { loaded_ = true; });
  engine->SetPacer([this](double real) {
    Engine& e = Engine::Get();
    e.RunFrame(real);
    if (!pending_) return;
    const bool ready = loaded_ && e.scenes().GetSceneByName(pending_->scene);
    // Ready, or given up after a minute of frames (logged; nothing plays).
    if (!ready && ++pendingFrames_ < 3600) return;
    ShotRecording shot = std::move(*pending_);
    pending_.reset();
    loadingDone_.Dispose();
    e.SetPacer(nullptr);
    if (!ready) {
      HF_LOG_WARNING("[Replay] the level '{}' did not open for its best shot", shot.scene);
      ServiceLocator::Locate<ShotReplays>().SetPlaying(false);
      return;
    }
    Start(shot, std::move(pendingDone_));
  });
}

void ShotReplayDirector::Press() {
  if (!feed_) return;
  if (speed_ == 1)
    speed_ = 2;
  else
    skipping_ = true;
}

void ShotReplayDirector::Pace(Engine& engine, double real) {
  if (!feed_) {
    engine.SetPacer(nullptr);
    engine.RunFrame(real);
    return;
  }
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  // Presses are counted between calls, so two that arrive together raise the speed and then skip
  // at once.
  for (int n = input.TakeDivertedPresses(); n > 0; --n) Press();
  if (phase_ == Phase::Unloading) {
    engine.RunFrame(real);
    // unload_ is null when the scene was not loaded; then a single ordinary frame runs before the
    // load is requested.
    if (unload_ && !unload_->isDone()) return;
    // The next frame finishes the load: it is the recording's frame 0.
    engine.scenes().LoadSceneAsync(feed_->recording().scene, LoadSceneMode::Additive);
    feed_->Begin(engine);
    phase_ = Phase::Playing;
    budget_ = 0;
    return;
  }
  auto* render = engine.GetSystem<RenderSystem>();
  if (skipping_ && render) render->SetDrawing(false);
  // Recorded seconds still owed to the viewer. At double speed, 0.016 s of real time adds 0.032,
  // enough for two recorded frames of 0.016.
  budget_ += real * speed_;
  int ran = 0;
  double seconds = 0;
  while (!feed_->done()) {
    // With the first touch at frame 40, frames 0 to 38 are hurried through and frame 39 is already
    // shown at normal pace.
    const bool leadIn = int64_t(feed_->frame()) + 1 < firstTouch_;
    const size_t next = feed_->frame();
    const double length = feed_->recording().frames[next];
    // Watched frames spend budget, lead-in frames spend none and are limited by count, and
    // skipping has no limit, so the loop then runs to the end. Both limits share `ran`: after 8 or
    // more lead-in frames the first watched one waits for the next call.
    if (!skipping_ && !leadIn) {
      if (ran >= kMaxWatchedFrames || (ran > 0 && budget_ < length)) break;
      budget_ -= length;
    } else if (!skipping_ && ran >= kMaxLeadInFrames) {
      break;
    }
    feed_->Next(engine, seconds);
    engine.RunFrame(seconds);
    if (next == 0)
      if (Scene* s = engine.scenes().GetSceneByName(feed_->recording().scene))
        engine.scenes().SetActiveScene(s);  // as the level loader leaves it
    ++ran;
    // The frame just run may have ended the replay, and the loop condition would then use a null
    // feed_.
    if (!feed_) return;
  }
  // The first frame of a call runs even on too small a budget; the shortfall is dropped here, not
  // carried over. Time left over is kept.
  budget_ = std::max(budget_, 0.0);
  if (render) render->SetDrawing(true);
  if (feed_->done()) Finish(engine);
}

void ShotReplayDirector::Finish(Engine& engine) {
  engine.SetPacer(nullptr);
  engine.GetOrCreateSystem<InputSystem>().SetDeviceInputDiverted(false);
  UIManager& manager = ServiceLocator::Locate<UIManager>();
  manager.Close(kOverlay);
  if (UIScreen* s = hidden_.Get()) {
    if (ui::Canvas* c = s->Canvas()) c->SetEnabled(true);
    s->SetChildCanvasesEnabled(true);
  }
  hidden_ = nullptr;
  Time::SetTimeScale(timeScale_);  // a result screen that stopped time keeps it stopped
  feed_.reset();
  unload_.reset();
  ServiceLocator::Locate<ShotReplays>().SetPlaying(false);
  // Called last, with the state already cleared and the function moved out of onDone_, so it may
  // start another replay.
  if (auto done = std::move(onDone_)) done();
}

}  // namespace hf
