// The scene loader's sequences, frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include "engine/rx/MessageBroker.h"
#include "game/ui/SceneLoader.h"
#include "tests/game/ui/UiTestFixture.h"

namespace hf::test {

using Paths = SceneLoader::Paths;

// Runs loading sequences on a stepped clock and checks, between frames, which scenes are loaded,
// which one is active and whether the screen stack has emptied. SetUp loads the Loading scene and
// the stack first, then subscribes a counter to the done message; done_ keeps that subscription
// for the life of the fixture. The counter is not reset within a test, so a second sequence is
// expected to bring it to 2.
class LoaderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine.scenes().LoadSceneAsync("Loading");
    LoadStack();
    done_ = MessageBroker::Default().Receive<SceneLoader::Event::LoadingDone>().Subscribe(
        [this](const SceneLoader::Event::LoadingDone&) { ++loadingDone; });
  }
  bool Loaded(const char* name) {
    Scene* s = engine.scenes().GetSceneByName(name);
    return s && s->isLoaded();
  }
  std::string Active() {
    Scene* s = engine.scenes().GetActiveScene();
    return s ? s->name() : "";
  }
  int loadingDone = 0;
  Disposable done_;
};

TEST_F(LoaderTest, BothListsEmptyRunsWithinTheCall) {
  Manager().Open("A", false);
  // Drops whatever opening A logged, so the exact comparison below covers just the run itself.
  NoticeLog().clear();
  int emitted = 0;
  auto sub =
      SceneLoader::RunAsObservable(Paths{}, Paths{}).Subscribe([&](const Unit&) { ++emitted; });
  EXPECT_EQ(loadingDone, 1);
  EXPECT_EQ(emitted, 1);
  EXPECT_TRUE(Stack().empty()) << "all screens closed, the loading screen opened and closed";
  EXPECT_EQ(NoticeLog(), (Log{"A OnPop"}));
}

TEST_F(LoaderTest, LoadsUnloadsAndActivatesFrameByFrame) {
  SceneLoader::Run({"Level1", "Env"}, {}, 0);  // braced lists, as callers write them
  EXPECT_EQ(Stack(), (std::vector<std::string>{"UILoading"}));
  runner.Step();  // Level1 in
  EXPECT_TRUE(Loaded("Level1"));
  EXPECT_FALSE(Loaded("Env"));
  EXPECT_EQ(loadingDone, 0);
  runner.Step();  // Env in, sequence over
  EXPECT_TRUE(Loaded("Env"));
  EXPECT_EQ(loadingDone, 1);
  EXPECT_EQ(Active(), "Level1");
  EXPECT_TRUE(Stack().empty());

  // A reload removes the old copy before the fresh one comes, and keeps it active.
  Handle<GameObject> old(engine.Find("LevelThing"));
  SceneLoader::Reload("Level1", true);
  runner.RunFrames(3);
  EXPECT_EQ(loadingDone, 2);
  // The handle tests false once its object is destroyed, so together with the next check this
  // tells a fresh LevelThing from a surviving one.
  EXPECT_FALSE(old);
  EXPECT_NE(engine.Find("LevelThing"), nullptr);
  EXPECT_EQ(Active(), "Level1");
}

TEST_F(LoaderTest, EmptyEntriesAndTheIndexToActivate) {
  // Only empty entries to unload still cost one frame before the loads.
  SceneLoader::Run(Paths{"", "Level1"}, Paths{""}, 1);
  runner.Step();
  EXPECT_FALSE(Loaded("Level1"));
  runner.RunFrames(2);
  EXPECT_TRUE(Loaded("Level1"));
  EXPECT_EQ(Active(), "Level1") << "index 1 counts the skipped entry";

  SceneLoader::Run(Paths{"", "Env"}, Paths{},
                   0);  // index 0 is the skipped entry: nothing activated
  // Env sits at index 1, so Level1 stays active from the run above.
  runner.RunFrames(2);
  EXPECT_EQ(Active(), "Level1");
}

TEST_F(LoaderTest, AMissingSceneIsSkippedAndTheSequenceEnds) {
  QuietLog log;
  SceneLoader::Run(Paths{"NoSuchLevel", "Env"}, Paths{}, 0);
  // Four frames is an upper bound: the test asks that the sequence ends despite the failed load,
  // not on which frame.
  runner.RunFrames(4);
  EXPECT_EQ(loadingDone, 1);
  EXPECT_TRUE(Loaded("Env"));
  EXPECT_EQ(engine.scenes().GetSceneByName("NoSuchLevel"), nullptr);
  EXPECT_GE(log.Count(LogLevel::Error, "NoSuchLevel"), 1);
}

TEST_F(LoaderTest, EachSubscriptionRunsItsOwnSequence) {
  auto stream = SceneLoader::RunAsObservable(Paths{}, Paths{});
  EXPECT_EQ(loadingDone, 0) << "nothing happens until subscribed";
  auto a = stream.Subscribe([](const Unit&) {});
  auto b = stream.Subscribe([](const Unit&) {});
  // With both lists empty each Subscribe finishes its sequence before returning, so the count goes
  // from 0 to 2 with no frame stepped.
  EXPECT_EQ(loadingDone, 2);
}

}  // namespace hf::test
