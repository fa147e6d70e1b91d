// The animator on a small object tree: transitions, animation events and
// their frames, poses, playback modes and bad state machines. Frames last
// 0.125 s, so frame n runs the default state at time (n - 1) * 0.125.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"

namespace hf {
namespace {

// Receives animation events and carries an animatable float.
class Probe : public Component {
 public:
  // Animation events name their function as a string, so a method must be registered here before a
  // clip in the tests below can call it.
  static void Describe(TypeBuilder<Probe>& t) {
    t.Method("Hit", &Probe::Hit);
    t.Method("Add", &Probe::Add);
  }
  // The frame number goes in front of the call, so one comparison of `calls` checks which events
  // fired, in which order and in which frame: "3:Add 3" is Add(3) in frame 3.
  void Hit() { calls.push_back(std::to_string(Time::FrameCount()) + ":Hit"); }
  void Add(int n) {
    calls.push_back(std::to_string(Time::FrameCount()) + ":Add " + std::to_string(n));
  }
  float glow = 0;
  std::vector<std::string> calls;
};
HF_COMPONENT(Probe);
// The constant exists for its initialiser, which registers the field during static initialisation.
// Tracks can then refer to it as "Probe.glow" in each test without further setup.
const bool kGlowRegistered = [] {
  AnimatableProperties::RegisterField<Probe>("Probe.glow", &Probe::glow);
  return true;
}();

// Builds Root > Arm > Hand with the animator and the probe both on Root. A track without a path
// therefore poses Root, while "Arm" and "Arm/Hand" reach the children.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = GameObject::Create("Root");
    arm = GameObject::Create("Arm");
    arm->transform().SetParent(&root->transform());
    hand = GameObject::Create("Hand");
    hand->transform().SetParent(&arm->transform());
    animator = root->AddComponent<Animator>();
    probe = root->AddComponent<Probe>();
  }
  // Each call swaps in a newly parsed controller, so a test can call it again to start over. A
  // failed ASSERT_TRUE leaves just this helper: the test is marked as failed but its body runs on.
  void Use(const char* json) {
    auto ctrl = AnimatorController::FromJson(Json::parse(json), "test", "test.json");
    ASSERT_TRUE(ctrl);
    animator->SetController(ctrl);
  }
  // The current state after each of `n` frames.
  std::vector<std::string> States(int n) {
    // The name is read after the whole frame has run, so a transition taken in frame n already
    // shows in the entry for frame n.
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      runner.Step();
      out.push_back(animator->currentStateName());
    }
    return out;
  }
  using Names = std::vector<std::string>;

  // The runner keeps working on this engine, so the engine has to be declared first: members are
  // built in this order and destroyed in reverse. The pointers below are set in SetUp and are not
  // deleted by the fixture.
  Engine engine;
  Runner runner{engine, 0.125};
  GameObject* root;
  GameObject* arm;
  GameObject* hand;
  Animator* animator;
  Probe* probe;
};

TEST_F(AnimatorTest, TriggersSwitchStatesOnceAndAreConsumed) {
  Use(R"({"parameters": [{"name": "go", "type": "trigger"}],
          "clips": {"Out": {"length": 0.25}},
          "states": [{"name": "Idle"}, {"name": "Out", "clip": "Out"}],
          "transitions": [{"from": "Idle", "to": "Out", "conditions": [{"parameter": "go"}]},
                          {"from": "Out", "to": "Idle", "exitTime": 1}]})");
  EXPECT_EQ(States(1), Names{"Idle"});
  animator->SetTrigger("go");
  // Out lasts 0.25 s: entered in frame 2, leaves when it reaches its end in frame 4;
  // the trigger went with the first transition, so Idle stays.
  EXPECT_EQ(States(4), (Names{"Out", "Out", "Idle", "Idle"}));

  // A trigger that is reset before the next frame must leave no trace, so Idle stays. The hashed
  // name then has to reach the same parameter as the string did.
  animator->SetTrigger("go");
  animator->ResetTrigger("go");
  EXPECT_EQ(States(1), Names{"Idle"});
  animator->SetTrigger(Animator::StringToHash("go"));
  EXPECT_EQ(States(1), Names{"Out"});
}

