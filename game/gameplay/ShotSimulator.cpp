#include "game/gameplay/ShotSimulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "game/GameModule.h"
#include "game/core/GameRandom.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BallEvent.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/Level.h"
#include "game/level/Powerup.h"
#include "game/level/PowerupEvent.h"

namespace hf {

namespace {
constexpr int kScreenWidth = 1280, kScreenHeight = 720;
constexpr double kDragSeconds = 0.25;
constexpr double kFrame = 1.0 / 60;
constexpr double kPostLaunchPowerupDelay = 0.5;  // seconds into the flight
// Where the simulated tap lands: mid-screen, away from the HUD's buttons.
constexpr Vec2 kTapAt{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
constexpr double kTapHold = 2 * kFrame;  // a press the barrel sees go down, then up

// JSON has no NaN or infinity: a shot whose physics blew up prints null.
std::string Num(float v) {
  if (!std::isfinite(v)) return "null";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", double(v));
  return buf;
}
}  // namespace

std::string ShotResult::ToJson() const {
  return "{\"result\": \"" + result + "\", \"opening\": " + std::to_string(opening) +
         ", \"hoop\": " + std::to_string(hoop) + ", \"steps\": " + std::to_string(steps) +
         ", \"center\": [" + Num(center.x) + ", " + Num(center.y) + ", " + Num(center.z) + "]}";
}

ShotResult ShotSimulator::Run(const ShotOptions& o) {
  ShotResult out;
  GameRandom::Seed(o.seed);
  Engine engine;
  game::InitializeGame();
  game::StartGame();
  // A challenge level records its stars under its own index, as when the
  // challenge list starts it.
  if (const ChallengeConfig* challenges = ResourceLocator::Locate<ChallengeConfig>())
    for (size_t i = 0; i < challenges->challenges.size(); ++i)
      if (challenges->challenges[i].scene == o.scene) {
        Level& level = ServiceLocator::Locate<Level>();
        level.mode = Level::Mode::Challenge;
        level.lastLoadedChallenge = static_cast<int32_t>(i);
        break;
      }
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  input.SetScreenSize(kScreenWidth, kScreenHeight);
  if (o.prepare) o.prepare(engine);
  // Nobody looks at a simulated shot's frames: building them is wasted work,
  // from the load on (the UI lays itself out when a raycast needs it).
  engine.GetOrCreateSystem<RenderSystem>().SetDrawing(false);
  auto load = engine.scenes().LoadSceneAsync(o.scene, LoadSceneMode::Single);
  Runner runner(engine);
  if (o.stopAfterLoad) {
    runner.RunFrames(1);  // the load completes; a frame is shorter than a step
    out.loaded = !load->failed() && Ragdoll::Find();
    out.steps = int64_t(Time::StepCount());
    return out;
  }
  runner.RunFrames(2);  // the load completes, then every object has started
  Ragdoll* ragdoll = load->failed() ? nullptr : Ragdoll::Find();
  HF_FAIL_IF_V(!ragdoll, out, "sim: scene '{}' {}", o.scene,
               load->failed() ? "did not load" : "has no ragdoll");
  out.loaded = true;
  Handle<Ragdoll> kept = ragdoll;
  for (const std::string& name : o.without) {
    Scene* scene = ragdoll->gameObject().scene();
    GameObject* root = scene ? scene->FindRoot(name) : nullptr;
    if (root)
      root->SetActive(false);
    else
      HF_LOG_WARNING("sim: scene '{}' has no object '{}' to take out", o.scene, name);
  }

  bool decided = false, entered = false;
  int32_t opening = -1;
  auto& broker = MessageBroker::Default();
  Disposable a = broker.Receive<BallEvent::CheckHoop>().Subscribe(
      [&](const BallEvent::CheckHoop& e) { opening = e.Star; });
  Disposable b =
      broker.Receive<BallEvent::EnteredHoop>().Subscribe([&](const BallEvent::EnteredHoop& e) {
        if (decided) return;
        decided = entered = true;
        out.hoop = e.Star;
        out.result = e.Star == opening ? "success" : "foul";
      });
  Disposable launched =
      broker.Receive<Ragdoll::Event::Launched>().Subscribe([&](const Ragdoll::Event::Launched&) {
        if (Ragdoll* r = kept.Get())
          out.launchDrag = r->DragVector(Input::PointerPosition()) * -1.0f;
      });
  Disposable c = broker.Receive<Ragdoll::Event::ChallengePlatformHit>().Subscribe([&] {
    if (decided) return;
    decided = true;
    out.result = "failure";
  });

  auto activate = [&](PowerupType type) { broker.Publish(PowerupEvent::Activate{type}); };
  bool postLaunch = false;
  if (o.powerup) {
    postLaunch = *o.powerup == PowerupType::DownwardSlam;
    if (!postLaunch) activate(*o.powerup);
  }

  Vec3 anchor = ragdoll->AnchorPoint();
  Vec2 from{anchor.x, anchor.y};
  // The press comes one frame after the script starts: the first frame of a
  // script already covers one frame of script time, and a press sharing it
  // with the drag's first move would start the drag a step along, so the
  // launch would see only 14/15 of the drag asked for.
  auto script = std::make_shared<ScriptedInput>();
  script->Drag(kFrame, from, from + o.drag, kDragSeconds);
  input.Play(script);
  runner.RunUntil([&] { return kept && kept->hasLaunched; }, 120);
  const double launchedAt = Time::Now();
  bool slammed = false;
  // The step a barrel caught the ragdoll, while it holds it and no tap came yet.
  std::optional<int64_t> caughtAt;
  bool tapped = false;
  runner.RunUntil(
      [&] {
        if (postLaunch && !slammed && Time::Now() - launchedAt >= kPostLaunchPowerupDelay) {
          slammed = true;
          activate(*o.powerup);
        }
        if (o.tap && kept) {
          if (!kept->IsInCannon) {
            caughtAt.reset();
            tapped = false;
          } else if (!caughtAt) {
            caughtAt = Time::StepCount();
          } else if (!tapped && Time::StepCount() >= *caughtAt + std::max<int64_t>(0, *o.tap)) {
            tapped = true;
            auto tap = std::make_shared<ScriptedInput>();
            tap->PointerDown(0, kTapAt).PointerUp(kTapHold, kTapAt);
            input.Play(tap);
          }
        }
        return decided || !kept || Time::Now() - launchedAt >= o.seconds;
      },
      int(o.seconds * 60) + 10);
  out.opening = opening < 0 ? 0 : opening;
  out.steps = int64_t(Time::StepCount());
  if (Ragdoll* r = kept.Get()) out.center = r->Center();
  a.Dispose();
  b.Dispose();
  c.Dispose();
  launched.Dispose();
  return out;
}

}  // namespace hf
