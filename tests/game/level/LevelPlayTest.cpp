// Level play: the entered-hoop rule, the failure of a challenge shot, the
// pause count and the level data object, driven by the events the ball and
// the ragdoll publish, on a small fixture level.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/Text.h"
#include "game/core/GameSessionCounter.h"
#include "game/endless/Endless.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/Challenge.h"
#include "game/level/Level.h"
#include "game/level/LevelPresenter.h"
#include "game/level/PauseManager.h"
#include "game/ui/SceneLoader.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {

// The tests run a small level in a GameWorld, publish events on the default broker or call a
// service directly, step the runner, and read the outcome from the screen stack, the services and
// the time scale. StartLevel sets up the mode and challenge for most of them, and Publish stands
// in for the ball and the ragdoll. The level runs at time scale 2, so the real seconds passed to
// RunSeconds count double for delays measured in scaled time.
class LevelTest : public DataFolderTest {
 protected:
  /// A fresh world with the results scene and the fixture level loaded.
  std::unique_ptr<GameWorld> StartLevel(Level::Mode mode = Level::Mode::Challenge,
                                        int challenge = 0) {
    auto world = std::make_unique<GameWorld>("level/fixtures");
    // The services can be located once the GameWorld is built, so the mode and the challenge are
    // in place before either scene loads.
    Level& level = ServiceLocator::Locate<Level>();
    level.mode = mode;
    level.lastLoadedChallenge = challenge;
    world->Load("Results");
    world->Load("Level5", true);
    world->runner.Step();  // the HUD's scene was loaded already: open at once
    return world;
  }
  static void Publish(const auto& event) { MessageBroker::Default().Publish(event); }
};

TEST_F(LevelTest, ThePresenterStartsTheLevel) {
  auto world = StartLevel();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 2.0f);
  ASSERT_NE(LevelPresenter::TryGet(), nullptr);
  // -1 means no hoop yet; the star values used in these tests start at 1.
  EXPECT_EQ(LevelPresenter::TryGet()->hoopScored, -1);
  EXPECT_EQ(world->Stack(), (std::vector<std::string>{"UILevelHUD"}));
  EXPECT_EQ(*GameSessionCounter::GameSessionCount, 1);
}

// A shot succeeds only when the star value of the opening passed equals that of the hoop entered;
// a different value or no opening at all is a failure.
TEST_F(LevelTest, EnteredHoopDecidesTheShot) {
  struct Case {
    std::optional<int> opening;  // Ball::Event::CheckHoop, if the ball passed one
    int entered;
    const char* screen;
    int starsRecorded;
  };
  const Case cases[] = {
      {2, 2, "UISuccess", 2},
      {3, 3, "UISuccess", 3},
      {3, 2, "UIFailureChallenge", 0},             // another hoop than the opening
      {std::nullopt, 1, "UIFailureChallenge", 0},  // entered from below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "opening " << c.opening.value_or(-1) << ", entered " << c.entered);
    // Each case needs its own world: the totals below are absolute, so the 2 stars of the first
    // case would otherwise add to the 3 of the second.
    auto world = StartLevel();
    if (c.opening) Publish(Ball::Event::CheckHoop{*c.opening});
    Publish(Ball::Event::EnteredHoop{c.entered});
    ASSERT_NE(LevelPresenter::TryGet(), nullptr);
    EXPECT_TRUE(LevelPresenter::TryGet()->ignoreBouncePad);

    // The result screen opens 1.5 s of scaled time later (0.75 s at speed 2).
    double decided = Time::Now();
    // 0.7 s gives 1.4 s scaled, just short of the delay; the further 0.2 s brings it to 1.8 s,
    // past 1.5.
    world->runner.RunSeconds(0.7);  // 1.4 s scaled
    EXPECT_FALSE(world->OnStack(c.screen));
    world->runner.RunSeconds(0.2);
    EXPECT_TRUE(world->OnStack(c.screen));
    EXPECT_GE(Time::Now() - decided, 1.5);

    Player& player = ServiceLocator::Locate<Player>();
    bool success = c.starsRecorded > 0;
    // A failed shot must leave no trace in the stars, the ads count or the log, even though a hoop
    // was entered: opening 3 with hoop 2 records nothing.
    EXPECT_EQ(player.CalculateTotalStarsAcquired(), c.starsRecorded);
    EXPECT_EQ(GameSessionCounter::GamesForAdsCount(), success ? 1 : 0);
    EXPECT_EQ(world->Logged("Challenge|Stars Obtained|" + std::to_string(c.entered)),
              success ? 1 : 0);
    EXPECT_EQ(world->Logged("Challenge|3 Stars Obtained|3"), c.starsRecorded == 3 ? 1 : 0);
  }
}