// Each case changes at most one parameter and runs one frame, which shows which of the transitions
// out of Idle is taken. "greater" and "less" are both strict: power starts at 0.5, equal to both
// thresholds, so neither Strong nor Weak is entered until it moves. All conditions of a transition
// must hold: step 2 is not 0 and is below 3, giving Moved, while step 4 meets only the first and
// stays in Idle.
TEST_F(AnimatorTest, ParameterConditionsPickTheTransition) {
  const char* json = R"({
      "parameters": [{"name": "Is Highlighted", "type": "bool"},
                     {"name": "power", "type": "float", "default": 0.5},
                     {"name": "step", "type": "int"}],
      "states": [{"name": "Idle"}, {"name": "Lit"}, {"name": "Strong"}, {"name": "Weak"},
                 {"name": "Third"}, {"name": "Moved"}],
      "transitions": [
        {"from": "Idle", "to": "Lit", "conditions": [{"parameter": "Is Highlighted"}]},
        {"from": "Lit", "to": "Idle", "conditions": [{"parameter": "Is Highlighted", "mode": "ifNot"}]},
        {"from": "Idle", "to": "Strong", "conditions": [{"parameter": "power", "mode": "greater", "threshold": 0.5}]},
        {"from": "Idle", "to": "Weak", "conditions": [{"parameter": "power", "mode": "less", "threshold": 0.5}]},
        {"from": "Idle", "to": "Third", "conditions": [{"parameter": "step", "mode": "equals", "threshold": 3}]},
        {"from": "Idle", "to": "Moved", "conditions": [{"parameter": "step", "mode": "notEqual", "threshold": 0},
                                                       {"parameter": "step", "mode": "less", "threshold": 3}]}]})";
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the animator is
    // passed in.
    void (*set)(Animator&);
    const char* expected;
  };
  const Case cases[] = {
      {"nothing set", [](Animator&) {}, "Idle"},
      {"bool set", [](Animator& a) { a.SetBool("Is Highlighted", true); }, "Lit"},
      {"float above", [](Animator& a) { a.SetFloat("power", 0.51f); }, "Strong"},
      {"float below", [](Animator& a) { a.SetFloat("power", 0.2f); }, "Weak"},
      {"float at the threshold", [](Animator& a) { a.SetFloat("power", 0.5f); }, "Idle"},
      {"int equal", [](Animator& a) { a.SetInteger("step", 3); }, "Third"},
      {"both conditions", [](Animator& a) { a.SetInteger("step", 2); }, "Moved"},
      {"one of two conditions", [](Animator& a) { a.SetInteger("step", 4); }, "Idle"},
      {"by hash", [](Animator& a) { a.SetBool(Animator::StringToHash("Is Highlighted"), true); },
       "Lit"},
  };
  for (const Case& c : cases) {
    Use(json);  // fresh parameters and the default state
    c.set(*animator);
    EXPECT_EQ(States(1), Names{c.expected}) << c.what;
  }

  // Unlike a trigger, a bool is not used up by the transition it causes. Lit stays for a second
  // frame, and the way back needs the value to become false, which the "ifNot" condition tests.
  Use(json);
  animator->SetBool("Is Highlighted", true);
  EXPECT_EQ(States(2), (Names{"Lit", "Lit"}));
  animator->SetBool("Is Highlighted", false);
  EXPECT_EQ(States(1), Names{"Idle"});
}

// Two kinds of misuse are tried twice each: a float written to a bool parameter, and a trigger
// that was never declared. The second attempt must add no error, since game code may repeat such a
// call every frame.
TEST_F(AnimatorTest, WrongParametersGiveOneErrorEachAndChangeNothing) {
  Use(R"({"parameters": [{"name": "lit", "type": "bool"}], "states": [{"name": "Idle"}]})");
  LogCapture log;
  // The errors are expected, so they are kept off the console; the capture still counts them.
  // Output is switched on again before the checks.
  Log::SetStderrEnabled(false);
  animator->SetFloat("lit", 1);
  animator->SetFloat("lit", 1);
  animator->SetTrigger("nothing");
  animator->SetTrigger("nothing");
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "lit"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "nothing"), 1);
  EXPECT_FALSE(animator->GetBool("lit"));
}

