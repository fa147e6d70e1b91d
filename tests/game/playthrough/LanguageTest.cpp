// The language as a player meets it: chosen on the settings screen, it is
// shown at once on every screen, the open and the loaded ones alike; it is
// kept in the settings store and comes back at the next start; and counts
// in messages take their plural forms.
#include <gtest/gtest.h>

#include <string>

#include "engine/locale/Localization.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

class LanguageTest : public PlaythroughTest {
 protected:
  void TearDown() override {
    PlaythroughTest::TearDown();
    Localization::Get().persist = nullptr;
    Localization::Get().SetCurrentLanguage("en");  // the process's language for later tests
  }
  std::string TextAt(const std::string& path) {
    GameObject* o = Driver().FindShown(path);
    auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "<not shown>";
  }
};

TEST_F(LanguageTest, AChoiceShowsEverywhereAtOnceAndComesBackAtTheNextStart) {
  Start();
  // Load the list once, so its screen waits hidden with English texts.
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Close Button")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Settings Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UISettings")) << Driver().failure();
  auto* dropdown = Driver().FindShown("UISettings/Popup/Language")->GetComponent<ui::Dropdown>();
  ASSERT_NE(dropdown, nullptr);
  int german = -1;
  for (size_t i = 0; i < dropdown->options.size(); ++i)
    if (dropdown->options[i].text == "Deutsch") german = int(i);
  ASSERT_GE(german, 0);
  dropdown->SetValue(german);
  Driver().Frames(1);
  EXPECT_EQ(TextAt("UISettings/Popup/Title"), "EINSTELLUNGEN") << "the open screen";
  EXPECT_EQ(TextAt("UIMainMenu/Buttons/Play Button/Label"), "SPIELEN") << "the screen below";
  EXPECT_EQ(SettingsStore::Get().GetString(game::kLanguageKey), "de");

  Driver().PressKey(Key::Escape);
  ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
  EXPECT_EQ(TextAt("UIChallenges/Panel/Title"), "HERAUSFORDERUNGEN") << "a loaded, hidden screen";
  // Level 2 wants one star: the message counts it in the singular.
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 2"))
      << Driver().failure();
  EXPECT_EQ(TextAt("UIChallenges/Locked Popup/Message"), "Dir fehlt noch 1 Stern!");
  Quit();

  // As a new process starts: English, and nothing stored by the switch back.
  Localization::Get().persist = nullptr;
  Localization::Get().SetCurrentLanguage("en");
  Start();
  EXPECT_EQ(Localization::Get().CurrentLanguageCode(), "de");
  EXPECT_EQ(TextAt("UIMainMenu/Buttons/Play Button/Label"), "SPIELEN");
}

}  // namespace
}  // namespace hf::test
