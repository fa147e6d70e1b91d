// Settings changed on a settings screen are what the next start of the game
// plays with: the player changes the volumes, the opacity and the zoom with
// the pointer, quits, starts again on the same data folder, and the music
// player, the sound effects, the tilt buttons and the ragdoll's flight camera
// follow the new values. Once from the main menu's settings screen and once
// from the pause screen of a running level. The left-handed layout and the
// text size, on the main menu's settings screen, stick the same way.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/UIAudioManager.h"
#include "game/gameplay/TiltButton.h"
#include "game/ui/DisplaySettings.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

struct SettingsCase {
  const char* name;
  bool fromPause;  ///< the pause screen of an endless run, else the main menu's settings
};

class SettingsStickTest : public PlaythroughTest, public testing::WithParamInterface<SettingsCase> {
 protected:
  void StartEndless() {
    ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Endless Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
    ASSERT_NE(WaitForRagdoll(), nullptr) << Driver().failure();
  }
  float SliderValue(const std::string& path) {
    GameObject* o = Driver().FindShown(path);
    return o ? o->GetComponent<ui::Slider>()->value : -1.0f;
  }
};

TEST_P(SettingsStickTest, ChangesMadeOnAScreenAreReadAtTheNextStart) {
  std::string panel;
  Start();
  if (GetParam().fromPause) {
    StartEndless();
    ASSERT_TRUE(Driver().Click("UILevelHUD/Top Bar/Pause Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UILevelSettings")) << Driver().failure();
    panel = "UILevelSettings/Panel";
  } else {
    ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Settings Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UISettings")) << Driver().failure();
    panel = "UISettings/Popup";
  }
  // Presses along the sliders, as a player sets them, and a press on the zoom.
  ASSERT_TRUE(Driver().Click(panel + "/Music/Slider", {0.2f, 0.5f})) << Driver().failure();
  ASSERT_TRUE(Driver().Click(panel + "/Effects/Slider", {0.8f, 0.5f})) << Driver().failure();
  ASSERT_TRUE(Driver().Click(panel + "/Opacity/Slider", {0.35f, 0.5f})) << Driver().failure();
  ASSERT_TRUE(Driver().Click(panel + "/Zoom")) << Driver().failure();
  const float music = SliderValue(panel + "/Music/Slider");
  const float effects = SliderValue(panel + "/Effects/Slider");
  const float opacity = SliderValue(panel + "/Opacity/Slider");
  EXPECT_LT(music, 0.4f);
  EXPECT_GT(effects, 0.6f);
  EXPECT_LT(opacity, 0.5f);
  EXPECT_FALSE(Driver().FindShown(panel + "/Zoom")->GetComponent<ui::Toggle>()->isOn);
  Quit();

  Start();
  UIAudioManager* player = UIAudioManager::Instance();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->_BGM.Get(), nullptr);
  EXPECT_FLOAT_EQ(player->_BGM->volume, music);
  ASSERT_NE(player->interfaceSource(), nullptr);
  EXPECT_FLOAT_EQ(player->interfaceSource()->volume, effects);

  StartEndless();
  SoundEffects* level = SoundEffects::Instance();
  ASSERT_NE(level, nullptr);
  EXPECT_FLOAT_EQ(level->_audioLevel->volume, effects);
  EXPECT_FLOAT_EQ(level->_audioCharacter->volume, effects);

  // In flight: the camera keeps its field of view with the zoom off, and the
  // tilt buttons (shown from the launch on) take the stored opacity.
  Ragdoll* ragdoll = Ragdoll::Find();
  FollowCamera* camera = ragdoll->followCamera();
  ASSERT_NE(camera, nullptr);
  const float before = camera->fieldOfView;
  Shoot(*ragdoll, {-160, -120});
  Driver().Seconds(1.0);
  EXPECT_FLOAT_EQ(camera->fieldOfView, before);
  auto tilts = GameEngine().FindObjectsOfType<TiltButton>();
  EXPECT_EQ(tilts.size(), 2u);
  for (TiltButton* tilt : tilts) {
    EXPECT_FLOAT_EQ(tilt->opacity(), opacity) << tilt->gameObject().name();
    if (auto* image = tilt->gameObject().GetComponent<ui::Graphic>()) {
      EXPECT_FLOAT_EQ(image->color.a, opacity) << tilt->gameObject().name();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsStickTest,
                         testing::Values(SettingsCase{"MainSettings", false},
                                         SettingsCase{"PauseScreen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class HoldableSettingsStickTest : public PlaythroughTest {
 protected:
  void TearDown() override {
    PlaythroughTest::TearDown();
    ui::Text::SetSizeScale(1);
  }
};

TEST_F(HoldableSettingsStickTest, TheLeftHandedLayoutAndTheTextSizeHoldAtTheNextStart) {
  Start();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Settings Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UISettings")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UISettings/Popup/Left Handed")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UISettings/Popup/Text Size/Size 125")) << Driver().failure();
  EXPECT_FLOAT_EQ(ui::Text::SizeScale(), 1.25f) << "in effect at once";
  Quit();

  ui::Text::SetSizeScale(1);  // what a new process starts with
  Start();
  EXPECT_FLOAT_EQ(ui::Text::SizeScale(), 1.25f);
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Endless Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  GameObject* pause = Driver().FindShown("UILevelHUD/Top Bar/Pause Button");
  ASSERT_NE(pause, nullptr);
  const Rect r = ui::RectTransform::Of(*pause).screenRect();
  EXPECT_LT(r.x + r.width, Driver().width() / 4.0f) << "pause in the top left corner";
}

}  // namespace
}  // namespace hf::test
