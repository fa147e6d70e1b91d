// One physics step of the ragdoll template tumbling down 50 static steps
// while 10 kinematic platforms move, through the engine layer
// (PhysicsSystem::PhysicsStep: transform sync, step, notices) and through
// raw Bullet on the same world (stepSimulation alone), plus the heap
// allocations of a steady step. Allocations are counted twice: C++ operator
// new and Bullet's own allocator (both in AllocationCounter.h).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>

#include "AllocationCounter.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/NativeWorld.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HF_CALLGRIND_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#define HF_CALLGRIND_DUMP(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define HF_CALLGRIND_TOGGLE() ((void)0)
#define HF_CALLGRIND_DUMP(name) ((void)0)
#endif

namespace hf {
namespace {

constexpr int kStepsPerScene = 200;  // the ragdoll is still tumbling after this many
constexpr int kWarmup = 20;

struct Course {
  std::unique_ptr<Engine> engine;
  std::vector<Rigidbody*> platforms;
  std::vector<btRigidBody*> rawPlatforms;
  int step = 0;

  Course() {
    engine = std::make_unique<Engine>();
    for (int i = 0; i < 50; ++i) {  // a long staircase
      GameObject* s = GameObject::Create("Step");
      s->transform().SetPosition({0, -0.15f - 0.3f * i, 0.4f * i});
      s->AddComponent<BoxCollider>()->SetSize({3, 0.3f, 0.4f});
    }
    for (int i = 0; i < 10; ++i) {  // moving platforms beside it
      GameObject* p = GameObject::Create("Platform");
      p->transform().SetPosition({4, -1.5f * i, 0.6f * i});
      p->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});
      auto* rb = p->AddComponent<Rigidbody>();
      rb->SetKinematic(true);
      platforms.push_back(rb);
    }
    GameObject* ragdoll = InstantiateTemplate("TestRagdoll");
    ragdoll->transform().SetPosition({0, 0.05f, 0});
    // A shove down the stairs, given at once so that the raw run gets it too.
    ragdoll->transform().Find("Pelvis")->gameObject().GetComponent<Rigidbody>()->SetVelocity(
        {0, 0, 3});
    btDiscreteDynamicsWorld& w = NativeWorld(PhysicsSystem::Get().world());
    for (int i = 0; i < w.getNumCollisionObjects(); ++i)
      if (btRigidBody* rb = btRigidBody::upcast(w.getCollisionObjectArray()[i]))
        if (rb->isKinematicObject()) rawPlatforms.push_back(rb);
  }
  float Height(int i) const { return 0.5f * std::sin(0.05f * step + i); }

  void LayerStep() {
    for (size_t i = 0; i < platforms.size(); ++i) {
      Vec3 p = platforms[i]->position();
      p.y = -1.5f * i + Height(int(i));
      platforms[i]->MovePosition(p);
    }
    PhysicsSystem::Get().PhysicsStep();
    ++step;
  }
  // The same platform motion handed to Bullet directly, the way the layer
  // does it (velocity from a pose one move behind, target set after the
  // step), so that both runs simulate the same thing.
  void RawStep() {
    std::array<btTransform, 10> targets;
    for (size_t i = 0; i < rawPlatforms.size(); ++i) {
      btRigidBody* rb = rawPlatforms[i];
      const btTransform now = rb->getWorldTransform();
      targets[i] = now;
      targets[i].getOrigin().setY(-1.5f * i + Height(int(i)));
      btTransform behind = now;
      behind.setOrigin(now.getOrigin() * 2 - targets[i].getOrigin());
      rb->setInterpolationWorldTransform(behind);
    }
    NativeWorld(PhysicsSystem::Get().world()).stepSimulation(PhysicsWorld::kFixedStep, 0);
    for (size_t i = 0; i < rawPlatforms.size(); ++i) {
      rawPlatforms[i]->setWorldTransform(targets[i]);
      rawPlatforms[i]->setInterpolationWorldTransform(targets[i]);
    }
    ++step;
  }
};

template <bool kLayer>
void RunSteps(Course& c, int n) {
  for (int i = 0; i < n; ++i) kLayer ? c.LayerStep() : c.RawStep();
}

