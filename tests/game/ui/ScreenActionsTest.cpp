// What buttons and animation events call on screens: the analytics of
// UIScreen::Open, and the main menu's opening move.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/SettingsStore.h"
#include "game/ui/MenuAnimationEvent.h"
#include "game/ui/UIMainMenu.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {

// Calls screen code directly, as a button or animation event would, and checks the effects: the
// analytics lines recorded by the world, a stored setting, and the character's position over time.
// Each test builds its own GameWorld, while the cases inside the analytics test share one and
// depend on what earlier cases left behind.
class ScreenActionsTest : public DataFolderTest {};

TEST_F(ScreenActionsTest, OpenLogsTheScreensAnalytics) {
  GameWorld world("ui/fixtures");
  auto& scenes = world.engine.scenes();
  UIScreen* any = GameObject::Create("Caller")->AddComponent<UIScreen>();
  struct Case {
    const char* activeScene;
    const char* screen;
    std::vector<std::string> logged;
  };
  // The order of the rows matters. The three UIShop rows build on each other: the first open logs
  // the first visit, the next two log revisits 1 and 2. For UILevelSettings the active scene
  // decides the line, and an empty list means nothing may be logged.
  const Case cases[] = {
      {"Endless", "UILevelSettings", {"Endless|Pause|Click"}},
      {"Level12", "UILevelSettings", {"Challenge|Pause|Click"}},
      {"Launcher", "UILevelSettings", {}},
      {"Launcher", "UIShop", {"Shop First Visit"}},
      {"Launcher", "UIShop", {"Shop|Revisit|1"}},
      {"Launcher", "UIShop", {"Shop|Revisit|2"}},
      {"Launcher", "UISettings", {"Main Screen Settings"}},
      {"Launcher", "A", {}},
  };
  QuietLog quiet;  // the screens are not in the fixture's list
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.activeScene) + " " + c.screen);
    scenes.SetActiveScene(scenes.CreateScene(c.activeScene));
    // Clears the previous row's lines, so each comparison is exact.
    world.analytics.clear();
    any->Open(c.screen);
    EXPECT_EQ(world.analytics, c.logged);
  }
  EXPECT_EQ(SettingsStore::Get().GetInt("First Time Shop", 0), 1);
}

TEST_F(ScreenActionsTest, MenuCharacterRunsInOverOneSecond) {
  GameWorld world("ui/fixtures");
  GameObject* character = GameObject::Create("Character");
  auto* menu = GameObject::Create("Menu")->AddComponent<MenuAnimationEvent>();
  menu->character = character;
  world.runner.Step();
  EXPECT_EQ(character->transform().localPosition(), Vec3(-6, 0, 0));
  menu->TriggerTransition();
  world.runner.RunSeconds(0.5);
  float x = character->transform().localPosition().x;
  EXPECT_GT(x, -6.0f);
  EXPECT_LT(x, 0.0f);
  EXPECT_FALSE(UIMainMenu::isMenuDoneTransition->Value());
  // Brings the total to 1.1 seconds, just past the one-second move, so the exact end position can
  // be compared.
  world.runner.RunSeconds(0.6);
  EXPECT_EQ(character->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_TRUE(UIMainMenu::isMenuDoneTransition->Value());
}

}  // namespace hf::test
