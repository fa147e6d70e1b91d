// The tutorial's blackboards and tasks: the merge rule of sub-blackboards,
// every task of the library on a small fixture (a table of cases), captions,
// and undo through UndoableDecorator and UndoAction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bt/BehaviourTree.h"
#include "engine/bt/Blackboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/PauseManager.h"
#include "game/player/Player.h"
#include "game/tutorial/TutorialBlackboard.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialSubBlackboard.h"
#include "game/tutorial/UndoAction.h"
#include "game/ui/shop/UIPowerupShopItemEvent.h"
#include "tests/game/support/EventCounter.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {
namespace {

// Runs tutorial trees written as JSON against a small hand-made world and checks what they change
// or publish. The fixture puts its objects on a blackboard, Tree() parses a root node and attaches
// that board, and the tests call Tick() themselves, so a tree advances only when a test says so.
// Engine frames are stepped separately, where components must have their first run or input must
// be taken in. Results are read back from the objects, the player, the pause manager and the
// default message broker, where the number of receivers shows whether a task still listens.
bt::Variable ObjectVar(const std::string& name, GameObject* object) {
  bt::Variable v;
  v.name = name;
  v.type = bt::VarType::Object;
  v.objectValue = object;
  return v;
}

// A world with a tutorial blackboard holding three widgets: an object
// "Thing" under an active "Parent", a button "Button" and a canvas "Canvas".
class TutorialTest : public DataFolderTest {
 public:
  // Declared first because members are initialized in order: the engine has to exist before the
  // objects below are created.
  std::unique_ptr<GameWorld> world = std::make_unique<GameWorld>("tutorial/fixtures");
  GameObject* parent = GameObject::Create("Parent");
  GameObject* thing = GameObject::Create("Thing");
  ui::Button* button = nullptr;
  ui::Canvas* canvas = nullptr;
  TutorialBlackboard* board = nullptr;

  // Adds Thing, Button and Canvas in that order, which the merge test relies on when it compares
  // the full list of names. Each value goes into the field that matches its variable type. Nothing
  // is added for "Missing".
  TutorialTest() {
    thing->transform().SetParent(&parent->transform(), false);
    GameObject* b = GameObject::Create("Button");
    button = b->AddComponent<ui::Button>();
    canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
    board = GameObject::Create("Tutorial")->AddComponent<TutorialBlackboard>();
    board->Add(ObjectVar("Thing", thing));
    bt::Variable control;
    control.name = "Button";
    control.type = bt::VarType::Control;
    control.controlValue = button;
    board->Add(control);
    bt::Variable c;
    c.name = "Canvas";
    c.type = bt::VarType::Canvas;
    c.canvasValue = canvas;
    board->Add(c);
  }

  // A tree whose root is `root`, reading the fixture's blackboard.
  std::unique_ptr<bt::BehaviourTree> Tree(const std::string& root) {
    // "Missing" is declared in the tree but has no entry on the fixture's board, so a task that
    // refers to it gets a null object.
    std::string text = R"({"variables": {"Thing": "object", "Button": "control",
        "Canvas": "canvas", "Missing": "object"}, "root": )" +
                       root + "}";
    auto tree = bt::BehaviourTree::FromJson(Json::parse(text), "test.json");
    // A text that does not load gives a null tree, which is returned as it is; callers assert on
    // it before ticking.
    if (tree) tree->SetBlackboard(board);
    return tree;
  }
  Player& player() { return ServiceLocator::Locate<Player>(); }
  PauseManager& pause() { return ServiceLocator::Locate<PauseManager>(); }
  InputSystem& input() { return world->engine.GetOrCreateSystem<InputSystem>(); }
};

