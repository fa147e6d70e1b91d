// The settings screens against the settings store: what a fresh installation
// stores when a screen is made, how a change in one screen reaches another,
// the zoom flag, and the pause screen's hold on the game clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/level/PauseManager.h"
#include "game/ui/UILevelSettings.h"
#include "game/ui/UISettings.h"
#include "tests/game/ui/UiTestFixture.h"

namespace hf::test {
namespace {

class SettingsScreensTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SettingsStore::Reopen();
    MessageBroker& broker = MessageBroker::Default();
    keep_.push_back(broker.Receive<UISettings::Events::UpdateBGM>().Subscribe([this] { ++bgm_; }));
    keep_.push_back(broker.Receive<UISettings::Events::UpdateSFX>().Subscribe([this] { ++sfx_; }));
    keep_.push_back(
        broker.Receive<UISettings::Events::UpdateButtonOpacity>().Subscribe([this] { ++opacity_; }));
  }

  ui::Slider* MakeSlider(const char* name, float max = 1.0f) {
    auto* s = GameObject::Create(name)->AddComponent<ui::Slider>();
    s->maxValue = max;
    return s;
  }
  ui::Toggle* MakeToggle() { return GameObject::Create("Zoom")->AddComponent<ui::Toggle>(); }
  UIScreen& MakeScreen(const char* name) {
    GameObject* go = GameObject::Create(name);
    made_.push_back(go);
    go->AddComponent<ui::Canvas>();
    return *go->AddComponent<UIScreen>();
  }

  /// A main settings screen with all four controls, set up on its own screen object.
  UISettings& MainSettings(float opacityMax = 1.0f) {
    auto c = std::make_unique<UISettings>();
    c->BGMSlider = MakeSlider("Main Music");
    c->SFXSlider = MakeSlider("Main Effects");
    c->OpacitySlider = MakeSlider("Main Opacity", opacityMax);
    c->ZoomInToggle = MakeToggle();
    UIScreen& s = MakeScreen("UISettings");
    c->Initialize(s);
    s.screen = std::move(c);
    return dynamic_cast<UISettings&>(*s.screen);
  }
  UILevelSettings& PauseSettings(float opacityMax = 1.0f) {
    auto c = std::make_unique<UILevelSettings>();
    c->BGMSlider = MakeSlider("Pause Music");
    c->SFXSlider = MakeSlider("Pause Effects");
    c->OpacitySlider = MakeSlider("Pause Opacity", opacityMax);
    c->ZoomInToggle = MakeToggle();
    UIScreen& s = MakeScreen("UILevelSettings");
    c->Initialize(s);
    s.screen = std::move(c);
    return dynamic_cast<UILevelSettings&>(*s.screen);
  }

  /// Destroys the screens made so far, ending their subscriptions.
  void DropScreens() {
    for (GameObject* go : made_) Destroy(go);
    made_.clear();
    runner.Step();
  }

  std::vector<GameObject*> made_;
  int bgm_ = 0, sfx_ = 0, opacity_ = 0;
  std::vector<Disposable> keep_;
};

TEST_F(SettingsScreensTest, AFreshInstallationStoresEveryValueWhenAScreenIsMade) {
  // Which screen comes first decides the tilt opacity; a slider that cannot
  // reach the default stores its own maximum.
  struct Case {
    const char* name;
    bool pauseScreen;
    float opacityMax;
    float storedOpacity;
  };
  for (const Case& c : {Case{"main settings", false, 1.0f, 0.5f},
                        Case{"pause screen", true, 1.0f, 1.0f},
                        Case{"pause screen, low slider", true, 0.8f, 0.8f}}) {
    SCOPED_TRACE(c.name);
    DropScreens();
    SettingsStore& store = SettingsStore::Get();
    for (const char* key : {"BGMVolume", "SFXVolume", "Opacity", "IsZoomedIn"}) store.DeleteKey(key);
    bgm_ = sfx_ = opacity_ = 0;

    if (c.pauseScreen) {
      PauseSettings(c.opacityMax);
    } else {
      MainSettings(c.opacityMax);
    }

    EXPECT_FLOAT_EQ(store.GetFloat("BGMVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("SFXVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("Opacity", -1), c.storedOpacity);
    EXPECT_EQ(store.GetInt("IsZoomedIn", -1), 1);
    EXPECT_EQ(bgm_, 1);
    EXPECT_EQ(sfx_, 1);
    EXPECT_EQ(opacity_, 1);
  }
}

TEST_F(SettingsScreensTest, AChangeOnThePauseScreenReachesTheStoreAndTheMainScreen) {
  UISettings& main = MainSettings();
  UILevelSettings& pause = PauseSettings();
  bgm_ = 0;

  pause.BGMSlider->SetValue(0.2f);

  EXPECT_FLOAT_EQ(SettingsStore::Get().GetFloat("BGMVolume"), 0.2f);
  EXPECT_FLOAT_EQ(main.BGMSlider->value, 0.2f);
  // The pause screen publishes, the main screen's slider follows and publishes
  // once too; its echo back to the pause screen changes nothing and stops there.
  EXPECT_EQ(bgm_, 2);
}

TEST_F(SettingsScreensTest, ZoomOffIsStoredWithoutAnyEvent) {
  UILevelSettings& pause = PauseSettings();
  bgm_ = sfx_ = opacity_ = 0;

  pause.ZoomInToggle->SetIsOn(false);

  EXPECT_EQ(SettingsStore::Get().GetInt("IsZoomedIn", -1), 0);
  EXPECT_EQ(bgm_ + sfx_ + opacity_, 0);
  // A screen made later starts with the stored choice.
  EXPECT_FALSE(MainSettings().ZoomInToggle->isOn);
}

TEST_F(SettingsScreensTest, ThePauseScreenHoldsTheGameWhileOpen) {
  UILevelSettings& pause = PauseSettings();
  PauseManager& clock = ServiceLocator::Locate<PauseManager>();

  pause.OnPush();
  EXPECT_TRUE(clock.IsPaused());
  pause.OnPop();
  EXPECT_FALSE(clock.IsPaused());
}

}  // namespace
}  // namespace hf::test
