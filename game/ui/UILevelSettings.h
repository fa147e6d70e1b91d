// UILevelSettings: the pause screen of a running level, and the base of the
// result screens. It edits the stored music and effect volumes, the tilt
// buttons' opacity (shown on a preview while edited) and the zoom, retries the
// level, and goes back to the menus. Opening it pauses the game, closing it
// resumes. Every widget field may be absent.
//
// Retry: reloads the level and environment scenes, resumes, zeroes the endless
// run's points (the best score is left alone) or counts a challenge retry for
// analytics, then publishes Event::Retry. Menu: unloads the level, environment
// and "LevelScreens" scenes, then opens the start screen, resumes, restores
// normal speed and publishes Event::Exit.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/IScreenHandlers.h"
#include "game/ui/UILevelSettingsEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

class UILevelSettings : public IScreenPushHandler, public IScreenPopHandler {
 public:
  using Event = UILevelSettingsEvent;

  static constexpr const char* kScreenName = "UILevelSettings";
  static constexpr const char* kLevelScreensScene = "LevelScreens";
  /// Opacity of the tilt buttons before the player has chosen one.
  static constexpr float kDefaultOpacity = 1.0f;

  Handle<ui::Button> menuButton;
  Handle<ui::Button> retryButton;
  Handle<ui::Slider> BGMSlider;
  Handle<ui::Slider> SFXSlider;
  Handle<ui::Slider> OpacitySlider;
  Handle<ui::Button> ButtonOpacity;
  Handle<ui::Button> ButtonOpacityClose;
  Handle<ui::Toggle> ZoomInToggle;
  Handle<GameObject> tiltLeft;
  Handle<GameObject> tiltRight;

  void Initialize(UIScreen& context) override;
  void OnPush() override;
  void OnPop() override;

  /// Reloads the level and publishes Event::Retry (see the header comment).
  static void Retry();
  /// Leaves the level for the menus (see the header comment).
  static void BackToMenus();

  static void Describe(TypeBuilder<UILevelSettings>& t);

 protected:
  UIScreen* context_ = nullptr;
};

}  // namespace hf