TEST_F(TutorialTest, SubBlackboardsMergeUnderTheirNamesAndAreRenamed) {
  // Both sub-blackboards use the same two names, and "Button" is on the main board as well, so the
  // entries stay apart only through their prefixes.
  auto makeSub = [](const std::string& name, GameObject* value) {
    auto* sub = GameObject::Create(name)->AddComponent<TutorialSubBlackboard>();
    sub->Add(ObjectVar("Button", value));
    sub->Add(ObjectVar("Panel", value));
    return sub;
  };
  TutorialSubBlackboard* a = makeSub("A", thing);
  TutorialSubBlackboard* b = makeSub("B", parent);
  // The variables have to be added before this step, since registration copies what is there at
  // that moment.
  world->runner.Step();  // both first run: they register

  std::vector<std::string> names;
  for (const bt::Variable& v : board->variables) names.push_back(v.name);
  // The main board's own entries keep their names and places; each sub-blackboard's follow in the
  // order of registration, with its object's name and a slash in front.
  EXPECT_EQ(names, (std::vector<std::string>{"Thing", "Button", "Canvas", "A/Button", "A/Panel",
                                             "B/Button", "B/Panel"}));
  EXPECT_EQ(board->Find("A/Button")->objectValue.Get(), thing);
  EXPECT_EQ(board->Find("B/Button")->objectValue.Get(), parent);
  // The renaming comes after the prefix was taken: the entries say "A/", while the object is now
  // called "A_".
  EXPECT_EQ(a->Name(), "A_");
  EXPECT_EQ(b->Name(), "B_");

  a->Find("Button")->objectValue = parent;
  EXPECT_EQ(board->Find("A/Button")->objectValue.Get(), thing) << "a copy, not a link";

  // Three entries of the fixture and two from each of the two sub-blackboards make 7, and the null
  // registration leaves that number as it was.
  Publish(TutorialBlackboard::Event::Register{nullptr});
  EXPECT_EQ(board->variables.size(), 7u) << "an empty registration is ignored";
}

TEST_F(TutorialTest, ASubBlackboardThatRunsBeforeTheMainOneIsNeverMerged) {
  // The fixture's board would take the registration if it were still there, so it is removed and a
  // frame passes before the sub-blackboard is made. The member board must not be used after this.
  Destroy(&board->gameObject());
  world->runner.Step();
  auto* early = GameObject::Create("Hud")->AddComponent<TutorialSubBlackboard>();
  early->Add(ObjectVar("Button", thing));
  world->runner.Step();  // registers with nobody listening
  // Registration is a single message and is not repeated: the late board stays empty through three
  // more frames.
  auto* late = GameObject::Create("Late")->AddComponent<TutorialBlackboard>();
  world->runner.RunFrames(3);
  EXPECT_TRUE(late->variables.empty());
  EXPECT_EQ(early->Name(), "Hud") << "not renamed: trees still find it by its name";
}

// One row of the table. The before function runs after the tree is built and ahead of the first
// tick, and check runs after the last one.
struct TaskCase {
  const char* what;
  std::string root;
  std::function<void(TutorialTest&)> before;
  // Rows that expect Running tick three times, to show that the wait holds and does not end on a
  // later tick.
  int ticks;
  bt::Status status;  // after the last tick
  std::function<void(TutorialTest&)> check;
};