// Out is 0.5 s long, so its events at 0, 0.25 and 0.5 fall due in frames 1, 3 and 5. Frame 5 is
// also the one that leaves for Idle: the state read afterwards is already Idle, yet the event at
// the very end of the clip must still have fired.
TEST_F(AnimatorTest, EventsFireInTheFrameThatReachesThem) {
  Use(R"({"clips": {"Out": {"length": 0.5, "events": [
            {"time": 0, "function": "Hit"}, {"time": 0.25, "function": "Add", "arg": 3},
            {"time": 0.5, "function": "Hit"}]}},
          "states": [{"name": "Out", "clip": "Out"}, {"name": "Idle"}],
          "transitions": [{"from": "Out", "to": "Idle", "exitTime": 1}]})");
  EXPECT_EQ(States(6), (Names{"Out", "Out", "Out", "Out", "Idle", "Idle"}));
  EXPECT_EQ(probe->calls, (Names{"1:Hit", "3:Add 3", "5:Hit"}));
}

TEST_F(AnimatorTest, LoopingClipsRepeatTheirEventsEvenWithinOneStep) {
  Use(R"({"clips": {"Spin": {"length": 0.25, "loop": true, "events": [
            {"time": 0, "function": "Hit"}, {"time": 0.125, "function": "Add", "arg": 1}]}},
          "states": [{"name": "Spin", "clip": "Spin"}]})");
  // The clip wraps after two frames. Frame 3 stands at 0.25 s, which is both the end of the first
  // round and the start of the second, and fires the event at 0 once.
  States(4);
  EXPECT_EQ(probe->calls, (Names{"1:Hit", "2:Add 1", "3:Hit", "4:Add 1"}));
  probe->calls.clear();
  // Advance moves the animator without running a frame, so the frame count stays at 4 for all
  // these calls. One step of 0.5 s covers two whole rounds, and each event has to fire twice, in
  // time order, not just for the final position.
  animator->Advance(0.5f);  // from 0.375 to 0.875: 0.5, 0.625, 0.75, 0.875
  EXPECT_EQ(probe->calls, (Names{"4:Hit", "4:Add 1", "4:Hit", "4:Add 1"}));
}

// Frames 1 and 2 stay in Idle. The trigger moves to Out in frame 3 at time 0, so Hit belongs to
// that frame; 0.25 s is reached two frames later, in frame 5.
TEST_F(AnimatorTest, EnteredStatesFireTheirStartEventsInTheFrameOfTheTransition) {
  Use(R"({"parameters": [{"name": "go", "type": "trigger"}],
          "clips": {"Out": {"length": 1, "events": [{"time": 0, "function": "Hit"},
                                                    {"time": 0.25, "function": "Add", "arg": 2}]}},
          "states": [{"name": "Idle"}, {"name": "Out", "clip": "Out"}],
          "transitions": [{"from": "Idle", "to": "Out", "conditions": [{"parameter": "go"}]}]})");
  States(2);
  animator->SetTrigger("go");
  States(3);
  EXPECT_EQ(probe->calls, (Names{"3:Hit", "5:Add 2"}));

  probe->calls.clear();
  // The last argument is normalised time, which equals seconds here because the clip is 1 s long.
  // Frame 6 poses at 0.25 and frame 7 moves on to 0.375, the value checked below.
  animator->Play("Out", 0, 0.25f);  // starts at 0.25 s: that event is due, the one at 0 is not
  States(2);
  EXPECT_EQ(probe->calls, (Names{"6:Add 2"}));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.375f);
}

// The event at 0.125 s makes the animator change its own state while it is still handling A's
// events. B is already current when frame 2 ends, but its event at 0 fires in frame 3, when B is
// first played. Exactly one Hit shows that the switch neither loses nor doubles B's start.
TEST_F(AnimatorTest, AnEventThatRestartsItsAnimatorIsSafe) {
  Use(R"({"clips": {"A": {"length": 1, "events": [{"time": 0.125, "function": "PlayState", "arg": "B"}]},
                    "B": {"length": 1, "events": [{"time": 0, "function": "Hit"}]}},
          "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}]})");
  EXPECT_EQ(States(3), (Names{"A", "B", "B"}));
  EXPECT_EQ(probe->calls, (Names{"3:Hit"}));
}

// The event falls due in frames 2, 4 and 6 of the looping clip, and no component on the object has
// a method "Nobody". Three misses must give a single error.
TEST_F(AnimatorTest, EventsWithoutAReceiverAreReportedOnce) {
  Use(R"({"clips": {"Spin": {"length": 0.25, "loop": true,
                             "events": [{"time": 0.125, "function": "Nobody"}]}},
          "states": [{"name": "Spin", "clip": "Spin"}]})");
  LogCapture log;
  Log::SetStderrEnabled(false);
  States(6);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "Nobody"), 1);
}

