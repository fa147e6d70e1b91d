// The scene-object singleton: found or made on demand, one registered at a
// time, and the next level's object taking over once the old one is gone.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "game/core/Singleton.h"

namespace hf {

class LevelMarker : public Singleton<LevelMarker> {
 public:
  int setUps = 0;

 protected:
  void SingletonAwake() override { ++setUps; }
};

namespace {

class SingletonTest : public testing::Test {
 protected:
  void TearDown() override { LevelMarker::ResetForTests(); }
  Engine engine;
  Runner runner{engine};
};

TEST_F(SingletonTest, InstanceWithNoneInTheScenesMakesANamedObject) {
  LevelMarker* made = LevelMarker::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "LevelMarker");
  EXPECT_EQ(made->setUps, 1);
  EXPECT_EQ(LevelMarker::Instance(), made);
  EXPECT_EQ(engine.FindObjectsOfType<LevelMarker>().size(), 1u);
}

TEST_F(SingletonTest, InstanceFindsAnUnregisteredObjectInTheScene) {
  LevelMarker* marker = GameObject::Create("Holder")->AddComponent<LevelMarker>();
  LevelMarker::ResetForTests();  // the registration is forgotten, the object stays
  EXPECT_EQ(LevelMarker::Instance(), marker);
  EXPECT_EQ(engine.FindObjectsOfType<LevelMarker>().size(), 1u) << "nothing new was made";
}

TEST_F(SingletonTest, ASecondObjectDestroysItselfAndTheNextLevelTakesOver) {
  GameObject* firstObject = GameObject::Create("First");
  LevelMarker* first = firstObject->AddComponent<LevelMarker>();
  GameObject* secondObject = GameObject::Create("Second");
  Handle<GameObject> second = secondObject;
  Handle<LevelMarker> extra = secondObject->AddComponent<LevelMarker>();
  EXPECT_EQ(extra->setUps, 0) << "the duplicate stops before its own set-up";
  runner.Step();
  EXPECT_FALSE(second) << "the duplicate's whole object goes at the end of the frame";
  EXPECT_EQ(LevelMarker::Instance(), first);

  // The level is unloaded and a new one loaded: the new object registers.
  Destroy(firstObject);
  runner.Step();
  LevelMarker* next = GameObject::Create("Next")->AddComponent<LevelMarker>();
  EXPECT_EQ(next->setUps, 1);
  EXPECT_EQ(LevelMarker::Instance(), next);
}

}  // namespace
}  // namespace hf