template <bool kLayer>
void BM_PhysicsStep(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  auto course = std::make_unique<Course>();
  RunSteps<kLayer>(*course, kWarmup);
  // Allocations of steady steps, measured once, before the timed loop.
  const size_t news = bench::AllocationCounter().load();
  const size_t bullet = bench::BulletAllocationCounter().load();
  bench::TraceAllocations(true);
  RunSteps<kLayer>(*course, 100);
  bench::TraceAllocations(false);
  state.counters["new_per_step"] = double(bench::AllocationCounter().load() - news) / 100;
  state.counters["bullet_allocs_per_step"] =
      double(bench::BulletAllocationCounter().load() - bullet) / 100;
  int done = kWarmup + 100;
  for (auto _ : state) {
    kLayer ? course->LayerStep() : course->RawStep();
    if (++done == kStepsPerScene) {  // start over while the ragdoll still moves
      state.PauseTiming();
      course.reset();
      course = std::make_unique<Course>();
      RunSteps<kLayer>(*course, kWarmup);
      done = kWarmup;
      state.ResumeTiming();
    }
  }
  Log::SetStderrEnabled(true);
}

void BM_PhysicsStepEngineLayer(benchmark::State& state) {
  BM_PhysicsStep<true>(state);
}
void BM_PhysicsStepRawBullet(benchmark::State& state) {
  BM_PhysicsStep<false>(state);
}
BENCHMARK(BM_PhysicsStepEngineLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepRawBullet)->Unit(benchmark::kMicrosecond);

// The layer against raw Bullet in one run: each iteration plays the same
// steps of a fresh course through both, one after the other, and reports
// their time ratio (noisy on a shared machine). Under callgrind
// (valgrind --tool=callgrind --collect-atstart=no) each half is collected on
// its own and dumped as "layer" and "raw", so the instruction counts per step
// can be compared exactly: scripts/perf does that.
template <bool kLayer>
double TimedSteps(int n) {
  auto course = std::make_unique<Course>();
  RunSteps<kLayer>(*course, kWarmup);
  const auto start = std::chrono::steady_clock::now();
  HF_CALLGRIND_TOGGLE();
  RunSteps<kLayer>(*course, n);
  HF_CALLGRIND_TOGGLE();
  const auto end = std::chrono::steady_clock::now();
  HF_CALLGRIND_DUMP(kLayer ? "layer" : "raw");
  return std::chrono::duration<double, std::micro>(end - start).count() / n;
}

void BM_PhysicsStepSideBySide(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  constexpr int kSteps = kStepsPerScene - kWarmup;
  double layer = 0, raw = 0;
  for (auto _ : state) {
    layer += TimedSteps<true>(kSteps);
    raw += TimedSteps<false>(kSteps);
  }
  state.counters["layer_us_per_step"] = layer / double(state.iterations());
  state.counters["raw_us_per_step"] = raw / double(state.iterations());
  state.counters["layer_to_raw"] = raw > 0 ? layer / raw : 0;
  state.counters["steps"] = kSteps;
  Log::SetStderrEnabled(true);
}
BENCHMARK(BM_PhysicsStepSideBySide)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OverlapBoxNonAlloc(benchmark::State& state) {
  Course course;
  RunSteps<true>(course, kWarmup);
  std::array<Collider*, 15> hits;
  const size_t news = bench::AllocationCounter().load();
  const size_t bullet = bench::BulletAllocationCounter().load();
  int found = 0;
  for (int i = 0; i < 100; ++i) found = Physics::OverlapBoxNonAlloc({0, -2, 4}, {2, 2, 3}, hits);
  state.counters["new_per_query"] = double(bench::AllocationCounter().load() - news) / 100;
  state.counters["bullet_allocs_per_query"] =
      double(bench::BulletAllocationCounter().load() - bullet) / 100;
  state.counters["found"] = found;
  for (auto _ : state)
    benchmark::DoNotOptimize(Physics::OverlapBoxNonAlloc({0, -2, 4}, {2, 2, 3}, hits));
}
BENCHMARK(BM_OverlapBoxNonAlloc)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hf
