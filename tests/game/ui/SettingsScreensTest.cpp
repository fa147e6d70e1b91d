// The settings screens against the settings store: what a fresh installation
// stores when a screen is made, how a change in one screen reaches another,
// the zoom flag, the left-handed layout and text size with what a damaged
// store may hold for them, and the pause screen's hold on the game clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/level/PauseManager.h"
#include "game/ui/DisplaySettings.h"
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

TEST_F(SettingsScreensTest, AStoredLayoutOrTextSizeTheGameDoesNotOfferFallsBackWithOneWarning) {
  using Stored = std::variant<std::monostate, int, float, std::string>;
  struct Case {
    const char* key;
    Stored stored;
    int expected;  ///< the text size in percent, or the left-handed flag
    int warnings;
  } cases[] = {
      {DisplaySettings::kTextSizeKey, std::monostate{}, 100, 0},
      {DisplaySettings::kTextSizeKey, 125, 125, 0},
      {DisplaySettings::kTextSizeKey, 150, 150, 0},
      {DisplaySettings::kTextSizeKey, 130, 100, 1},
      {DisplaySettings::kTextSizeKey, 0, 100, 1},
      {DisplaySettings::kTextSizeKey, -150, 100, 1},
      {DisplaySettings::kTextSizeKey, 1.5f, 100, 1},
      {DisplaySettings::kTextSizeKey, std::string("150"), 100, 1},
      {DisplaySettings::kLeftHandedKey, std::monostate{}, 0, 0},
      {DisplaySettings::kLeftHandedKey, 1, 1, 0},
      {DisplaySettings::kLeftHandedKey, 7, 0, 1},
      {DisplaySettings::kLeftHandedKey, 1.0f, 0, 1},
      {DisplaySettings::kLeftHandedKey, std::string("yes"), 0, 1},
  };
  SettingsStore& store = SettingsStore::Get();
  for (const Case& c : cases) {
    const bool isTextSize = std::string(c.key) == DisplaySettings::kTextSizeKey;
    SCOPED_TRACE(std::string(c.key) + " case " + std::to_string(&c - cases));
    store.DeleteKey(c.key);
    if (auto* i = std::get_if<int>(&c.stored)) store.SetInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.stored)) store.SetFloat(c.key, *f);
    if (auto* t = std::get_if<std::string>(&c.stored)) store.SetString(c.key, *t);

    QuietLog log;
    auto read = [&] {
      if (!isTextSize) return DisplaySettings::LeftHanded() ? 1 : 0;
      DisplaySettings::ApplyTextSize();
      return DisplaySettings::TextSize();
    };
    EXPECT_EQ(read(), c.expected);
    // The default takes the bad value's place: later reads are quiet.
    EXPECT_EQ(read(), c.expected);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.key), c.warnings);
    if (isTextSize) {
      EXPECT_FLOAT_EQ(ui::Text::SizeScale(), c.expected / 100.0f);
    }
  }
  ui::Text::SetSizeScale(1);
}

TEST_F(SettingsScreensTest, TheLeftHandedToggleAndTheTextSizeChoicesStoreAndTakeEffectAtOnce) {
  SettingsStore& store = SettingsStore::Get();
  store.SetInt(DisplaySettings::kTextSizeKey, 125);
  int leftHanded = 0, textSize = 0;
  MessageBroker& broker = MessageBroker::Default();
  keep_.push_back(
      broker.Receive<UISettings::Events::UpdateLeftHanded>().Subscribe([&] { ++leftHanded; }));
  keep_.push_back(
      broker.Receive<UISettings::Events::UpdateTextSize>().Subscribe([&] { ++textSize; }));

  auto c = std::make_unique<UISettings>();
  c->BGMSlider = MakeSlider("Main Music");
  c->SFXSlider = MakeSlider("Main Effects");
  c->OpacitySlider = MakeSlider("Main Opacity");
  c->leftHandedToggle = MakeToggle();
  auto* group = GameObject::Create("Text Size")->AddComponent<ui::ToggleGroup>();
  std::vector<ui::Toggle*> sizes;
  for (int percent : DisplaySettings::kTextSizes) {
    auto* t = GameObject::Create(std::to_string(percent).c_str())->AddComponent<ui::Toggle>();
    // Joins its group as it is enabled, as a toggle loaded from a scene does.
    t->gameObject().SetActive(false);
    t->group = group;
    t->SetIsOnWithoutNotify(percent == 100);
    t->gameObject().SetActive(true);
    sizes.push_back(t);
    c->textSizeToggles.push_back(t);
  }
  UIScreen& s = MakeScreen("UISettings");
  c->Initialize(s);
  UISettings& screen = *c;
  s.screen = std::move(c);

  // The screen shows what is stored and stores nothing just by opening.
  EXPECT_FALSE(screen.leftHandedToggle->isOn);
  EXPECT_EQ(std::vector<bool>({sizes[0]->isOn, sizes[1]->isOn, sizes[2]->isOn}),
            std::vector<bool>({false, true, false}));
  EXPECT_FALSE(store.HasKey(DisplaySettings::kLeftHandedKey));
  EXPECT_EQ(leftHanded + textSize, 0);

  screen.leftHandedToggle->SetIsOn(true);
  EXPECT_EQ(store.GetInt(DisplaySettings::kLeftHandedKey, -1), 1);
  EXPECT_EQ(leftHanded, 1);

  sizes[2]->SetIsOn(true);
  EXPECT_FALSE(sizes[1]->isOn);
  EXPECT_EQ(store.GetInt(DisplaySettings::kTextSizeKey, -1), 150);
  EXPECT_FLOAT_EQ(ui::Text::SizeScale(), 1.5f);
  EXPECT_EQ(textSize, 1) << "the choice turned off stores nothing";

  screen.leftHandedToggle->SetIsOn(false);
  EXPECT_EQ(store.GetInt(DisplaySettings::kLeftHandedKey, -1), 0);
  EXPECT_EQ(leftHanded, 2);
  ui::Text::SetSizeScale(1);
}

}  // namespace
}  // namespace hf::test