// All rows share one world and one player. The loop resets the pause count, the active flags, the
// canvas and the input, but auto save, the button's interactable flag, seen tutorials and loaded
// scenes carry over to later rows. That is why the "unseen" row asks for tutorial 0: earlier rows
// have marked 2 and 1.
TEST_F(TutorialTest, EveryTaskDoesWhatItSays) {
  using S = bt::Status;
  auto none = [](TutorialTest&) {};
  // The null rows differ by kind of task: an action succeeds without doing anything, a condition
  // fails, and a wait keeps running even when it waits for an inactive object. The waits also look
  // at different things: the canvas wait follows the component's enabled flag, while the object
  // wait is held up by an inactive parent although Thing itself is still active.
  const std::vector<TaskCase> cases = {
      {"pause raises the pause count", R"({"type": "PauseAction"})", none, 1, S::Success,
       [](TutorialTest& t) { EXPECT_TRUE(t.pause().IsPaused()); }},
      {"resume lowers it", R"({"type": "ResumeAction"})",
       [](TutorialTest& t) { t.pause().Pause(); }, 1, S::Success,
       [](TutorialTest& t) { EXPECT_FALSE(t.pause().IsPaused()); }},
      {"auto save off", R"({"type": "SetAutoSaveEnabledAction", "isEnabled": false})", none, 1,
       S::Success, [](TutorialTest& t) { EXPECT_FALSE(t.player().IsAutoSaveEnabled()); }},
      {"hide an object through a reference",
       R"({"type": "SetObjectActiveAction", "targetObject": {"var": "Thing"},
           "isObjectActive": false})",
       none, 1, S::Success, [](TutorialTest& t) { EXPECT_FALSE(t.thing->activeSelf()); }},
      {"a null object is left alone and the action still succeeds",
       R"({"type": "SetObjectActiveAction", "targetObject": {"var": "Missing"}})", none, 1,
       S::Success, none},
      {"a control stops taking input",
       R"({"type": "SetInteractableAction", "interactableElement": {"var": "Button"},
           "isInteractable": false})",
       none, 1, S::Success, [](TutorialTest& t) { EXPECT_FALSE(t.button->interactable); }},
      {"mark a tutorial seen", R"({"type": "SetTutorialSeenAction", "tutorialID": 2})", none, 1,
       S::Success, [](TutorialTest& t) { EXPECT_TRUE(t.player().IsTutorialSeen(2)); }},
      {"the seen condition", R"({"type": "IsTutorialSeenCondition", "tutorialID": 1})",
       [](TutorialTest& t) { t.player().SetTutorialSeen(1); }, 1, S::Success, none},
      {"the seen condition, unseen", R"({"type": "IsTutorialSeenCondition", "tutorialID": 0})",
       none, 1, S::Failure, none},
      {"an object exists",
       R"({"type": "DoesObjectExistCondition", "targetObject": {"var": "Thing"}})", none, 1,
       S::Success, none},
      {"a null object does not",
       R"({"type": "DoesObjectExistCondition", "targetObject": {"var": "Missing"}})", none, 1,
       S::Failure, none},
      {"a loaded scene",
       R"({"type": "IsSceneLoadedCondition", "scenePath": "assets/scenes/Blank.json"})",
       [](TutorialTest& t) { t.world->Load("Blank"); }, 1, S::Success, none},
      {"a scene that is not loaded", R"({"type": "IsSceneLoadedCondition", "scenePath": "Other"})",
       none, 1, S::Failure, none},
      {"a disabled canvas component keeps the wait running even on an active object",
       R"({"type": "WaitUntilCanvasIsEnabledAction", "targetCanvas": {"var": "Canvas"}})",
       [](TutorialTest& t) { t.canvas->SetEnabled(false); }, 3, S::Running, none},
      {"an enabled canvas ends it",
       R"({"type": "WaitUntilCanvasIsEnabledAction", "targetCanvas": {"var": "Canvas"}})", none, 1,
       S::Success, none},
      {"waiting for a canvas to be disabled",
       R"({"type": "WaitUntilCanvasIsEnabledAction", "targetCanvas": {"var": "Canvas"},
           "isCanvasEnabled": false})",
       [](TutorialTest& t) { t.canvas->SetEnabled(false); }, 1, S::Success, none},
      {"an active object under an inactive parent keeps the wait running",
       R"({"type": "WaitUntilObjectIsActiveAction", "targetObject": {"var": "Thing"}})",
       [](TutorialTest& t) { t.parent->SetActive(false); }, 3, S::Running, none},
      {"an object active in the scene ends it",
       R"({"type": "WaitUntilObjectIsActiveAction", "targetObject": {"var": "Thing"}})", none, 1,
       S::Success, none},
      {"a null object waits for ever",
       R"({"type": "WaitUntilObjectIsActiveAction", "targetObject": {"var": "Missing"},
           "isObjectActive": false})",
       none, 3, S::Running, none},
      {"no touch, no end", R"({"type": "WaitUntilTouchAnywhereAction"})", none, 3, S::Running,
       none},
      {"a finger already down ends it at the first tick",
       R"({"type": "WaitUntilTouchAnywhereAction"})",
       [](TutorialTest& t) {
         // The press and a whole frame come before the task's first tick, so the task meets a
         // finger that is held, not one that has just gone down.
         t.input().PointerDown(ScriptedInput::kMouse, {100, 100});
         t.world->runner.Step();
       },
       1, S::Success, none},
  };
  // Pauses are counted, so the loop resumes until none is left; a single Resume would not clear
  // two.
  for (const TaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    TutorialTest& t = *this;
    while (pause().IsPaused()) pause().Resume();
    thing->SetActive(true);
    parent->SetActive(true);
    canvas->SetEnabled(true);
    auto tree = Tree(c.root);
    ASSERT_TRUE(tree);
    // Comes after the resets above, which would otherwise undo what the row has set up.
    c.before(t);
    bt::Status s = bt::Status::Resting;
    // Ticks follow each other with no engine frame between them; only the status of the last one
    // is compared.
    for (int i = 0; i < c.ticks; ++i) s = tree->Tick();
    EXPECT_EQ(s, c.status);
    c.check(t);
    // Lifts the finger a row may have left down and lets a frame take it in, so the next row
    // starts without a touch.
    input().ReleaseAll();
    world->runner.Step();
  }
}

