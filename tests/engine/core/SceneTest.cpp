// Scene files, templates, references and copies, and the frames on which
// loads and unloads complete.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace hf {

// Stands in for game components in these tests. The fields named in Describe are what scene files
// set and copies carry; awakeCount, startFrame and lastCall are left out of it, so they record
// only what happened to this very object.
class Marker : public Component {
 public:
  int value = 0;
  std::vector<std::string> tags;
  Handle<GameObject> target;
  Handle<Marker> hoop;
  int awakeCount = 0;
  // No frame has the number -1, so this value means that Start has not run.
  int startFrame = -1;
  std::string lastCall;

  void Awake() override { ++awakeCount; }
  void Start() override { startFrame = static_cast<int>(Time::FrameCount()); }
  void Poke() { lastCall = "Poke"; }
  void Say(std::string s) { lastCall = s; }

  // The strings are the keys that scene files use and the names that FindMethod looks up, so
  // renaming one breaks the fixtures even when the member keeps its name.
  static void Describe(TypeBuilder<Marker>& t) {
    t.Field("value", &Marker::value)
        .Field("tags", &Marker::tags)
        .Field("target", &Marker::target)
        .Field("hoop", &Marker::hoop)
        .Method("Poke", &Marker::Poke)
        .Method("Say", &Marker::Say);
  }
};
HF_COMPONENT(Marker);

namespace {

// gtest builds a new fixture for each test, so each gets its own engine. The search roots are
// static and would outlive it, which is why TearDown clears them.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { Resources::AddSearchRoot(HF_TEST_DIR "/engine/core/fixtures"); }
  void TearDown() override { Resources::ClearSearchRoots(); }
  // Must be declared before the runner, which takes a reference to it: members are built in this
  // order and destroyed in reverse.
  Engine engine;
  Runner runner{engine};
};

TEST_F(SceneFixture, LoadCompletesOnTheNextFrameWithReferencesAndTemplates) {
  // The call enters the scene under its name at once but builds nothing yet, so the lookup below
  // already finds it, still unloaded.
  auto op = engine.scenes().LoadSceneAsync("TestLevel");
  Scene* scene = engine.scenes().GetSceneByName("TestLevel");
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(scene->isLoaded());
  EXPECT_FALSE(op->isDone());
  int completedFrame = -1;
  // Records the frame in which the callback fires. It is still -1 if the callback never runs.
  op->OnCompleted([&] { completedFrame = static_cast<int>(Time::FrameCount()); });
  runner.Step();
  // The first Step is frame 1, so the load completes inside that step and not inside the call.
  EXPECT_EQ(completedFrame, 1);
  EXPECT_TRUE(scene->isLoaded());
  ASSERT_EQ(scene->rootObjects().size(), 2u);

  GameObject* ragdoll = scene->FindRoot("Ragdoll");
  auto* m = ragdoll->GetComponent<Marker>();
  EXPECT_EQ(m->value, 5);
  EXPECT_EQ(m->startFrame, 1) << "objects of a completed load start in the same frame";
  // The handle must lead to the very object that was built as the child, not to one that merely
  // has the same name, hence the comparison of addresses.
  EXPECT_EQ(m->target.Get(), &ragdoll->transform().Find("Ball")->gameObject());
  EXPECT_EQ(ragdoll->transform().Find("Ball")->gameObject().GetComponent<Marker>()->tags,
            (std::vector<std::string>{"a", "b"}));
  // Forward starts as (0, 0, 1); a yaw of 90 degrees, for one, turns it to (1, 0, 0).
  EXPECT_NEAR(ragdoll->transform().forward().x, 1, 1e-5);

  GameObject* hoop = scene->FindRoot("Hoop3");
  ASSERT_NE(hoop, nullptr);
  EXPECT_EQ(hoop->layer(), 3);
  EXPECT_EQ(hoop->GetComponent<Marker>()->value, 3) << "override on the instance root";
  GameObject& rim = hoop->transform().Find("Rim")->gameObject();
  EXPECT_EQ(rim.GetComponent<Marker>()->value, 30);
  EXPECT_EQ(rim.GetComponent<Marker>()->target.Get(), ragdoll)
      << "override references resolve in the scene";
  EXPECT_EQ(hoop->GetComponent<Marker>()->target.Get(), &rim)
      << "template references resolve in the template";
  // Such a reference can be resolved only once both root objects and the instance's children
  // exist.
  EXPECT_EQ(m->hoop.Get(), rim.GetComponent<Marker>()) << "scene references reach into instances";
  EXPECT_NEAR(rim.transform().position().y, 5, 1e-5);
  EXPECT_FALSE(hoop->transform().Find("Check")->gameObject().activeInHierarchy());
  // The component is there and can be fetched; only its Awake is held back.
  EXPECT_EQ(hoop->transform().Find("Check")->gameObject().GetComponent<Marker>()->awakeCount, 0)
      << "components of inactive objects do not wake";
}

