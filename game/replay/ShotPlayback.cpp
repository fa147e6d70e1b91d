/*
 * Checks that a recording still fits its level, sets up an engine like the recorded game, then
 * runs it until the ShotRecorder on the new ragdoll finishes. That recorder's outcome is the
 * answer; a failure returns none with a message in `error`. Screen size, mode and challenge are
 * set before the scene loads, because the recorder reads them in Awake.
 */
#include "game/replay/ShotPlayback.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/GameModule.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/level/Level.h"
#include "game/replay/ShotFeed.h"
#include "game/replay/ShotRecorder.h"

namespace hf {

std::optional<ShotRecording::Outcome> ShotPlayback::Run(const ShotRecording& recording,
                                                        std::string& error,
                                                        ShotRecording* again) {
  error.clear();
  auto text = Resources::ReadText(SceneManager::ResolvePath(recording.scene));
  if (!text) {
    error = "the level '" + recording.scene + "' does not exist in this game";
    return std::nullopt;
  }
  if (ShotRecording::HashText(*text) != recording.levelHash) {
    error = "the level '" + recording.scene +
            "' has changed since the shot was recorded; the replay would show a different shot";
    return std::nullopt;
  }
  Engine engine;
  game::InitializeGame();
  game::StartGame();
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  input.SetScreenSize(recording.screenWidth, recording.screenHeight);
  engine.GetOrCreateSystem<ui::UISystem>().SetScreenSize(
      Vec2{float(recording.screenWidth), float(recording.screenHeight)});
  Level& level = ServiceLocator::Locate<Level>();
  level.mode = Level::Mode(recording.mode);
  level.lastLoadedChallenge = recording.challenge;

  auto load = engine.scenes().LoadSceneAsync(recording.scene, LoadSceneMode::Single);
  ShotFeed feed(recording);
  feed.Begin(engine);
  double seconds = 0;
  // Frame 0 is run by itself because it finishes the load: the ragdoll and its recorder can be
  // looked up only afterwards.
  feed.Next(engine, seconds);
  engine.Frame(seconds);
  Ragdoll* ragdoll = load->failed() ? nullptr : Ragdoll::Find();
  ShotRecorder* recorder = ragdoll ? ragdoll->gameObject().GetComponent<ShotRecorder>() : nullptr;
  if (!recorder) {
    error = "the level '" + recording.scene + "' did not load with its ragdoll";
    return std::nullopt;
  }
  // A handle, not the raw pointer, because a later frame may destroy the ragdoll; the loop and the
  // check after it then see it as gone.
  Handle<ShotRecorder> kept = recorder;
  if (auto* render = engine.GetSystem<RenderSystem>()) render->SetDrawing(false);
  while (feed.Next(engine, seconds)) {
    engine.Frame(seconds);
    if (!kept || kept->finished()) break;
  }
  if (!kept) {
    error = "the ragdoll left the level before the shot ended";
    return std::nullopt;
  }
  // The recorded frames may run out before this shot is decided: then it is
  // where it stands, which differs from the recorded outcome.
  if (again) *again = kept->recording();
  // Finish stores the outcome in the same call that sets the finished flag, so the optional holds
  // a value in the first case.
  return kept->finished() ? *kept->recording().outcome : kept->Snapshot();
}

bool ShotPlayback::Same(const ShotRecording::Outcome& a, const ShotRecording::Outcome& b,
                        float tolerance) {
  // The tolerance applies per axis, not to the distance: at 0.0001, a point off by 0.00009 on all
  // three axes still matches, though it is about 0.00016 away. A NaN coordinate never matches.
  auto near = [&](Vec3 p, Vec3 q) {
    return std::abs(p.x - q.x) <= tolerance && std::abs(p.y - q.y) <= tolerance &&
           std::abs(p.z - q.z) <= tolerance;
  };
  // Comparing the body counts here lets the loop below index both lists with one counter.
  if (a.result != b.result || a.opening != b.opening || a.hoop != b.hoop || a.steps != b.steps ||
      !near(a.center, b.center) || a.bodies.size() != b.bodies.size())
    return false;
  for (size_t i = 0; i < a.bodies.size(); ++i)
    if (!near(a.bodies[i], b.bodies[i])) return false;
  return true;
}

// An outcome comes from a level that was played, hence `loaded` is true. The body positions are
// not passed on; only the centre is.
std::string ShotPlayback::SimJson(const ShotRecording::Outcome& o) {
  ShotResult r;
  r.loaded = true;
  r.result = o.result;
  r.opening = o.opening;
  r.hoop = o.hoop;
  r.steps = o.steps;
  r.center = o.center;
  return r.ToJson();
}

}  // namespace hf
