// The course elements' per-step cost and allocations: one scene with a wind
// zone and a rain zone, each holding twenty loose balls (put back where they
// started every step, so the zones always have work), a turning cloud and the
// level's sound effect player the wind asks for its sound, plus either a coin
// and an explosive or a puncher, a spinner and a moving platform. One iteration is one
// frame of exactly one physics step. new_per_step counts operator new calls
// over 1000 steady steps, measured once before the timed loop. The weather,
// pick-ups and cloud allocate nothing; with the spinner the physics sync
// rebuilds its child collider now and then (a few calls per 1000 steps).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/audio/SoundEffects.h"
#include "game/gameplay/CloudRotator.h"
#include "game/gameplay/Rain.h"
#include "game/gameplay/Wind.h"

namespace hf {
namespace {

// Puts the loose balls back at their start, still, before every step.
class Keeper : public Component {
 public:
  struct Kept {
    Rigidbody* body;
    Vec3 at;
  };
  std::vector<Kept> kept;
  void FixedUpdate() override {
    for (const Kept& k : kept) {
      k.body->SetPosition(k.at);
      k.body->SetVelocity({});
    }
  }
};

struct Course {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::unique_ptr<Runner> runner = std::make_unique<Runner>(*engine);
  Wind* wind = nullptr;

  /// The weather, the pick-ups and the cloud; or, with `movingParts`, the
  /// puncher, spinner and moving platform instead of the pick-ups.
  explicit Course(bool movingParts) {
    runner->SetFrameSeconds(Time::FixedDeltaTime());
    GameObject* sound = GameObject::Create("Sound Effects");
    sound->SetActive(false);
    auto* sfx = sound->AddComponent<SoundEffects>();
    sfx->_audioLevel = GameObject::Create("Level")->AddComponent<AudioSource>();
    sfx->_audioCharacter = GameObject::Create("Character")->AddComponent<AudioSource>();
    sfx->windSFX = AudioClip::Silent("wind", 0.3f);
    sound->SetActive(true);

    Keeper* keeper = GameObject::Create("Keeper")->AddComponent<Keeper>();
    auto balls = [&](Vec3 centre) {
      for (int i = 0; i < 20; ++i) {
        GameObject* b = GameObject::Create("Ball");
        const Vec3 at = centre + Vec3{0, 0.3f * float(i % 5), 0.3f * float(i / 5)};
        b->transform().SetPosition(at);
        b->AddComponent<SphereCollider>()->SetRadius(0.1f);
        keeper->kept.push_back({b->AddComponent<Rigidbody>(), at});
      }
    };
    wind = InstantiateTemplate("Wind")->GetComponent<Wind>();
    wind->transform().SetPosition({0, 10, 0});
    balls({0, 9.4f, -0.5f});
    GameObject* rain = InstantiateTemplate("Rain");
    rain->transform().SetPosition({0, 10, 20});
    rain->GetComponent<Rain>()->phases = {{true, 1000}};
    balls({0, 6.4f, 19.5f});
    const struct {
      const char* name;
      Vec3 at;
      bool moving;
    } parts[] = {{"Puncher", {0, 2, 40}, true},
                 {"Spinner", {0, 2, 45}, true},
                 {"MovingPlatform", {0, 2, 50}, true},
                 {"Coin", {0, 20, 60}, false},
                 {"Explosive", {0, 20, 65}, false}};
    for (const auto& p : parts)
      if (p.moving == movingParts) InstantiateTemplate(p.name)->transform().SetPosition(p.at);
    GameObject::Create("Cloud")->AddComponent<CloudRotator>();
    runner->RunFrames(30);  // everything has started, buffers have grown
  }
};

void BM_CourseElementsStep(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Course course(state.range(0) == 1);
  const uint64_t news = bench::AllocationCounter().load();
  course.runner->RunFrames(1000);
  state.counters["new_per_step"] = double(bench::AllocationCounter().load() - news) / 1000;
  state.counters["wind_buffer"] = double(course.wind->queryCapacity());
  for (auto _ : state) course.runner->RunFrames(1);
  Log::SetStderrEnabled(true);
}
// 0: weather, pick-ups and cloud; 1: weather and the moving parts.
BENCHMARK(BM_CourseElementsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hf
