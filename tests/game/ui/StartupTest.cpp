// Start-up with the shipped scenes: the start scene covers the wait with the
// loading screen, opens the start screen, and the baked screen list matches
// the screen scenes.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/rx/MessageBroker.h"
#include "game/GameModule.h"
#include "game/gameplay/LevelData.h"
#include "game/services/AchievementManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMediation.h"
#include "game/services/SocialNetworkManager.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/UILoading.h"
#include "tests/game/ui/UiTestFixture.h"

namespace hf::test {

// Boots the shipped game from its start scene and checks what the player meets, then compares the
// baked screen list with the scene files. The fixture holds no engine, so each test builds its
// own. The two booting tests initialize and start the game before loading Launcher, then step
// frames by hand, because the load finishes on a later frame. The list test runs no frames and
// reads the scenes as JSON.
class StartupTest : public DataFolderTest {
 protected:
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    // A handle tests false once its screen is destroyed, so such entries are skipped and the
    // result can be shorter than the stack.
    for (auto& h : ServiceLocator::Locate<UIManager>().screens)
      if (h) names.push_back(h->gameObject().name());
    return names;
  }
};

TEST_F(StartupTest, LauncherShowsLoadingThenTheStartScreen) {
  Engine engine;
  Runner runner(engine);
  game::InitializeGame();
  game::StartGame();
  // Created after start-up, so the error count at the end covers the scene load and the frames
  // that follow.
  QuietLog log;
  engine.scenes().LoadSceneAsync("Launcher", LoadSceneMode::Single);
  runner.Step();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"UILoading"}));
  UIScreen* loading = engine.Find("UILoading")->GetComponent<UIScreen>();
  // As the lowest screen on the stack an ordinary one would get order 0; the loading screen keeps
  // its fixed order.
  EXPECT_EQ(loading->Canvas()->sortingOrder, UILoading::kSortOrder);
  runner.RunFrames(2);
  const SceneLoaderConfig* config = ResourceLocator::Locate<SceneLoaderConfig>();
  ASSERT_NE(config, nullptr);
  // Comparing the whole stack also proves that the loading screen has left it.
  EXPECT_EQ(Stack(), (std::vector<std::string>{config->StartScreenName()}));
  EXPECT_FALSE(loading->enabled());
  EXPECT_EQ(Time::TargetFrameRate(), 60);

  // A level's start and end turn the menu camera off and on again.
  Camera* menuCamera = engine.Find("Main Camera")->GetComponent<Camera>();
  MessageBroker::Default().Publish(LevelData::Event::Start{});
  EXPECT_FALSE(menuCamera->enabled());
  MessageBroker::Default().Publish(LevelData::Event::Destroyed{});
  EXPECT_TRUE(menuCamera->enabled());
  runner.RunSeconds(2);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(StartupTest, TheBakedListNamesEveryScreenOfTheScreenScenes) {
  Engine engine;
  const UIConfig* config = ResourceLocator::Locate<UIConfig>();
  ASSERT_NE(config, nullptr);
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(config->scenePaths.empty());
  for (const std::string& scene : config->scenePaths) {
    auto json = Resources::ReadJson(SceneManager::ResolvePath(scene));
    ASSERT_TRUE(json) << scene;
    for (const auto& object : (*json)["objects"]) {
      bool isScreen = false;
      // The defaults let an object without components, or a component without a type, count as no
      // screen.
      for (const auto& c : object.value("components", Json::array()))
        isScreen |= c.value("type", "") == "UIScreen";
      if (!isScreen) continue;
      const UIConfig::Screen* entry = config->FindScreen(object["name"]);
      ASSERT_NE(entry, nullptr) << object["name"];
      // Lookup is by name alone, so a screen name used in two listed scenes fails here for one of
      // them.
      EXPECT_EQ(entry->sceneName, scene);
    }
  }
}

TEST_F(StartupTest, TheServiceManagersStartWithTheGameAndAnAdvertisementLoadsWithoutAKey) {
  Engine engine;
  Runner runner(engine);
  game::InitializeGame();
  game::StartGame();
  QuietLog log;
  engine.scenes().LoadSceneAsync("Launcher", LoadSceneMode::Single);
  runner.RunFrames(2);
  EXPECT_NE(AchievementManager::TryGet(), nullptr);
  EXPECT_NE(SocialNetworkManager::TryGet(), nullptr);
  AdsManager* ads = AdsManager::Instance();
  ASSERT_NE(ads, nullptr);
  // Objects in this scene outlive a Single load, which unloads the others.
  EXPECT_EQ(ads->gameObject().scene(), &engine.scenes().dontDestroyOnLoadScene())
      << "the start scene's advertisement manager, kept for the whole run";
  runner.RunSeconds(3);
  EXPECT_TRUE(AdsMediation::IsRewardedAdsReady->Value()) << "the sandbox needs no key";
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace hf::test