TEST_F(LevelTest, EndlessHoopsOpenNoScreen) {
  auto world = StartLevel(Level::Mode::Endless);
  Publish(Ball::Event::CheckHoop{1});
  Publish(Ball::Event::EnteredHoop{1});
  // This is 4 s scaled, well past the 1.5 s after which the same matching pair opens UISuccess in
  // challenge mode.
  world->runner.RunSeconds(2);
  EXPECT_EQ(world->Stack(), (std::vector<std::string>{"UILevelHUD"}));
}

TEST_F(LevelTest, ARestingRagdollFailsALiveShotOnce) {
  auto world = StartLevel();
  Challenge& challenge = ServiceLocator::Locate<Challenge>();
  Publish(Ragdoll::Event::ChallengePlatformHit{});  // no live shot: nothing
  world->runner.Step();
  EXPECT_FALSE(world->OnStack(Challenge::kFailureScreen));

  // The flag arms the failure: the same event did nothing while it was unset.
  challenge.FailOnLand = true;
  for (int i = 0; i < 3; ++i) Publish(Ragdoll::Event::ChallengePlatformHit{});
  EXPECT_TRUE(challenge.isFailed);
  EXPECT_TRUE(world->OnStack(Challenge::kFailureScreen)) << "at once, its scene is loaded";
  // With the screen closed, a repeated failure would show by opening it again.
  world->Manager().Close(Challenge::kFailureScreen);
  Publish(Ragdoll::Event::ChallengePlatformHit{});
  EXPECT_FALSE(world->OnStack(Challenge::kFailureScreen)) << "the repeats fail nothing";
}

TEST_F(LevelTest, PauseCountAndTimeScale) {
  auto world = StartLevel();
  PauseManager& pause = ServiceLocator::Locate<PauseManager>();
  int paused = 0, resumed = 0;
  // Both handlers capture the counters by reference; a and b are declared after them and so are
  // destroyed first.
  auto a = MessageBroker::Default().Receive<PauseManager::Event::Paused>().Subscribe(
      [&](const auto&) { ++paused; });
  auto b = MessageBroker::Default().Receive<PauseManager::Event::Resumed>().Subscribe(
      [&](const auto&) { ++resumed; });
  pause.Resume();  // without a pause: ignored
  // The count must not drop below zero, or the next Pause would only bring it from -1 back to 0.
  EXPECT_EQ(pause.pauseCounter, 0);
  pause.Pause();
  pause.Pause();
  pause.Resume();
  // Two pauses less one resume leave a count of 1, so time stays stopped.
  EXPECT_TRUE(pause.IsPaused());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  pause.Resume();
  EXPECT_FALSE(pause.IsPaused());
  // The last resume brings back the level's own speed of 2, not 1.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 2.0f);
  // The events mark only the changes between running and paused: two pauses and three resumes give
  // one of each.
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(resumed, 1);
}

// The inner braces destroy the first world before the second is built, so the two cases never
// overlap.
TEST_F(LevelTest, LevelDataTitlesAndShowsTheCounterAfterLoading) {
  {
    auto world = std::make_unique<GameWorld>("level/fixtures");
    ServiceLocator::Locate<Player>().SetTutorialSeen(0);
    ServiceLocator::Locate<Level>().lastLoadedChallenge = 4;
    world->Load("Results");
    world->Load("Level5", true);
    world->runner.Step();
    LevelData* data = LevelData::Instance();
    // The challenge index counts from zero, so 4 is titled 5.
    EXPECT_EQ(data->level->text, "Level 5");
    EXPECT_EQ(data->boundaries->transform().children()[0]->gameObject().layer(),
              LevelData::kBoundaryLayer);
    EXPECT_FALSE(data->levelCounter->activeSelf());
    // With empty path lists there is nothing to load, and the counter shows as soon as the call
    // returns.
    SceneLoader::Run(SceneLoader::Paths{}, SceneLoader::Paths{});
    EXPECT_TRUE(data->levelCounter->activeSelf());

    // The endless outro comes 1 s after a miss.
    Publish(Ragdoll::Event::EndlessMiss{});
    world->runner.RunSeconds(0.4);  // 0.8 s scaled
    EXPECT_FALSE(data->outro->activeSelf());
    // 0.6 s in all is 1.2 s scaled, past the 1 s delay.
    world->runner.RunSeconds(0.2);
    EXPECT_TRUE(data->outro->activeSelf());
  }
  {
    // Before tutorial 0 has been seen, loading shows nothing.
    auto world = StartLevel();
    SceneLoader::Run(SceneLoader::Paths{}, SceneLoader::Paths{});
    EXPECT_FALSE(LevelData::Get().levelCounter->activeSelf());
  }
}

}  // namespace hf::test