TEST_F(SceneFixture, UnloadDestroysOnTheNextFrameAndReloadGivesFreshObjects) {
  engine.scenes().LoadSceneAsync("TestLevel");
  runner.Step();
  // Held as a handle because the object is about to die: the handle then tests false, where a raw
  // pointer would dangle.
  Handle<GameObject> old = engine.scenes().GetSceneByName("TestLevel")->FindRoot("Ragdoll");
  auto unload = engine.scenes().UnloadSceneAsync("TestLevel");
  EXPECT_TRUE(old) << "unload waits for the next frame";
  runner.Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(old);
  EXPECT_EQ(engine.scenes().GetSceneByName("TestLevel"), nullptr);

  engine.scenes().LoadSceneAsync("TestLevel");
  runner.Step();
  GameObject* fresh = engine.scenes().GetSceneByName("TestLevel")->FindRoot("Ragdoll");
  ASSERT_NE(fresh, nullptr);
  // An old object woken a second time would show 2 here.
  EXPECT_EQ(fresh->GetComponent<Marker>()->awakeCount, 1);
}

TEST_F(SceneFixture, SingleLoadReplacesOtherScenesButKeepsSurvivors) {
  Scene* first = engine.scenes().CreateScene("First");
  // First is made active before the two objects are created, so they start out alike and only
  // DontDestroyOnLoad sets the keeper apart.
  engine.scenes().SetActiveScene(first);
  Handle<GameObject> plain = GameObject::Create("plain");
  Handle<GameObject> keeper = GameObject::Create("keeper");
  keeper->DontDestroyOnLoad();
  engine.scenes().LoadSceneAsync("TestLevel", LoadSceneMode::Single);
  runner.Step();
  EXPECT_FALSE(plain);
  EXPECT_TRUE(keeper);
  // The loaded scene also takes over as the active one, in place of First.
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "TestLevel");
}

// A scene whose objects ask for another scene while it is being loaded in
// single mode must not unload that newer request.
class LoadsOnAwake : public Component {
 public:
  // Runs while the scene that holds this object is being built, so the new request reaches the
  // scene manager in the middle of a load.
  void Awake() override { Engine::Get().scenes().LoadSceneAsync("TestLevel"); }
};
HF_COMPONENT(LoadsOnAwake);

TEST_F(SceneFixture, SingleLoadKeepsScenesAskedForDuringItsOwnLoad) {
  engine.scenes().CreateScene("Starter");
  auto single = engine.scenes().LoadSceneAsync("AsksOnAwake", LoadSceneMode::Single);
  runner.Step();  // AsksOnAwake is built; its object asks for TestLevel
  // The request was made during frame 1 and loads complete on the next frame, so TestLevel needs
  // this second step.
  runner.Step();
  EXPECT_TRUE(single->isDone());
  // Shows that the single load did clear the older scenes, so TestLevel was not spared merely
  // because nothing was unloaded.
  EXPECT_EQ(engine.scenes().GetSceneByName("Starter"), nullptr);
  Scene* asked = engine.scenes().GetSceneByName("TestLevel");
  ASSERT_NE(asked, nullptr) << "the request made during the single load survives it";
  EXPECT_TRUE(asked->isLoaded());
}