TEST_F(TutorialTest, SaveActionWritesTheSeenTutorialToTheFile) {
  auto tree = Tree(R"({"type": "ActionList", "actions": [
      {"type": "SetTutorialSeenAction", "tutorialID": 0}, {"type": "SaveAction"}]})");
  ASSERT_TRUE(tree);
  // Writes out whatever was pending beforehand, so that the save under test starts from a settled
  // state.
  player().FlushPendingSave();
  EXPECT_EQ(tree->Tick(), bt::Status::Success);
  // The action may succeed while its save is still pending, so it is flushed before the file is
  // read.
  player().FlushPendingSave();
  std::ifstream file(DataDirectory::Path() / "PlayerSave");
  std::stringstream text;
  text << file.rdbuf();
  // Matches the text exactly: tutorial 0 must be the only one in the list, and the JSON must have
  // no spaces here.
  EXPECT_NE(text.str().find("\"tutorialsSeen\":[0]"), std::string::npos) << text.str();
}

TEST_F(TutorialTest, WaitingForAnEventCountsOnlyEventsAfterTheStartAndSurvivesAnEarlyStop) {
  auto tree = Tree(R"({"type": "WaitUntilEventAction", "eventName": "Ragdoll+Event+Launched"})");
  ASSERT_TRUE(tree);
  // The task subscribes when it starts, at its first tick, so nobody hears this launch.
  Publish(Ragdoll::Event::Launched{});
  EXPECT_EQ(tree->Tick(), bt::Status::Running) << "a launch before the start does not count";
  Publish(Ragdoll::Event::Launched{});
  EXPECT_EQ(tree->Tick(), bt::Status::Success);

  // Stopped early and started again: the first subscription still hears the
  // next launch, and the restarted task ends with it.
  EXPECT_EQ(tree->Tick(), bt::Status::Running);
  tree->Stop();
  // Exactly one receiver: the finished first run left none behind, and stopping the second run did
  // not remove its subscription.
  EXPECT_EQ(MessageBroker::Default().ReceiverCount<Ragdoll::Event::Launched>(), 1u);
  EXPECT_EQ(tree->Tick(), bt::Status::Running);
  Publish(Ragdoll::Event::Launched{});
  EXPECT_EQ(tree->Tick(), bt::Status::Success);
  tree.reset();
  EXPECT_EQ(MessageBroker::Default().ReceiverCount<Ragdoll::Event::Launched>(), 0u)
      << "subscriptions end with the task";

  // Capturing starts before the tree is built, so an error would be counted whether it came at
  // loading or at a tick. The misspelled event name is intended: the tree still loads, and its
  // four ticks together log one error.
  LogCapture log;
  auto unknown = Tree(R"({"type": "WaitUntilEventAction", "eventName": "Ragdoll+Event+Lanched"})");
  ASSERT_TRUE(unknown);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(unknown->Tick(), bt::Status::Running);
  Publish(Ragdoll::Event::Launched{});
  EXPECT_EQ(unknown->Tick(), bt::Status::Running) << "an unknown event waits for ever";
  EXPECT_EQ(log.Count(LogLevel::Error, "Ragdoll+Event+Lanched"), 1);
}

