// The behaviour-tree runtime: composites and decorators over scripted test
// tasks, game-time waits, blackboard references (local, global, merged
// later, wrong type), the faults of a tree file, and a tree run by its owner
// in a scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/bt/ActionTask.h"
#include "engine/bt/BehaviourTree.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/ConditionTask.h"
#include "engine/bt/GlobalBlackboard.h"
#include "engine/bt/Param.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hf::bt {

// What the scripted tasks did, in order: "+a" a started, "-a" a stopped early.
std::string& Journal() {
  // A function-local static is built on first use and shared by every task instance, so it
  // outlives the trees. A test that compares it has to clear it first.
  static std::string journal;
  return journal;
}

// Runs for `ticks` ticks after its start (0: ends at once) and then ends
// with `result`.
class Step : public ActionTask {
 public:
  std::string label;
  // Counted in extra updates after the first, not in total ticks: 0 ends in the tick that starts
  // the task, 2 ends on the third tick.
  int32_t ticks = 0;
  bool result = true;
  static void Describe(TypeBuilder<Step>& t) {
    t.Field("label", &Step::label).Field("ticks", &Step::ticks).Field("result", &Step::result);
  }

 protected:
  void OnExecute() override {
    Journal() += "+" + label;
    left_ = ticks;
  }
  void OnUpdate() override {
    // The test reads the counter before decrementing it. With ticks = 2 the updates see 2, 1, 0
    // and the third one ends the action. The first update falls in the same tick as OnExecute,
    // which is why a step with ticks 0 never leaves the tree Running.
    if (left_-- <= 0) EndAction(result);
  }
  // Reached only when something else cuts the step short, such as a parallel that is already
  // decided. A step that ends through EndAction leaves no "-" entry, so the journal tells the two
  // apart.
  void OnStop() override { Journal() += "-" + label; }

 private:
  int32_t left_ = 0;
};
HF_TYPE_OF(Step, ActionTask);

// Answers with its own parameter, which turns a literal or a blackboard lookup into a Success or
// Failure that a test can read from the tree's status.
class Is : public ConditionTask {
 public:
  Param<bool> value;
  static void Describe(TypeBuilder<Is>& t) { t.Field("value", &Is::value); }

 protected:
  // The parameter is read at every check rather than kept, so a variable changed between two ticks
  // shows in the next answer.
  bool OnCheck() override { return value.Get(); }
};
HF_TYPE_OF(Is, ConditionTask);

// Sets an object active or inactive; the scene fixture's tree uses it.
class ShowObject : public ActionTask {
 public:
  Param<Handle<GameObject>> target;
  Param<bool> active = true;
  static void Describe(TypeBuilder<ShowObject>& t) {
    t.Field("target", &ShowObject::target).Field("active", &ShowObject::active);
  }

 protected:
  void OnExecute() override {
    // The first Get reads the parameter, the second resolves the handle to a pointer. A target
    // that does not exist gives null and is passed over.
    if (GameObject* go = target.Get().Get()) go->SetActive(active.Get());
    // Ends the action whether or not there was a target, so a missing object neither fails the
    // tree nor keeps it Running.
    EndAction();
  }
};
HF_TYPE_OF(ShowObject, ActionTask);

