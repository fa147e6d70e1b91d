/*
 * Wires the controls of the settings screen to the stored settings and to the services behind
 * them. Initialize does nearly all the work once: it shows each stored value in its control, then
 * subscribes to changes, with the subscriptions tied to the screen's lifetime through AddTo.
 * Controls missing from the scene data are skipped where they are handled here. After that, a
 * per-frame check keeps the pop-up in step with the canvas, an opacity event repaints the tilt
 * buttons, and a dropdown choice goes through OnValueChanged to Localization.
 */
#include "game/ui/UISettings.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/locale/Localization.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/ServiceLocator.h"
#include "game/services/Purchaser.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/SettingsBinding.h"
#include "game/ui/UICredits.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UISettings, IScreen);

void UISettings::Describe(TypeBuilder<UISettings>& t) {
  t.Field("closeButton", &UISettings::closeButton)
      .Field("settingsPopup", &UISettings::settingsPopup)
      .Field("creditsButton", &UISettings::creditsButton)
      .Field("languageDropdown", &UISettings::languageDropdown)
      .Field("BGMSlider", &UISettings::BGMSlider)
      .Field("SFXSlider", &UISettings::SFXSlider)
      .Field("OpacitySlider", &UISettings::OpacitySlider)
      .Field("ZoomInToggle", &UISettings::ZoomInToggle)
      .Field("tiltButtons", &UISettings::tiltButtons)
      .Field("leftHandedToggle", &UISettings::leftHandedToggle)
      .Field("textSizeToggles", &UISettings::textSizeToggles)
      .Field("restorePurchasesButton", &UISettings::restorePurchasesButton);
}

