// The endless platforms: the arrangement rules on three platforms placed by
// hand, and the shipped platform set following a flying ragdoll stand-in
// with real physics on the virtual clock.
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameRandom.h"
#include "game/endless/EndlessPlatform.h"
#include "game/endless/EndlessPlatformManager.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/Level.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {
namespace {

constexpr float kSize = 10;  // platform length along z and spacing
constexpr float kFar = 100;

/// Counts the calls that a platform manager's onPlacePlatform makes to it.
class PlaceCounter : public Component {
 public:
  int count = 0;
  void Count() { ++count; }
  static void Describe(TypeBuilder<PlaceCounter>& t) { t.Method("Count", &PlaceCounter::Count); }
};
HF_COMPONENT(PlaceCounter);

class Platforms : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    world = std::make_unique<GameWorld>("endless/fixtures");
    GameRandom::Seed(3);
  }
  void TearDown() override {
    world.reset();
    DataFolderTest::TearDown();
  }

  /// A platform at z (x 0, y -0.5) with a 3 x 1 x 10 box and `decorations` variants.
  EndlessPlatform* MakePlatform(const char* name, float z, int decorations = 0, float stretch = 1) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({0, -0.5f, z});
    go->transform().SetLocalScale({1, 1, stretch});
    go->AddComponent<Rigidbody>()->SetKinematic(true);
    go->AddComponent<BoxCollider>()->SetSize({3, 1, kSize});
    auto* p = go->AddComponent<EndlessPlatform>();
    for (int i = 0; i < decorations; ++i) {
      GameObject* d = GameObject::Create("Deco");
      d->transform().SetParent(&go->transform());
      p->backgroundObject.push_back(d);
    }
    return p;
  }
  /// A manager over A, B, C (in that order) with no target: steps run by hand.
  EndlessPlatformManager& Manager(std::vector<EndlessPlatform*> list) {
    auto* m = GameObject::Create("Manager")->AddComponent<EndlessPlatformManager>();
    for (EndlessPlatform* p : list) m->platforms.push_back(p);
    m->platformSize = kSize;
    return *m;
  }

  std::unique_ptr<GameWorld> world;
};

