// The shipped endless scene over a run: each run draws its hoops and course
// from its own seed (one seed repeats a run exactly, two seeds differ), the
// hoop's spawn box follows the run's points from EndlessConfig, and course
// elements join only once the run has the points for them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/endless/Endless.h"
#include "game/endless/EndlessConfig.h"
#include "game/endless/EndlessCourse.h"
#include "game/gameplay/GameRandom.h"
#include "game/gameplay/Hoop.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/Level.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {
namespace {

struct Shot {
  Vec3 hoop;
  Vec3 ragdoll;
  std::string element;
  bool operator==(const Shot& o) const {
    return hoop.y == o.hoop.y && hoop.z == o.hoop.z && element == o.element;
  }
};

class EndlessVariety : public DataFolderTest {
 protected:
  /// One run: the first seed `seed`, then a shot at each of `points`, each in
  /// a freshly loaded endless scene as between the shots of a real run.
  std::vector<Shot> Run(uint32_t seed, const std::vector<int>& points) {
    GameWorld world("endless/fixtures");
    ServiceLocator::Locate<Level>().mode = Level::Mode::Endless;
    GameRandom::FixRunSeeds(seed);
    Endless& run = ServiceLocator::Locate<Endless>();
    run.StartRun();
    std::vector<Shot> shots;
    for (int p : points) {
      run.Points.SetValue(p);
      world.engine.scenes().LoadSceneAsync("Endless", LoadSceneMode::Single);
      world.runner.RunFrames(3);
      Hoop* hoop = world.engine.FindObjectOfType<Hoop>();
      Ragdoll* ragdoll = Ragdoll::Find();
      EndlessCourse* course = world.engine.FindObjectOfType<EndlessCourse>();
      if (!hoop || !ragdoll || !course) {
        ADD_FAILURE() << "the endless scene lacks its hoop, ragdoll or course";
        return shots;
      }
      shots.push_back(
          {hoop->gameObject().transform().position(), ragdoll->Center(), course->placed()});
    }
    GameRandom::UnfixRunSeeds();
    return shots;
  }
};

TEST_F(EndlessVariety, OneSeedRepeatsARunAndTwoSeedsDiffer) {
  const std::vector<int> points = {0, 1, 2, 4, 6, 9, 12, 15};
  std::vector<Shot> a = Run(7, points), again = Run(7, points), b = Run(8, points);
  ASSERT_EQ(a.size(), points.size());
  EXPECT_TRUE(a == again) << "the same seed must give the same hoops and course";
  EXPECT_FALSE(a == b) << "two seeds gave the same run";
}

TEST_F(EndlessVariety, TheHoopBoxFollowsThePointsAndElementsJoinLater) {
  auto config = Resources::LoadConfig<EndlessConfig>();
  ASSERT_TRUE(config && !config->hoopSteps.empty() && !config->elements.empty());
  int firstElement = config->elements[0].points;
  for (const auto& e : config->elements) firstElement = std::min(firstElement, e.points);

  std::set<std::string> seen;
  const std::vector<int> points = {0, 3, 6, 10, 15, 25};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    std::vector<Shot> shots = Run(seed * 101, points);
    ASSERT_EQ(shots.size(), points.size());
    for (size_t i = 0; i < shots.size(); ++i) {
      SCOPED_TRACE("points " + std::to_string(points[i]));
      const EndlessConfig::HoopStep* step = config->StepFor(points[i]);
      ASSERT_TRUE(step);
      // The scene puts the area at y 7, 12 m ahead of the ragdoll; the step shifts it.
      float dz = shots[i].hoop.z - shots[i].ragdoll.z;
      EXPECT_LE(std::abs(shots[i].hoop.y - (7 + step->offset.y)), step->size.y / 2 + 1e-3f);
      EXPECT_LE(std::abs(dz - (12 + step->offset.z)), step->size.z / 2 + 0.05f);
      if (points[i] < firstElement) {
        EXPECT_EQ(shots[i].element, "") << "an element before the run earned it";
      } else if (!shots[i].element.empty()) {
        seen.insert(shots[i].element);
        for (const auto& e : config->elements)
          if (e.name == shots[i].element) {
            EXPECT_LE(e.points, points[i]);
          }
      }
    }
  }
  EXPECT_GE(seen.size(), 2u) << "the course hardly varies";
}

}  // namespace
}  // namespace hf::test