TEST_F(SceneFixture, BrokenFilesLogOneLinePerFaultAndLoadTheRest) {
  // The errors are expected, so they are kept off the terminal; the capture counts them all the
  // same.
  Log::SetStderrEnabled(false);
  LogCapture log;
  engine.scenes().LoadSceneAsync("Broken");
  runner.Step();
  Scene* scene = engine.scenes().GetSceneByName("Broken");
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->FindRoot("Good"), nullptr);
  GameObject* bad = scene->FindRoot("Bad");
  ASSERT_NE(bad, nullptr);
  // The default stays: neither the misspelt key nor the value of the wrong kind reaches the field.
  EXPECT_EQ(bad->GetComponent<Marker>()->value, 0);
  // Each fault must be logged exactly once: 0 would mean it passed unnoticed, 2 that it was
  // reported again on the way up.
  for (const char* needle :
       {"scenes/Broken.json: Bad: unknown component type \"NoSuchComponent\"",
        "unknown field \"valu\"", "field \"value\" of Marker has a value of the wrong kind",
        "broken reference \"#Nowhere\"", "Layer 77", "template \"NoSuchTemplate\"",
        "an object must be a JSON object"})
    EXPECT_EQ(log.Count(LogLevel::Error, needle), 1) << needle;

  auto op = engine.scenes().LoadSceneAsync("Malformed");
  auto missing = engine.scenes().LoadSceneAsync("NoSuchScene");
  runner.Step();
  // A failed load is done as well, so callers have to ask failed() before they use the scene.
  EXPECT_TRUE(op->isDone() && op->failed());
  EXPECT_TRUE(missing->isDone() && missing->failed());
  EXPECT_EQ(log.Count(LogLevel::Error, "scenes/Malformed.json: not valid JSON"), 1);
  Log::SetStderrEnabled(true);
}

// Hostile nesting: templates that include themselves and objects nested far
// deeper than any real scene. Each gives one error naming the file and the
// object path where it stops, the rest of the scene loads, nothing overflows.
TEST_F(SceneFixture, TemplateCyclesAndDeepNestingAreCutWithOneError) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  // Parsed from text, as a file would be: building it by copies would itself recurse.
  std::string deep;
  // Each pass opens an object and its children list, and the second loop closes as many. Two
  // passes would give {"name": "D", "children": [{"name": "D", "children": [{}]}]}.
  for (int i = 0; i < 20000; ++i) deep += R"({"name": "D", "children": [)";
  deep += "{}";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  // Good stands last, so finding it proves that loading went on after all three hostile entries.
  Json file = Json::parse(R"({"objects": [{"template": "SelfLoop"}, {"template": "PingA"}, )" +
                          deep + R"(, {"name": "Good"}]})");
  // LoadJson fills a scene directly, with no frame step. Its last argument is the file name that
  // the errors show. It returns true although parts were cut, since faults inside a file do not
  // fail the whole load.
  Scene* scene = engine.scenes().CreateScene("Hostile");
  ASSERT_TRUE(SceneFile::LoadJson(file, *scene, "scenes/Hostile.json"));

  GameObject* loop = scene->FindRoot("Loop");
  ASSERT_NE(loop, nullptr) << "the outermost instance loads";
  EXPECT_EQ(loop->transform().childCount(), 0) << "its self-inclusion is left out";
  GameObject* a = scene->FindRoot("A");
  ASSERT_NE(a, nullptr);
  // PingA includes PingB, which asks for PingA again: A keeps its child B, and B ends up with no
  // child.
  ASSERT_EQ(a->transform().childCount(), 1);
  EXPECT_EQ(a->transform().children()[0]->childCount(), 0);
  EXPECT_NE(scene->FindRoot("Good"), nullptr);
  // Counts the steps from the outermost D down to the last object kept. D itself is a level but
  // not a step, so a limit of 200 levels gives 199.
  int levels = 0;
  for (Transform* t = &scene->FindRoot("D")->transform(); t->childCount() > 0; t = t->children()[0])
    ++levels;
  EXPECT_EQ(levels, SceneFile::kMaxDepth - 1);

  // One error for each hostile entry: the self-including template, the pair of templates and the
  // deep nest.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "templates/SelfLoop.json: Loop: template \"SelfLoop\" "
                      "includes itself (SelfLoop > SelfLoop)"),
            1);
  // The file named is the one that holds the offending inclusion, PingB, while the chain runs from
  // the outermost template to the repeated one.
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "templates/PingB.json: B: template \"PingA\" includes "
                      "itself (PingA > PingB > PingA)"),
            1);
  // The total is 3 and two are the template errors above, so this text and the next must stand in
  // the same line.
  EXPECT_EQ(log.Count(LogLevel::Error, "scenes/Hostile.json: D/D/D/"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "nest deeper than 200 levels"), 1);
  Log::SetStderrEnabled(true);
}