TEST_F(Platforms, EachStepPutsOnePlatformAheadAndOneBehindTheCentre) {
  struct Case {
    const char* what;
    float b, c;          // starting z of B and C; A is at 0, under P
    float directionZ;    // the ragdoll's direction of travel along z
    float wantB, wantC;  // z afterwards
    int placed;          // onPlacePlatform calls
    bool cDecorated;     // C was given a new decoration
  };
  const Case cases[] = {
      {"B far ahead, C far behind: both pulled in", kFar, -kFar, 1, kSize, -kSize, 0, false},
      {"both far behind: the last free one goes twice ahead, the other behind", -kFar, -2 * kFar, 1,
       -kSize, 2 * kSize, 1, false},
      {"both far ahead: B ahead, the last free one half behind", kFar, 2 * kFar, 1, kSize,
       -kSize / 2, 1, true},
      {"B far ahead, C near ahead: B placed ahead and then, still free, half behind", kFar,
       kSize / 2, 1, -kSize / 2, kSize / 2, 1, false},
      {"at rest, ahead is -z", -kFar, kFar, 0, -kSize, kSize, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndlessPlatform* a = MakePlatform("A", 0);
    EndlessPlatform* b = MakePlatform("B", c.b);
    EndlessPlatform* cc = MakePlatform("C", c.c, 4);
    cc->HideBackgroundObjects();
    EndlessPlatformManager& m = Manager({a, b, cc});
    auto* counter = m.gameObject().AddComponent<PlaceCounter>();
    m.onPlacePlatform.calls.push_back({&m.gameObject(), "PlaceCounter", "Count", {}});

    m.Arrange({0, 2, 1}, {0, -0.6f, c.directionZ});
    EXPECT_FLOAT_EQ(a->position().z, 0) << "the centre stays";
    EXPECT_FLOAT_EQ(b->position().z, c.wantB);
    EXPECT_FLOAT_EQ(cc->position().z, c.wantC);
    for (EndlessPlatform* p : {a, b, cc}) {
      EXPECT_FLOAT_EQ(p->position().x, 0);
      EXPECT_FLOAT_EQ(p->position().y, -0.5f) << "only z changes";
    }
    EXPECT_EQ(counter->count, c.placed);
    int shown = 0;
    for (auto& d : cc->backgroundObject) shown += d->activeSelf();
    EXPECT_EQ(shown, c.cDecorated ? 1 : 0);

    for (EndlessPlatform* p : {a, b, cc}) Destroy(&p->gameObject());
    Destroy(&m.gameObject());
    world->runner.Step();
  }
}

TEST_F(Platforms, WithNothingUnderThePointTheLastFreePlatformBecomesTheCentre) {
  EndlessPlatform* a = MakePlatform("A", 3 * kFar);
  EndlessPlatform* b = MakePlatform("B", 4 * kFar);
  EndlessPlatform* c = MakePlatform("C", 5 * kFar);
  EndlessPlatformManager& m = Manager({a, b, c});
  m.Arrange({0, 2, 7}, {0, 0, 1});
  EXPECT_FLOAT_EQ(c->position().z, 7) << "level with P, its own x and y";
  EXPECT_FLOAT_EQ(c->position().y, -0.5f);
  EXPECT_FLOAT_EQ(a->position().z, 7 + kSize) << "the first one ahead is pulled in";
  EXPECT_FLOAT_EQ(b->position().z, 7 - kSize / 2) << "nothing behind: a free one half behind";

  // With every platform near P but none under it, nothing can serve as centre.
  EndlessPlatformManager& lone = Manager({MakePlatform("D", 0)});
  LogCapture log;
  lone.Arrange({5, 2, 1}, {0, 0, 1});
  EXPECT_EQ(log.Count(LogLevel::Warning, EndlessPlatformManager::kNoCenterWarning), 1);
}

TEST_F(Platforms, AStretchedPlatformIsNearAcrossItsWholeFootprint) {
  EndlessPlatform* a = MakePlatform("A", 0, 0, 3);  // 30 m long
  EndlessPlatformManager& m = Manager({a});
  Vec3 p{0, 2, 12};  // over A's outer part, beyond its unscaled length
  ASSERT_TRUE(a->IsBelow(p));
  EXPECT_TRUE(a->IsNearby(p));
  m.Arrange(p, {0, 0, 1});
  EXPECT_FLOAT_EQ(a->position().z, 0) << "not handed out from under the ragdoll";
}

class PlatformRun : public Platforms {
 protected:
  /// The shipped platform set, a flying stand-in taken from the level data.
  Ragdoll& Start(Level::Mode mode, Vec3 velocity, float z = 0) {
    ServiceLocator::Locate<Level>().mode = mode;
    GameObject* runner = InstantiateTemplate("Runner");
    runner->transform().SetPosition({0, 3, z});
    Ragdoll& ragdoll = *runner->GetComponent<Ragdoll>();
    GameObject::Create("LevelData")->AddComponent<LevelData>()->levelRagdoll = &ragdoll;
    set = InstantiateTemplate("EndlessPlatforms");
    manager = set->GetComponent<EndlessPlatformManager>();
    world->runner.RunFrames(1);
    ragdoll.SetKinematic(false, false);
    ragdoll.TargetRigidbody()->SetVelocity(velocity);
    return ragdoll;
  }
  bool SomePlatformUnder(Vec3 p) const {
    for (auto& h : manager->platforms)
      if (h->IsBelow(p)) return true;
    return false;
  }
  GameObject* set = nullptr;
  EndlessPlatformManager* manager = nullptr;
};

TEST_F(PlatformRun, TheArrangementFollowsTheRagdollBothWays) {
  Ragdoll& ragdoll = Start(Level::Mode::Endless, {0, 0, 12});
  EXPECT_EQ(manager->target.Get(), &ragdoll);
  float lastZ = ragdoll.Center().z;
  for (int frame = 0; frame < 300; ++frame) {  // five seconds, 60 m along +z
    world->runner.RunFrames(1);
    Vec3 p = ragdoll.Center();
    ASSERT_TRUE(SomePlatformUnder(p)) << "frame " << frame << " z " << p.z;
    lastZ = p.z;
  }
  EXPECT_GT(lastZ, 55);
  // Ahead and behind of the centre, one platformSize apart.
  std::vector<float> zs;
  for (auto& h : manager->platforms) zs.push_back(h->position().z);
  std::sort(zs.begin(), zs.end());
  EXPECT_NEAR(zs[1] - zs[0], manager->platformSize, 1e-3f);
  EXPECT_NEAR(zs[2] - zs[1], manager->platformSize, 1e-3f);
  EXPECT_GT(zs[2], lastZ) << "one ahead";

  ragdoll.TargetRigidbody()->SetVelocity({0, 0, -12});
  for (int frame = 0; frame < 300; ++frame) {
    world->runner.RunFrames(1);
    ASSERT_TRUE(SomePlatformUnder(ragdoll.Center())) << "back, frame " << frame;
  }
  EXPECT_LT(ragdoll.Center().z, 5);
}

TEST_F(PlatformRun, InAChallengeLevelThePlatformsStopAfterTheSecondStep) {
  // Far from every platform: the first steps gather the set around the ragdoll.
  Ragdoll& ragdoll = Start(Level::Mode::Challenge, {0, 0, 12}, 200);
  world->runner.RunFrames(3);
  EXPECT_TRUE(manager->dontUpdatePosition);
  std::vector<float> gathered;
  for (auto& h : manager->platforms) gathered.push_back(h->position().z);
  EXPECT_TRUE(SomePlatformUnder({0, 3, 200})) << "a centre was placed under the ragdoll";
  world->runner.RunSeconds(3);  // 36 m on: past the whole set
  for (size_t i = 0; i < gathered.size(); ++i)
    EXPECT_FLOAT_EQ(manager->platforms[i]->position().z, gathered[i]) << "no move after that";
  EXPECT_FALSE(SomePlatformUnder(ragdoll.Center()));
}

}  // namespace
}  // namespace hf::test