TEST_F(TutorialTest, CaptionsNameTutorialsFromTheCatalogueAndNullOtherwise) {
  auto tree = Tree(R"({"type": "Sequence", "children": [
      {"type": "SetTutorialSeenAction", "tutorialID": 1},
      {"type": "IsTutorialSeenCondition", "tutorialID": 9},
      {"type": "WaitUntilEventAction", "eventName": "Ragdoll+Event+Launched"},
      {"type": "IsSceneLoadedCondition", "scenePath": "Challenge01"},
      {"type": "SetObjectActiveAction", "targetObject": {"var": "Thing"}},
      {"type": "UndoableDecorator", "undoKey": "hand", "child": {"type": "PauseAction"}}]})");
  ASSERT_TRUE(tree);
  // The outline is read from a tree that was never ticked. Tutorial 1 is found in the catalogue, 9
  // is not and reads NULL; each plus sign in the event name becomes a space, and a blackboard
  // reference is shown with a dollar sign. The omitted isObjectActive reads as true.
  EXPECT_EQ(tree->Outline(),
            "Sequence\n"
            "  Set tutorial Shop lesson seen\n"
            "  If Tutorial NULL seen\n"
            "  Wait until Ragdoll Event Launched\n"
            "  If Challenge01 Is Loaded\n"
            "  Set $Thing active true\n"
            "  Undoable \"hand\"\n"
            "    Pause the game\n");
  const TutorialConfig* config = ResourceLocator::Locate<TutorialConfig>();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->GetTutorial(1)->Name(), "Shop lesson") << "the first entry with the number";
  EXPECT_EQ(config->GetTutorial(9), nullptr);
}

// Undo: a step shows the thing and pauses; later steps change things; an
// UndoAction with the step's key reverses it.
TEST_F(TutorialTest, UndoReversesTheMarkedStepsOnceWhateverHappenedInBetween) {
  // The same text goes into the tree twice, which gives two separate decorators listening for one
  // key.
  const std::string step = R"({"type": "UndoableDecorator", "undoKey": "step", "child":
      {"type": "ActionList", "actions": [
         {"type": "SetObjectActiveAction", "targetObject": {"var": "Thing"}},
         {"type": "PauseAction"}]}})";
  auto tree = Tree(R"({"type": "Sequence", "children": [)" + step + "," + step + R"(,
      {"type": "SetObjectActiveAction", "targetObject": {"var": "Thing"}, "isObjectActive": false},
      {"type": "SetObjectActiveAction", "targetObject": {"var": "Thing"}},
      {"type": "UndoAction", "undoKey": "other"},
      {"type": "UndoAction", "undoKey": "step"}]})");
  ASSERT_TRUE(tree);
  // One tick runs the whole sequence. Thing starts hidden, is shown by both steps, then hidden and
  // shown again; the pause count goes from 0 to 2. The key "other" matches no decorator, and
  // "step" then hides Thing and brings the count back to 0.
  thing->SetActive(false);
  EXPECT_EQ(tree->Tick(), bt::Status::Success);
  EXPECT_FALSE(thing->activeSelf()) << "shown, hidden, shown again: the undo hides it";
  EXPECT_EQ(pause().pauseCounter, 0) << "both decorators with the key resumed";

  // The first tree is still alive, so its decorators would react here if they had kept listening.
  // This tree has no decorator of its own, so its show and its single pause stay.
  auto later = Tree(R"({"type": "ActionList", "actions": [
      {"type": "SetObjectActiveAction", "targetObject": {"var": "Thing"}},
      {"type": "PauseAction"},
      {"type": "UndoAction", "undoKey": "step"}]})");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->Tick(), bt::Status::Success);
  EXPECT_TRUE(thing->activeSelf()) << "a second undo with the key does nothing";
  EXPECT_EQ(pause().pauseCounter, 1);
}

