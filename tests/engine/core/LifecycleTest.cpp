// Pins the order of callbacks within a frame, including objects created and
// destroyed in the middle of one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"

namespace hf {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  std::string tag = "?";
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onFixed;
  std::function<void(Recorder&)> onStart;
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override {
    g_calls.push_back(tag + ".Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override {
    g_calls.push_back(tag + ".FixedUpdate");
    if (onFixed) onFixed(*this);
  }
  void Update() override {
    g_calls.push_back(tag + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class PhaseSystem : public EngineSystem {
 public:
  void BeginFrame() override { g_calls.push_back("sys.BeginFrame"); }
  void PhysicsStep() override { g_calls.push_back("sys.PhysicsStep"); }
  void Update() override { g_calls.push_back("sys.Update"); }
  void Timers() override { g_calls.push_back("sys.Timers"); }
  void LateFrame() override { g_calls.push_back("sys.LateFrame"); }
  void Draw() override { g_calls.push_back("sys.Draw"); }
  void EndFrame() override { g_calls.push_back("sys.EndFrame"); }
};

Recorder* Make(const std::string& tag, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(tag);
  if (parent) go->transform().SetParent(parent);
  auto* r = go->AddComponent<Recorder>();  // Awake/OnEnable before the tag is set: record after
  r->tag = tag;
  return r;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  void TearDown() override { g_calls.clear(); }
  Engine engine;
  // One physics step per frame: 0.02 s frames.
  Runner runner{engine, 0.02};
};

TEST_F(Lifecycle, OneFrameRunsThePhasesInOrder) {
  engine.GetOrCreateSystem<PhaseSystem>();
  Make("a");
  g_calls.clear();
  runner.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"sys.BeginFrame", "a.Start", "a.FixedUpdate",
                                               "sys.PhysicsStep", "a.Update", "sys.Update",
                                               "sys.Timers", "a.LateUpdate", "sys.LateFrame",
                                               "sys.Draw", "sys.EndFrame"}));
}

TEST_F(Lifecycle, CreatedMidFrameStartsNextFrameAndDestroyedMidFrameGoesAtTheEnd) {
  Recorder* a = Make("a");
  Handle<Recorder> child;
  a->onUpdate = [&](Recorder& self) {
    if (Time::FrameCount() == 1) child = Make("b");
    if (Time::FrameCount() == 2) Destroy(&self.gameObject());
  };
  g_calls.clear();
  runner.Step();  // frame 1: a creates b in its Update
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "?.Awake",
                                               "?.OnEnable", "a.LateUpdate"}));
  ASSERT_TRUE(child);
  g_calls.clear();
  Handle<Recorder> ha = a;
  runner.Step();  // frame 2: b starts first; a destroys itself, still runs LateUpdate
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                               "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ha);
  EXPECT_TRUE(child);
}

TEST_F(Lifecycle, HandlesGoAbsentAtTheEndOfTheFrameForTheWholeTree) {
  Recorder* root = Make("root");
  Recorder* kid = Make("kid", &root->transform());
  Handle<GameObject> hRoot = &root->gameObject();
  Handle<Recorder> hKid = kid;
  Destroy(&root->gameObject());
  EXPECT_TRUE(hRoot) << "destruction waits for the end of the frame";
  EXPECT_TRUE(hRoot->IsDestroying());
  EXPECT_TRUE(hKid->IsDestroying());
  runner.Step();
  EXPECT_FALSE(hRoot);
  EXPECT_FALSE(hKid);
  // A new object may reuse the slot; old handles must still test absent.
  Make("reuse");
  EXPECT_FALSE(hKid);
}

TEST_F(Lifecycle, ActiveFlagsDriveEnableAndDisable) {
  Recorder* parent = Make("p");
  Recorder* kid = Make("k", &parent->transform());
  runner.Step();
  g_calls.clear();
  parent->gameObject().SetActive(false);
  EXPECT_FALSE(kid->gameObject().activeInHierarchy());
  EXPECT_TRUE(kid->gameObject().activeSelf());
  runner.Step();  // nothing runs while inactive
  parent->gameObject().SetActive(true);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"p.OnDisable", "k.OnDisable", "p.OnEnable", "k.OnEnable"}));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWakesAndStartsWhenActivated) {
  GameObject* go = GameObject::Create("late");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->tag = "late";
  runner.Step();
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  runner.Step();
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                      "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

// Components that override only some of the per-step and per-frame hooks,
// declared in the ways game code declares them.
class UpdateOnly : public Component {
 public:
  std::string tag = "?";
  void Update() override { g_calls.push_back(tag + ".Update"); }
};
class HiddenHooks : public Component {
 public:
  std::string tag = "?";

 private:
  void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};
class InheritsUpdate : public UpdateOnly {};
class NoHooks : public Component {};
HF_COMPONENT(HiddenHooks);

// The engine's loops pass over components with nothing to do in a phase;
// every hook a type overrides, publicly or not, itself or through a base,
// still runs in creation order, whether the component was added in code or
// made by the type registry (as the scene reader makes them).
TEST_F(Lifecycle, EachHookRunsOnEveryComponentWhoseTypeOverridesIt) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<UpdateOnly>()->tag = "a";
  go->AddComponent<NoHooks>();
  auto* made = static_cast<HiddenHooks*>(
      go->Attach(TypeRegistry::Get().Find("HiddenHooks")->createComponent()));
  made->tag = "b";
  go->AddComponent<InheritsUpdate>()->tag = "c";
  go->AddComponent<HiddenHooks>()->tag = "d";
  runner.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.FixedUpdate", "d.FixedUpdate", "a.Update",
                                               "c.Update", "b.LateUpdate", "d.LateUpdate"}));
  static_assert(Component::PhasesOf<NoHooks>() == 0, "visited for nothing");
}

TEST(Clock, PhysicsStepsFollowScaledTime) {
  struct Case {
    double frame;
    float scale;
    int frames;
    int64_t steps;
  } cases[] = {
      {0.02, 1, 10, 10},   {1.0 / 60, 1, 60, 50},
      {0.02, 0, 10, 0},                                             // time scale 0 stops physics
      {0.02, 0.5f, 10, 5}, {5.0, 1, 1, Engine::kMaxStepsPerFrame},  // a long stall does not spiral
  };
  for (const Case& c : cases) {
    Engine engine;
    Time::SetTimeScale(c.scale);
    Runner(engine, c.frame).RunFrames(c.frames);
    EXPECT_EQ(Time::StepCount(), c.steps) << "frame " << c.frame << " scale " << c.scale;
    EXPECT_NEAR(Time::RealNow(), c.frame * c.frames, 1e-9);
  }
}

}  // namespace
}  // namespace hf

namespace hf {
namespace {

class LateSystem : public EngineSystem {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class SpawningSystem : public EngineSystem {
 public:
  void Timers() override { Engine::Get().GetOrCreateSystem<LateSystem>(); }
};

TEST(Systems, ASystemMadeDuringAPhaseJoinsTheRestOfTheFrame) {
  Engine engine;
  engine.GetOrCreateSystem<SpawningSystem>();
  Runner runner(engine);
  runner.Step();  // made in Timers, after this frame's Update
  LateSystem* late = engine.GetSystem<LateSystem>();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->updates, 0);
  runner.Step();
  EXPECT_EQ(late->updates, 1);
}

}  // namespace
}  // namespace hf