TEST_F(SceneFixture, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  engine.scenes().LoadSceneAsync("TestLevel");
  runner.Step();
  GameObject* ragdoll = engine.scenes().GetSceneByName("TestLevel")->FindRoot("Ragdoll");
  GameObject* copy = Instantiate(*ragdoll);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, ragdoll);
  auto* m = copy->GetComponent<Marker>();
  EXPECT_EQ(m->value, 5);
  // The original's count is already 1. Had it been copied before the copy's own Awake, this would
  // be 2.
  EXPECT_EQ(m->awakeCount, 1);
  GameObject* copyBall = &copy->transform().Find("Ball")->gameObject();
  // The original's target was its own Ball, so the copy points to the copied Ball; the hoop handle
  // leads to another root object, which was not copied, and stays as it was.
  EXPECT_EQ(m->target.Get(), copyBall) << "inside the copy: remapped";
  EXPECT_EQ(m->hoop.Get(), ragdoll->GetComponent<Marker>()->hoop.Get()) << "outside the copy: kept";
  EXPECT_EQ(copyBall->GetComponent<Marker>()->tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_NEAR(copy->transform().position().y, 2, 1e-5);

  // A template can be instantiated straight from code, and its inner references resolve just as
  // they do for the instance in the scene file.
  GameObject* fromTemplate = InstantiateTemplate("TestHoop");
  ASSERT_NE(fromTemplate, nullptr);
  EXPECT_EQ(fromTemplate->GetComponent<Marker>()->target.Get(),
            &fromTemplate->transform().Find("Rim")->gameObject());
}

// An image has a field named "type" (its fill kind), the key that names a
// component in the file form; a copy must keep the component all the same.
TEST_F(SceneFixture, InstantiateKeepsAComponentWithAFieldNamedType) {
  LogCapture log;
  GameObject* original = GameObject::Create("Entry");
  original->AddComponent<ui::Image>()->type = ui::ImageType::Filled;
  GameObject* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetComponent<ui::Image>(), nullptr);
  // An unknown component type logs an error, as the Broken scene shows, so none here means the
  // field's value was not taken for a type name.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneFixture, FindsComponentsAcrossHierarchyAndNamedOperations) {
  engine.scenes().LoadSceneAsync("TestLevel");
  runner.Step();
  GameObject* hoop = engine.scenes().GetSceneByName("TestLevel")->FindRoot("Hoop3");
  EXPECT_EQ(hoop->GetComponentsInChildren<Marker>().size(), 2u) << "inactive Check skipped";
  EXPECT_EQ(hoop->GetComponentsInChildren<Marker>(true).size(), 3u);
  GameObject& check = hoop->transform().Find("Check")->gameObject();
  // The search starts at the object itself, so Check's own Marker is found before the one on
  // Hoop3.
  EXPECT_EQ(check.GetComponentInParent<Marker>(), check.GetComponent<Marker>());
  // Ragdoll, Ball, Hoop3 and Rim; the inactive Check is skipped here too.
  EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 4u);
  EXPECT_EQ(engine.Find("Ball")->name(), "Ball");

  auto* marker = hoop->GetComponent<Marker>();
  const TypeInfo* info = TypeRegistry::Get().Of(*marker);
  ASSERT_NE(info, nullptr);
  // Arguments travel as Json. Poke takes none and gets a null value; Say below has its string
  // converted from the Json.
  info->FindMethod("Poke")->call(marker, Json());
  EXPECT_EQ(marker->lastCall, "Poke");
  info->FindMethod("Say")->call(marker, Json("hello"));
  EXPECT_EQ(marker->lastCall, "hello");
}

}  // namespace
}  // namespace hf
