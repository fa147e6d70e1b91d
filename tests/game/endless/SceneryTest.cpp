// The endless scenery: buildings recycled in turn as platforms are placed,
// cars that drive to their building, follow a new target and stop short of
// it, the traffic's choice of a free car, and the shipped scene's wiring
// (the platform placements reach the buildings, traffic starts).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/endless/CarEngine.h"
#include "game/endless/EndlessBackgroundManager.h"
#include "game/endless/EndlessPlatformManager.h"
#include "game/endless/EnvironmentCarManager.h"
#include "game/endless/EnvironmentSpawnPosition.h"
#include "game/level/Level.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {
namespace {

class Scenery : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    world = std::make_unique<GameWorld>("endless/fixtures");
    world->engine.scenes().SetActiveScene(world->engine.scenes().CreateScene("Scenery"));
  }
  void TearDown() override {
    world.reset();
    DataFolderTest::TearDown();
  }
  GameObject* At(const char* name, float z) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({40, 0, z});
    return go;
  }
  CarEngine* Car(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<CarEngine>();
  }
  std::unique_ptr<GameWorld> world;
};

TEST_F(Scenery, BuildingsAreRecycledInTurnAndCarsFollowTheEnds) {
  EndlessBackgroundManager* bg =
      GameObject::Create("Background")->AddComponent<EndlessBackgroundManager>();
  for (int i = 0; i < 4; ++i) bg->backgroundBuildings.push_back(At("B", -40.0f + 40 * i));
  bg->distanceBetweenBuilding = 40;
  EnvironmentCarManager* traffic =
      GameObject::Create("Traffic")->AddComponent<EnvironmentCarManager>();
  traffic->endlessBackgroundManager = bg;
  bg->environmentCarManager = traffic;
  traffic->spawnTimeMinMax = {1000, 1000};  // no car on its own in this test
  CarEngine* car = Car("Car");
  traffic->cars.push_back(&car->gameObject());
  world->runner.RunFrames(2);
  EXPECT_EQ(bg->firstBuilding.Get(), bg->backgroundBuildings[0].Get());
  EXPECT_EQ(bg->lastBuilding.Get(), bg->backgroundBuildings[3].Get());

  traffic->StartCar();
  ASSERT_TRUE(car->isAlive);
  EXPECT_TRUE(car->gameObject().activeSelf());
  const bool top = car->currentLane == CarEngine::Lane::Top;
  // Five placements: buildings 0, 1, 2, 3 and 0 again, each 40 m further on.
  const float expectZ[] = {120, 160, 200, 240, 280};
  const int moved[] = {0, 1, 2, 3, 0};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    bg->PlaceBuilding();
    EXPECT_FLOAT_EQ(bg->backgroundBuildings[size_t(moved[k])]->transform().position().z,
                    expectZ[k]);
    EXPECT_EQ(bg->firstBuilding.Get(), bg->backgroundBuildings[size_t((moved[k] + 1) % 4)].Get());
    // The driving car heads for its lane's new end.
    EXPECT_EQ(car->target.Get(), top ? bg->firstBuilding.Get() : bg->lastBuilding.Get());
  }

  // Driven long enough, the car stops within half a metre of its goal and stays shown.
  for (int i = 0; i < 60 * 60 && car->isAlive; ++i) world->runner.RunFrames(1);
  EXPECT_FALSE(car->isAlive);
  EXPECT_NEAR(car->transform().position().z, car->target->transform().position().z, 0.5f);
  EXPECT_TRUE(car->gameObject().activeSelf());
}

TEST_F(Scenery, ANewCarIsAFreeOneWhileThereIsOne) {
  EndlessBackgroundManager* bg =
      GameObject::Create("Background")->AddComponent<EndlessBackgroundManager>();
  bg->backgroundBuildings = {At("First", 0), At("Last", 200)};
  EnvironmentCarManager* traffic =
      GameObject::Create("Traffic")->AddComponent<EnvironmentCarManager>();
  traffic->endlessBackgroundManager = bg;
  traffic->spawnTimeMinMax = {1000, 1000};
  CarEngine* a = Car("A");
  CarEngine* b = Car("B");
  traffic->cars = {&a->gameObject(), &b->gameObject()};
  world->runner.RunFrames(2);
  ASSERT_EQ(a->isAlive + b->isAlive, 1) << "one car is under way from the start";
  CarEngine* first = a->isAlive ? a : b;
  const float z = first->transform().position().z;
  EXPECT_TRUE(z >= 0 && z <= 200) << "the first car starts along its lane, at " << z;
  EXPECT_TRUE(traffic->HasDeadCars());
  traffic->StartCar();
  EXPECT_TRUE(a->isAlive && b->isAlive) << "the second start took the driving car again";
  EXPECT_FALSE(traffic->HasDeadCars());
  traffic->StartCar();  // all drive: one is restarted, none is lost
  EXPECT_TRUE(a->isAlive && b->isAlive);
}

TEST_F(Scenery, TheShippedEndlessSceneRecyclesBuildingsAndRunsTraffic) {
  ServiceLocator::Locate<Level>().mode = Level::Mode::Endless;
  world->engine.scenes().LoadSceneAsync("Endless", LoadSceneMode::Single);
  world->runner.RunFrames(3);
  auto* bg = world->engine.FindObjectOfType<EndlessBackgroundManager>();
  auto* variants = world->engine.FindObjectOfType<EnvironmentSpawnPosition>();
  ASSERT_TRUE(bg && variants);
  ASSERT_GE(variants->chosen, 0);
  EXPECT_TRUE(variants->environments[size_t(variants->chosen)]->activeSelf());
  ASSERT_GE(bg->backgroundBuildings.size(), 2u);
  EXPECT_TRUE(bg->ragdoll) << "the skyline has no ragdoll to follow";
  const float firstZ = bg->backgroundBuildings[0]->transform().position().z;
  world->runner.RunSeconds(6);
  int driving = 0;
  for (CarEngine* c : world->engine.FindObjectsOfType<CarEngine>(true)) driving += c->isAlive;
  EXPECT_GT(driving, 0) << "no traffic after six seconds";
  // A platform placement (as the flight carries the ragdoll on) recycles a building.
  auto* platforms = world->engine.FindObjectOfType<EndlessPlatformManager>();
  ASSERT_TRUE(platforms);
  platforms->onPlacePlatform.Invoke();
  EXPECT_GT(bg->backgroundBuildings[0]->transform().position().z, firstZ);
}

}  // namespace
}  // namespace hf::test