void UISettings::Initialize(UIScreen& context) {
  if (ui::Button* restore = restorePurchasesButton.Get()) {
    restore->ObserveClick()
        .Subscribe([] {
          if (Purchaser* purchaser = Purchaser::Instance()) purchaser->RestorePurchases();
        })
        .AddTo(context);
  }

  if (ui::Button* close = closeButton.Get()) {
    close->ObserveClick()
        .Subscribe([this] {
          if (UIAudioManager* audio = UIAudioManager::Instance()) audio->playButtonSFX();
          GameObject* popup = settingsPopup.Get();
          Animator* animator = popup ? popup->GetComponent<Animator>() : nullptr;
          if (animator) {
            // This branch only starts the animation and leaves the screen on the stack; the close
            // has to come from elsewhere, such as an animation event that calls UIScreen's Back.
            animator->SetTrigger("Out");
          } else {
            // Without a closing animation there is nothing to wait for.
            ServiceLocator::Locate<UIManager>().Back();
          }
        })
        .AddTo(context);
  }

  // The pop-up follows the canvas: shown when the screen is pushed, hidden
  // when it is closed. Checked once per frame; the first check reports as is.
  Handle<UIScreen> screen(&context);
  // Starts at -1, which equals neither 0 nor 1, so the first check always applies a state. It is
  // shared because the lambda is copied into the subscription, and both copies must see the same
  // last state.
  auto shown = std::make_shared<int>(-1);
  auto follow = [this, screen, shown] {
    UIScreen* s = screen.Get();
    ui::Canvas* canvas = s ? s->Canvas() : nullptr;
    int now = canvas && canvas->enabled() ? 1 : 0;
    // Acts on a change only, so a pop-up switched by other code in between is not overridden each
    // frame.
    if (now == *shown) return;
    *shown = now;
    if (GameObject* popup = settingsPopup.Get()) popup->SetActive(now == 1);
  };
  follow();
  Observable<int64_t>::EveryUpdate().Subscribe([follow](const int64_t&) { follow(); }).AddTo(context);

  SettingsBinding::Slider<Events::UpdateBGM>(context, BGMSlider.Get(), SettingsBinding::kMusicKey,
                                             0.5f);
  SettingsBinding::Slider<Events::UpdateSFX>(context, SFXSlider.Get(),
                                             SettingsBinding::kEffectsKey, 0.5f);
  // Reads the stored opacity rather than the event's content, so the value must be stored before
  // the event is sent. The whole colour is replaced: an opacity of 0.3 gives white at alpha 0.3,
  // whatever tint the picture had.
  auto tint = [this] {
    float alpha = SettingsStore::Get().GetFloat(SettingsBinding::kOpacityKey, 0.0f);
    for (auto& button : tiltButtons) {
      ui::Button* b = button.Get();
      if (!b) continue;
      if (auto* picture = b->gameObject().GetComponent<ui::Graphic>()) {
        picture->color = Color(1, 1, 1, alpha);
      }
    }
  };
  // Subscribed before the opacity slider is bound, so an event sent during the binding would still
  // reach the buttons.
  MessageBroker::Default()
      .Receive<Events::UpdateButtonOpacity>()
      .Subscribe([tint](const Events::UpdateButtonOpacity&) { tint(); })
      .AddTo(context);
  SettingsBinding::Slider<Events::UpdateButtonOpacity>(context, OpacitySlider.Get(),
                                                       SettingsBinding::kOpacityKey, 0.5f);
  SettingsBinding::Zoom(context, ZoomInToggle.Get());

  if (ui::Toggle* left = leftHandedToggle.Get()) {
    left->SetIsOnWithoutNotify(DisplaySettings::LeftHanded());
    left->ObserveValue()
        .Subscribe([](bool on) {
          // Compares with the stored choice first, so a notice that changes nothing does not write
          // the setting again.
          if (on != DisplaySettings::LeftHanded()) DisplaySettings::SetLeftHanded(on);
        })
        .AddTo(context);
  }
  const int textSize = DisplaySettings::TextSize();
  // Toggles and sizes pair up by position, and the shorter list ends the loop. An empty slot is
  // skipped but keeps its index, so the toggles after it still match their sizes.
  for (size_t i = 0; i < textSizeToggles.size() && i < DisplaySettings::kTextSizes.size(); ++i) {
    ui::Toggle* choice = textSizeToggles[i].Get();
    if (!choice) continue;
    const int percent = DisplaySettings::kTextSizes[i];
    choice->SetIsOnWithoutNotify(percent == textSize);
    // The group turns the others off; only the one turned on stores.
    choice->ObserveValue()
        .Subscribe([percent](bool on) {
          if (on && percent != DisplaySettings::TextSize()) DisplaySettings::SetTextSize(percent);
        })
        .AddTo(context);
  }

  if (ui::Button* credits = creditsButton.Get()) {
    credits->ObserveClick()
        .Subscribe([] {
          ServiceLocator::Locate<UIManager>().Open(kCreditsScreen, true);
          // Open pushes within the call only when the credits scene is already loaded, so this
          // line cannot count on an animator being there.
          if (Animator* scroll = UICredits::ScrollingAnimation()) scroll->StopPlayback();
        })
        .AddTo(context);
  }

  if (ui::Dropdown* dropdown = languageDropdown.Get()) {
    Localization& locale = Localization::Get();
    std::string current = locale.CurrentLanguage();
    std::vector<std::string> names = locale.LanguageNames();
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
    // Option i shows names[i], and OnValueChanged passes that same text back as the language, so
    // the option texts must stay exactly as Localization lists them.
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == current) dropdown->SetValueWithoutNotify(static_cast<int>(i));
    }
    // Drops the listener of an earlier Initialize, so one choice does not switch the language
    // twice.
    if (languageListener_) dropdown->RemoveValueListener(languageListener_);
    languageListener_ = dropdown->AddValueListener([this](int index) { OnValueChanged(index); });
  }
}

// Treats a negative index as the first option: -1 moves the dropdown to 0 without a second notice
// and selects that language. With no options, index 0 fails the range check below and the language
// stays as it is.
void UISettings::OnValueChanged(int index) {
  ui::Dropdown* dropdown = languageDropdown.Get();
  if (!dropdown) return;
  if (index < 0) {
    dropdown->SetValueWithoutNotify(0);
    index = 0;
  }
  if (index >= static_cast<int>(dropdown->options.size())) return;
  Localization::Get().SetCurrentLanguage(dropdown->options[index].text);
}

}  // namespace hf