namespace {

// The name given here is the one error lines must carry; the fault test searches the log for it.
// The result is null when the tree is refused.
std::unique_ptr<BehaviourTree> Parse(const std::string& text) {
  return BehaviourTree::FromJson(Json::parse(text), "test.json");
}

// Tick statuses, one letter each: R running, S success, F failure.
std::string RunTicks(BehaviourTree& tree, int ticks) {
  std::string out;
  // Keeps ticking after a final status, so a count beyond the first S or F exercises the restart:
  // a one-step sequence ticked twice gives "SS".
  for (int i = 0; i < ticks; ++i) {
    Status s = tree.Tick();
    out += s == Status::Running ? 'R' : s == Status::Success ? 'S' : 'F';
  }
  return out;
}

// The label is pasted in without escaping, so it must not contain quotes or backslashes.
// StepJson("b", 2) gives {"type":"Step","label":"b","ticks":2,"result":true}.
std::string StepJson(const std::string& label, int ticks = 0, bool result = true) {
  return R"({"type":"Step","label":")" + label + R"(","ticks":)" + std::to_string(ticks) +
         R"(,"result":)" + (result ? "true" : "false") + "}";
}

// One row of the table below. `root` is the JSON of the root node alone, and `statuses` needs
// exactly `ticks` letters, since RunTicks adds one per tick.
struct TreeCase {
  const char* what;
  std::string root;
  int ticks;
  std::string statuses;
  std::string journal;
};

TEST(BehaviourTree, CompositesAndDecoratorsRunTheirChildrenAsDocumented) {
  // Two rows traced. Sequence a, b(2), c: tick 1 finishes a and starts b, tick 2 still waits, tick
  // 3 ends b and runs c at once, giving "RRS". Parallel a(5), b(1, fails): both start in tick 1, b
  // fails in tick 2, and a is stopped with four updates still to go, giving "RF" and "+a+b-a".
  const std::vector<TreeCase> cases = {
      {"sequence runs in order, waits for a running child",
       R"({"type":"Sequence","children":[)" + StepJson("a") + "," + StepJson("b", 2) + "," +
           StepJson("c") + "]}",
       3, "RRS", "+a+b+c"},
      {"sequence stops at the first failure",
       R"({"type":"Sequence","children":[)" + StepJson("a", 0, false) + "," + StepJson("b") + "]}",
       1, "F", "+a"},
      {"selector stops at the first success",
       R"({"type":"Selector","children":[)" + StepJson("a", 0, false) + "," + StepJson("b", 1) +
           "," + StepJson("c") + "]}",
       2, "RS", "+a+b"},
      {"selector fails when all fail",
       R"({"type":"Selector","children":[)" + StepJson("a", 0, false) + "," +
           StepJson("b", 0, false) + "]}",
       1, "F", "+a+b"},
      {"parallel all waits for the slowest",
       R"({"type":"Parallel","children":[)" + StepJson("a", 2) + "," + StepJson("b") + "]}", 3,
       "RRS", "+a+b"},
      {"parallel all fails at once and stops the rest",
       R"({"type":"Parallel","children":[)" + StepJson("a", 5) + "," + StepJson("b", 1, false) +
           "]}",
       2, "RF", "+a+b-a"},
      {"parallel any ends at the first success and stops the rest",
       R"({"type":"Parallel","policy":"any","children":[)" + StepJson("a", 5) + "," +
           StepJson("b", 1) + "]}",
       2, "RS", "+a+b-a"},
      {"inverter swaps the answer", R"({"type":"Inverter","child":)" + StepJson("a", 1) + "}", 2,
       "RF", "+a"},
      {"repeat runs a counted number of times, once per tick",
       R"({"type":"Repeat","times":3,"child":)" + StepJson("a") + "}", 3, "RRS", "+a+a+a"},
      {"repeat until failure",
       R"({"type":"Repeat","until":"failure","child":{"type":"Sequence","children":[)" +
           StepJson("a") + R"(,{"type":"Is","value":false}]}})",
       1, "F", "+a"},
      {"a decorator without a child is skipped by its parent",
       R"({"type":"Sequence","children":[{"type":"Inverter"},)" + StepJson("a") + "]}", 1, "S",
       "+a"},
      {"an action list runs its actions one after another",
       R"({"type":"ActionList","actions":[)" + StepJson("a") + "," + StepJson("b", 1) + "," +
           StepJson("c") + "]}",
       2, "RS", "+a+b+c"},
      {"a finished tree starts again from the beginning",
       R"({"type":"Sequence","children":[)" + StepJson("a") + "]}", 2, "SS", "+a+a"},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Journal().clear();
    auto tree = Parse(R"({"root":)" + c.root + "}");
    // ASSERT leaves the whole test, skipping the remaining rows, because the next line
    // dereferences the tree. The EXPECTs let later rows run.
    ASSERT_TRUE(tree);
    // Has to come before the journal check, as the ticks are what fill the journal.
    EXPECT_EQ(RunTicks(*tree, c.ticks), c.statuses);
    EXPECT_EQ(Journal(), c.journal);
  }
}

TEST(BehaviourTree, WaitCountsGameTimeAndHoldsWhilePaused) {
  Engine engine;
  Runner runner(engine);
  auto tree = Parse(R"({"root":{"type":"Wait","seconds":0.5}})");
  ASSERT_TRUE(tree);
  // Ticked by hand before any frame has run, so all the game time of this test passes after the
  // wait was first ticked.
  EXPECT_EQ(tree->Tick(), Status::Running);
  Time::SetTimeScale(0);
  // Two seconds of frames would be four times the wait if unscaled time counted.
  runner.RunSeconds(2.0);
  EXPECT_EQ(tree->Tick(), Status::Running) << "no game time has passed";
  Time::SetTimeScale(1);
  // The 0.1 s beyond the wait leaves room for frame times that do not add up to exactly 0.5.
  runner.RunSeconds(0.6);
  EXPECT_EQ(tree->Tick(), Status::Success);
}

TEST(BehaviourTree, ParametersReadLocalGlobalAndLaterVariables) {
  Engine engine;
  GameObject* host = GameObject::Create("Host");
  auto* board = host->AddComponent<Blackboard>();
  Variable flag;
  flag.name = "Flag";
  flag.type = VarType::Bool;
  board->Add(flag);

  // The tree's "variables" block declares names and types, against which references are checked at
  // load. The values come from the blackboard set afterwards.
  auto tree = Parse(R"({"variables":{"Flag":"bool","Shop/Open":"bool"},
      "root":{"type":"Sequence","children":[{"type":"Is","value":{"var":"Flag"}},
                                            {"type":"Is","value":{"var":"Shop/Open"}}]}})");
  ASSERT_TRUE(tree);
  tree->SetBlackboard(board);
  // The sequence stops at its first child here, so Shop/Open is not reached until Flag turns true.
  EXPECT_EQ(tree->Tick(), Status::Failure) << "Flag is false";
  // Find points at the stored variable, so this write changes what the next tick reads.
  board->Find("Flag")->boolValue = true;
  EXPECT_EQ(tree->Tick(), Status::Failure) << "no global blackboard Shop yet: reads false";