TEST_F(TutorialTest, UndoSkipsChildrenThatAreNotTaskLeavesAndKeepsListening) {
  auto tree = Tree(R"({"type": "Sequence", "children": [
      {"type": "UndoableDecorator", "undoKey": "k", "child": {"type": "Sequence", "children": [
          {"type": "PauseAction"}]}},
      {"type": "UndoableDecorator", "undoKey": "k", "child": {"type": "SaveAction"}},
      {"type": "UndoableDecorator", "undoKey": "k"},
      {"type": "UndoAction", "undoKey": "k"}]})");
  ASSERT_TRUE(tree);
  // Success also shows that a decorator without a child does not make the sequence fail.
  EXPECT_EQ(tree->Tick(), bt::Status::Success);
  EXPECT_TRUE(pause().IsPaused()) << "a sequence child is not a task: nothing undone";
  EXPECT_EQ(MessageBroker::Default().ReceiverCount<UndoAction::Event::Undo>(), 1u)
      << "the sequence's decorator still listens; the save's is done; the childless one never "
         "began";
  // Destroy ends the subscription while the tree object itself still exists, so the count is 0
  // before the pointer lets go.
  tree->Destroy();
  EXPECT_EQ(MessageBroker::Default().ReceiverCount<UndoAction::Event::Undo>(), 0u)
      << "destroyed: it stops listening";
  // With no receiver left the message changes nothing, and the pause made by the first decorator's
  // child remains.
  Publish(UndoAction::Event::Undo{"k"});
  EXPECT_TRUE(pause().IsPaused());
}

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

TEST_F(TutorialTest, ShopTasksSteerThePowerupShopAndWaitForItsPurchase) {
  using E = UIPowerupShopItemEvent;
  // The counters hear only what is published while they live, so they are set up before the first
  // tick.
  EventCounter<E::SetPriceOverride> prices;
  EventCounter<E::DisableIfNotMatch> locks;
  EventCounter<E::EnableAll> unlocks;
  EventCounter<E::UnsetPriceOverride> restores;
  auto tree = Tree(R"({"type": "Sequence", "children": [
      {"type": "PowerupShopSetPriceOverrideAction", "powerupID": 2, "price": 0},
      {"type": "PowerupShopDisableIfNotMatchAction", "powerupID": 2},
      {"type": "WaitUntilEventAction", "eventName": "UIPowerupShopItem+Event+Purchased"},
      {"type": "PowerupShopEnableAllAction"},
      {"type": "PowerupShopUnsetPriceOverrideAction", "powerupID": 2}]})");
  ASSERT_TRUE(tree);
  // This one tick publishes the price and the lock and then stops at the wait, so the two later
  // actions have not run.
  EXPECT_EQ(tree->Tick(), bt::Status::Running);
  ASSERT_EQ(prices.seen.size(), 1u);
  EXPECT_EQ(prices.seen[0].powerupID, 2);
  EXPECT_EQ(prices.seen[0].price, 0);
  ASSERT_EQ(locks.seen.size(), 1u);
  EXPECT_EQ(locks.seen[0].powerupID, 2);
  EXPECT_TRUE(unlocks.seen.empty()) << "waits for the purchase";
  // The wait began in the tick before, so this purchase counts, and the next tick runs through to
  // the end of the sequence.
  Publish(E::Purchased{{}, 2});
  EXPECT_EQ(tree->Tick(), bt::Status::Success);
  EXPECT_EQ(unlocks.seen.size(), 1u);
  ASSERT_EQ(restores.seen.size(), 1u);
  EXPECT_EQ(restores.seen[0].powerupID, 2);

  auto captions = Tree(R"({"type": "ActionList", "actions": [
      {"type": "PowerupShopSetPriceOverrideAction", "powerupID": 77, "price": 5}]})");
  ASSERT_TRUE(captions);
  // No name is found for powerup 77, so the caption says NULL but still gives the price. The tree
  // is not ticked, so no override is published.
  EXPECT_EQ(captions->Outline(), "Action list\n  Powerup shop: NULL costs 5\n");
}

}  // namespace
}  // namespace hf::test
