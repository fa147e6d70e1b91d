// UISettings: the main menu's settings screen: music and effect volumes, the
// tilt buttons' opacity (the pictures of `tiltButtons` follow it), the zoom,
// the credits, the language, the left-handed layout, the text size and
// restoring earlier store purchases. Its pop-up
// panel is shown exactly while the screen's canvas is enabled; the close
// button plays the panel's "Out" animation, whose end (in the scene data)
// closes the screen.
//
// The sliders start at the stored values, 0.5 when none is stored yet, and
// their values are stored (and the update events published) as soon as the
// screen is made, so the settings exist from then on.
//
// The left-handed toggle and the text size choices (`textSizeToggles`, one
// per DisplaySettings::kTextSizes entry, smallest first, in a toggle group)
// start at the stored values; a change is stored and in effect at once.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/IScreen.h"
#include "game/ui/UISettingsEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

class UISettings : public IScreen {
 public:
  using Events = UISettingsEvent;

  static constexpr const char* kCreditsScreen = "UICredits";

  Handle<ui::Button> closeButton;
  Handle<GameObject> settingsPopup;
  Handle<ui::Button> creditsButton;
  Handle<ui::Dropdown> languageDropdown;
  Handle<ui::Slider> BGMSlider;
  Handle<ui::Slider> SFXSlider;
  Handle<ui::Slider> OpacitySlider;
  Handle<ui::Toggle> ZoomInToggle;
  std::vector<Handle<ui::Button>> tiltButtons;
  Handle<ui::Toggle> leftHandedToggle;
  std::vector<Handle<ui::Toggle>> textSizeToggles;
  /// Asks the store to restore earlier purchases (the store logs where it cannot).
  Handle<ui::Button> restorePurchasesButton;

  void Initialize(UIScreen& context) override;
  /// The language choice: entry `index` of the drop-down (0 when negative).
  void OnValueChanged(int index);

  static void Describe(TypeBuilder<UISettings>& t);

 private:
  uint64_t languageListener_ = 0;
};

}  // namespace hf