  // Made after the tree was loaded and ticked, so a lookup that failed before must succeed later
  // without reloading the tree.
  GameObject* shop = GameObject::Create("Shop");
  auto* global = shop->AddComponent<GlobalBlackboard>();
  Variable open;
  open.name = "Open";
  open.type = VarType::Bool;
  open.boolValue = true;
  global->Add(open);
  EXPECT_EQ(global->Name(), "Shop") << "named after its object";
  EXPECT_EQ(tree->Tick(), Status::Success) << "Shop/Open found in the global blackboard";

  global->SetName("Shop_");
  EXPECT_EQ(tree->Tick(), Status::Failure) << "renamed: no longer found under Shop";
  // The copy keeps boolValue true. Only the name changes, and the slash is then simply part of a
  // local variable's name.
  Variable merged = open;
  merged.name = "Shop/Open";
  board->Add(merged);
  EXPECT_EQ(tree->Tick(), Status::Success) << "a local variable named Shop/Open wins";

  LogCapture log;
  // Changes the type in place under a reference that has already been read successfully, so the
  // mismatch can only be noticed while ticking. Two ticks follow to show that the second adds no
  // error.
  board->Find("Shop/Open")->type = VarType::Int;
  EXPECT_EQ(tree->Tick(), Status::Failure);
  EXPECT_EQ(tree->Tick(), Status::Failure);
  EXPECT_EQ(log.Count(LogLevel::Error, "Shop/Open"), 1) << "a wrong type is reported once";
}

TEST(BehaviourTree, AVariableNamingAnObjectByPathFindsItOnceItExists) {
  Engine engine;
  GameObject* host = GameObject::Create("Host");
  auto* board = host->AddComponent<Blackboard>();
  ReadContext ctx("test");
  Variable v;
  // Read through the codec because the "find" path is given as data; at this point no object along
  // that path exists.
  ASSERT_TRUE(FieldCodec<Variable>::Read(
      Json::parse(R"({"name": "Copy", "type": "object", "find": "Hud/Buttons/Copy 2"})"), v, ctx));
  board->Add(v);
  auto tree = Parse(R"({"variables": {"Copy": "object"},
      "root": {"type": "ShowObject", "target": {"var": "Copy"}, "active": false}})");
  ASSERT_TRUE(tree);
  tree->SetBlackboard(board);
  EXPECT_EQ(tree->Tick(), Status::Success) << "nothing there yet: a null target";

  GameObject* hud = GameObject::Create("Hud");
  GameObject* buttons = GameObject::Create("Buttons");
  GameObject* copy = GameObject::Create("Copy 2");
  // The two SetParent calls build the path Hud/Buttons/Copy 2 that the variable names.
  buttons->transform().SetParent(&hud->transform(), false);
  copy->transform().SetParent(&buttons->transform(), false);
  // The status is not checked, because the tick with a null target also gave Success. Only the
  // object's flag shows that it was found.
  tree->Tick();
  EXPECT_FALSE(copy->activeSelf()) << "found by its path once made";
}