// Keys are [time, value, in tangent, out tangent]. The tangents of the float tracks equal their
// slopes, so these run in straight lines: halfway through, rotation is 45 of 90, scale is 2
// between 1 and 3, and glow is 1 of 2. The null out tangent makes "active" a step, which holds 1
// until the key at 0.25.
TEST_F(AnimatorTest, ClipsPoseTheObjectItsChildrenAndRegisteredProperties) {
  Use(R"({"clips": {"Pose": {"length": 1, "tracks": [
            {"path": "Arm", "property": "position.y", "curve": [[0, 0, 1, 1], [1, 1, 1, 1]]},
            {"property": "rotation.z", "curve": [[0, 0, 90, 90], [1, 90, 90, 90]]},
            {"property": "scale.x", "curve": [[0, 1, 2, 2], [1, 3, 2, 2]]},
            {"path": "Arm/Hand", "property": "active", "curve": [[0, 1, 0, null], [0.25, 0]]},
            {"property": "Probe.glow", "curve": [[0, 0, 2, 2], [1, 2, 2, 2]]}]}},
          "states": [{"name": "Pose", "clip": "Pose"}]})");
  // The track drives y alone. The 9 must be overwritten, while 5 and 7 must survive, so a pose
  // that wrote the whole vector would be noticed.
  arm->transform().SetLocalPosition({5, 9, 7});
  States(2);  // t = 0.125
  EXPECT_TRUE(hand->activeSelf());
  runner.Step();  // t = 0.25
  EXPECT_FALSE(hand->activeSelf());
  runner.Step();
  runner.Step();  // t = 0.5
  EXPECT_EQ(arm->transform().localPosition(), (Vec3{5, 0.5f, 7})) << "other axes are kept";
  EXPECT_NEAR(root->transform().localEulerAngles().z, 45, 1e-3f);
  EXPECT_NEAR(root->transform().localScale().x, 2, 1e-6f);
  EXPECT_NEAR(probe->glow, 1, 1e-6f);
}

// Both layers can drive the same property. Rest has no clip, so Top writes nothing at first and
// the 1 from Base shows through. Once High plays, its 5 is applied after Low's 1 and wins.
TEST_F(AnimatorTest, LaterLayersOverrideEarlierOnes) {
  Use(R"({"clips": {"Low": {"length": 1, "tracks": [{"property": "Probe.glow", "curve": [[0, 1]]}]},
                    "High": {"length": 1, "tracks": [{"property": "Probe.glow", "curve": [[0, 5]]}]}},
          "layers": [{"name": "Base", "states": [{"name": "Low", "clip": "Low"}]},
                     {"name": "Top", "defaultState": "Rest",
                      "states": [{"name": "Rest"}, {"name": "High", "clip": "High"}]}]})");
  runner.Step();
  EXPECT_FLOAT_EQ(probe->glow, 1);
  // No layer is given, so the state is looked up by name across the layers. Base must stay in Low,
  // as the last check confirms.
  animator->Play("High");  // found in layer 1
  runner.Step();
  EXPECT_FLOAT_EQ(probe->glow, 5);
  EXPECT_EQ(animator->currentStateName(1), "High");
  EXPECT_EQ(animator->currentStateName(0), "Low");
}

// Three ways of holding an animator must behave alike: time stands still, no event fires, and one
// frame after resuming the clip stands at 0.125, where its event is due.
TEST_F(AnimatorTest, PausedPlaybackHoldsTimeButStillTakesTriggers) {
  const char* json = R"({"parameters": [{"name": "go", "type": "trigger"}],
      "clips": {"Run": {"length": 1, "events": [{"time": 0.125, "function": "Hit"}]}},
      "states": [{"name": "Run", "clip": "Run"}, {"name": "Stop"}],
      "transitions": [{"from": "Run", "to": "Stop", "conditions": [{"parameter": "go"}]}]})";
  struct Case {
    const char* what;
    void (*pause)(Animator&);
    void (*resume)(Animator&);
  };
  const Case cases[] = {
      {"speed 0", [](Animator& a) { a.speed = 0; }, [](Animator& a) { a.speed = 1; }},
      {"playback", [](Animator& a) { a.StartPlayback(); }, [](Animator& a) { a.StopPlayback(); }},
      {"disabled", [](Animator& a) { a.SetEnabled(false); },
       [](Animator& a) { a.SetEnabled(true); }},
  };
  // Each case undoes its own pause through `resume`, because they all share one animator and Use
  // replaces just the controller.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(json);
    States(1);  // posed at 0
    // The frame at time 0 comes before the pause, so the held position is a posed one. Clearing
    // the calls makes the checks below count from that point.
    probe->calls.clear();
    c.pause(*animator);
    States(3);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    EXPECT_TRUE(probe->calls.empty());
    c.resume(*animator);
    States(1);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f) << "resumes where it was";
    EXPECT_EQ(probe->calls.size(), 1u);
  }
  // The last case has left the animator running in Run. Holding its time again must not hold its
  // transitions: one with a condition and no exit time is still taken.
  animator->StartPlayback();
  animator->SetTrigger("go");
  EXPECT_EQ(States(1), Names{"Stop"});
}