TEST(BehaviourTree, EachFaultOfATreeFileIsOneErrorAndGivesNoTree) {
  struct Fault {
    const char* file;
    const char* needle;
  };
  const std::vector<Fault> faults = {
      {R"({"root":{"type":"Sequense","children":[]}})", "unknown node type \"Sequense\""},
      {R"({"root":{"type":"Is","value":{"var":"Missing"}}})", "unknown variable \"Missing\""},
      {R"({"variables":{"Button":"object"},"root":{"type":"Is","value":{"var":"Button"}}})",
       "declared object, the parameter wants bool"},
      {R"({"variables":{"X":"colour"},"root":{"type":"Sequence"}})", "unknown type \"colour\""},
      {R"({"root":{"type":"Step","lable":"a"}})", "unknown field \"lable\""},
      {R"({"root":{"type":"Step","ticks":"two"}})", "wrong kind"},
      {R"({"root":{"type":"Step","children":[]}})", "takes no \"children\""},
      {R"({"root":{"type":"Sequence","children":[{"label":"a"}]}})", "must be an object with a"},
      {R"({"nodes":{"type":"Sequence"}})", "with a \"root\" node"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.file);
    // A fresh capture for each file, so the counts below start at zero.
    LogCapture log;
    EXPECT_FALSE(Parse(f.file));
    // Exactly one error in all, one with the needle and one with the file name: together the three
    // counts prove they are the same line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, f.needle), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "test.json"), 1) << "the line names the file";
  }

  // Nesting is bounded: a file cannot exhaust the stack.
  std::string deep = StepJson("a");
  // Wraps the step in kMaxDepth + 5 inverters, which puts the innermost node clearly past the
  // limit.
  for (int i = 0; i < BehaviourTree::kMaxDepth + 5; ++i)
    deep = R"({"type":"Inverter","child":)" + deep + "}";
  LogCapture log;
  EXPECT_FALSE(Parse(R"({"root":)" + deep + "}"));
  EXPECT_EQ(log.Count(LogLevel::Error, "deeper than"), 1);
}

TEST(BehaviourTree, TheSceneStartsItsTreeAndTheSystemTicksItOncePerFrame) {
  // The root must be known before the scene is requested. HF_TEST_DIR has to be a string literal,
  // since it is joined to the path by literal concatenation.
  Resources::AddSearchRoot(HF_TEST_DIR "/engine/bt/fixtures");
  Engine engine;
  Runner runner(engine);
  engine.scenes().LoadSceneAsync("TreeScene");
  // Loading is asynchronous, so a few frames must pass before the scene's objects exist and its
  // tree has ticked.
  runner.RunFrames(3);
  GameObject* marker = engine.Find("Marker");
  ASSERT_TRUE(marker) << "shown by the tree's first step";
  auto* owner = engine.Find("Tutor")->GetComponent<BehaviourTreeOwner>();
  ASSERT_TRUE(owner && owner->Tree());
  EXPECT_TRUE(owner->IsRunning());
  // Covers the tree's one-second wait with 0.2 s to spare.
  runner.RunSeconds(1.2);
  EXPECT_FALSE(marker->activeSelf()) << "hidden after a second of game time";
  EXPECT_FALSE(owner->IsRunning());
  EXPECT_EQ(owner->LastStatus(), Status::Success);
  // Search roots are static state that outlives this engine, so they are cleared for the tests
  // that follow.
  Resources::ClearSearchRoots();
}

TEST(BehaviourTree, OutlineListsCaptionsOfNodesAndListedActions) {
  auto tree = Parse(R"({"root":{"type":"Sequence","children":[
      {"type":"Wait","seconds":2},
      {"type":"ActionList","actions":[{"type":"Wait","seconds":1}]},
      {"type":"Repeat","until":"success","child":{"type":"Is","value":true}}]}})");
  ASSERT_TRUE(tree);
  // Each level indents by two spaces, and listed actions count as a level: the inner Wait sits at
  // four. A condition's caption is preceded by "If".
  EXPECT_EQ(tree->Outline(),
            "Sequence\n  Wait 2 s\n  Action list\n    Wait 1 s\n  Repeat until success\n"
            "    If Is\n");
}

}  // namespace
}  // namespace hf::bt