// Two animators run the same clip with the time scale at 0, and differ only in unscaledTime. Frame
// 1 poses at 0, so five frames give four steps of 0.125 s: the menu's animator reaches 0.5 s while
// the other stays at 0.
TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  const char* json =
      R"({"clips": {"Run": {"length": 10}}, "states": [{"name": "Run", "clip": "Run"}]})";
  Use(json);
  Animator* menu = arm->AddComponent<Animator>();
  menu->unscaledTime = true;
  menu->SetController(AnimatorController::FromJson(Json::parse(json), "test", "test.json"));
  Time::SetTimeScale(0);
  States(5);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  EXPECT_FLOAT_EQ(menu->normalizedTime(), 0.05f);  // 0.5 s of 10
}

// One description holds many separate faults, and each must be reported without dropping the valid
// parts. Of the four transitions, the first names an unknown state, the second has nothing to
// start it, and the third compares a trigger by size. The fourth alone is left.
TEST_F(AnimatorTest, BadStateMachinesReportTheirFaultsAndKeepTheRest) {
  // The capture has to start before parsing, since most of the faults are found there. Two frames
  // are run as well, so that a path reported again on every frame would raise its count.
  LogCapture log;
  Log::SetStderrEnabled(false);
  auto ctrl = AnimatorController::FromJson(Json::parse(R"({
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "n", "type": "colour"}],
      "clips": {"A": {"tracks": [{"path": "Arm", "property": "position.w", "curve": [[0, 0]]},
                                 {"path": "Nowhere", "property": "position.x", "curve": [[0, 0]]}]}},
      "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "Missing"}],
      "transitions": [{"from": "A", "to": "C", "conditions": [{"parameter": "go"}]},
                      {"from": "A", "to": "B"},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "go", "mode": "greater"}]},
                      {"from": "A", "to": "B", "conditions": [{"parameter": "go"}]}]})"),
                                           "broken", "anim/broken.json");
  ASSERT_TRUE(ctrl);
  animator->SetController(ctrl);
  States(2);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "colour"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "position.w"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Missing"), 2) << "the missing clip file, then the state";
  EXPECT_EQ(log.Count(LogLevel::Error, "\"C\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "neither conditions nor an exit time"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "does not suit"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 1) << "the unbound path, once";
  ASSERT_EQ(ctrl->layers[0].transitions.size(), 1u);
  // State B is kept although its clip is missing, so the surviving transition still has somewhere
  // to go.
  animator->SetTrigger("go");
  EXPECT_EQ(States(1), Names{"B"});
}

TEST_F(AnimatorTest, AMissingStateMachineAssetLeavesTheAnimatorIdle) {
  LogCapture log;
  Log::SetStderrEnabled(false);
  GameObject* go = GameObject::Create("Idle");
  // The object is made inactive before the component is added, which gives time to set the asset
  // name before Awake reads it.
  go->SetActive(false);
  auto* a = go->AddComponent<Animator>();
  a->controller = "no_such_machine";
  go->SetActive(true);  // Awake loads it
  // With no controller loaded, these calls and the frame after them must do nothing and must not
  // report the missing asset a second time.
  a->SetTrigger("go");
  a->Play("Any");
  runner.Step();
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "no_such_machine"), 1);
  EXPECT_EQ(a->runtimeController(), nullptr);
  EXPECT_EQ(a->currentStateName(), "");
}

}  // namespace
}  // namespace hf
