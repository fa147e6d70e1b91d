/*
 * Binds the stored settings to their widgets, holds the game paused while the screen is pushed,
 * and restarts or leaves the level. Initialize ties its subscriptions to the screen, and OnPush
 * and OnPop pair each pause with a resume. Retry and BackToMenus are static and touch no member of
 * the screen, working only through services and the scene loader. BackToMenus is in two parts: it
 * starts the unload, then does the rest in a callback once that is done.
 */
#include "game/ui/UILevelSettings.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/MessageBroker.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/ServiceLocator.h"
#include "game/endless/Endless.h"
#include "game/level/FastForwardConfig.h"
#include "game/level/Level.h"
#include "game/level/PauseManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/SequenceHost.h"
#include "game/ui/SettingsBinding.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UISettingsEvent.h"

namespace hf {

HF_TYPE_OF(UILevelSettings, IScreen);

void UILevelSettings::Describe(TypeBuilder<UILevelSettings>& t) {
  t.Field("menuButton", &UILevelSettings::menuButton)
      .Field("retryButton", &UILevelSettings::retryButton)
      .Field("BGMSlider", &UILevelSettings::BGMSlider)
      .Field("SFXSlider", &UILevelSettings::SFXSlider)
      .Field("OpacitySlider", &UILevelSettings::OpacitySlider)
      .Field("ButtonOpacity", &UILevelSettings::ButtonOpacity)
      .Field("ButtonOpacityClose", &UILevelSettings::ButtonOpacityClose)
      .Field("ZoomInToggle", &UILevelSettings::ZoomInToggle)
      .Field("tiltLeft", &UILevelSettings::tiltLeft)
      .Field("tiltRight", &UILevelSettings::tiltRight);
}

namespace {

// Falls back to a default-constructed config when none can be loaded, so the caller gets the
// default name and need not handle a missing config; StartScreen does the same.
std::string EnvironmentScene() {
  auto config = Resources::LoadConfig<SceneLoaderConfig>();
  return config ? config->EnvironmentSceneName() : SceneLoaderConfig{}.EnvironmentSceneName();
}

std::string StartScreen() {
  auto config = Resources::LoadConfig<SceneLoaderConfig>();
  return config ? config->StartScreenName() : SceneLoaderConfig{}.StartScreenName();
}

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void UILevelSettings::Initialize(UIScreen& context) {
  context_ = &context;
  // Each slider is bound to an event type, a storage key and the value used before the player has
  // chosen one: 0.5 for both volumes, kDefaultOpacity for the tilt buttons.
  SettingsBinding::Slider<UISettingsEvent::UpdateBGM>(context, BGMSlider.Get(),
                                                         SettingsBinding::kMusicKey, 0.5f);
  SettingsBinding::Slider<UISettingsEvent::UpdateSFX>(context, SFXSlider.Get(),
                                                         SettingsBinding::kEffectsKey, 0.5f);
  SettingsBinding::Slider<UISettingsEvent::UpdateButtonOpacity>(
      context, OpacitySlider.Get(), SettingsBinding::kOpacityKey, kDefaultOpacity);
  SettingsBinding::Zoom(context, ZoomInToggle.Get());

  if (ui::Button* open = ButtonOpacity.Get()) {
    open->ObserveClick()
        .Subscribe([this] {
          if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playButtonSFX();
          // These two are this screen's preview objects; the HUD switches its own pair through
          // SetTiltShown.
          SetShown(tiltLeft, true);
          SetShown(tiltRight, true);
        })
        .AddTo(context);
  }
  if (ui::Button* close = ButtonOpacityClose.Get()) {
    close->ObserveClick()
        .Subscribe([this] {
          if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playCloseSFX();
          SetShown(tiltLeft, false);
          SetShown(tiltRight, false);
        })
        .AddTo(context);
  }
  if (ui::Button* retry = retryButton.Get()) {
    retry->ObserveClick().Subscribe([] { Retry(); }).AddTo(context);
  }
  if (ui::Button* menu = menuButton.Get()) {
    menu->ObserveClick().Subscribe([] { BackToMenus(); }).AddTo(context);
  }
}

void UILevelSettings::OnPush() {
  // The sound belongs to the push because the HUD's pause button opens this screen without playing
  // one.
  if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playButtonSFX();
  ServiceLocator::Locate<PauseManager>().Pause();
}

// Retry and BackToMenus call Resume themselves and do not rely on this pop.
void UILevelSettings::OnPop() {
  ServiceLocator::Locate<PauseManager>().Resume();
}

void UILevelSettings::Retry() {
  SceneLoader::Reload(Engine::Get().scenes().ActiveSceneName(), true);
  SceneLoader::Reload(EnvironmentScene(), false);
  ServiceLocator::Locate<PauseManager>().Resume();
  if (ServiceLocator::Locate<Level>().mode == Level::Mode::Endless) {
    ServiceLocator::Locate<Endless>().StartRun();
  } else {
    ++*AnalyticsManager::RetryClickCount;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      analytics->LogEventWithInt("Challenge", "Retries", *AnalyticsManager::RetryClickCount);
    }
  }
  // The HUD answers by hiding its tilt buttons and panels and putting the powerups back to
  // PreLaunch, so this method needs no reference to it.
  MessageBroker::Default().Publish(Event::Retry{});
}

void UILevelSettings::BackToMenus() {
  // Read now and captured by value, so the payout event names the mode that was left, whatever
  // Level holds when the unload ends.
  bool endless = ServiceLocator::Locate<Level>().mode == Level::Mode::Endless;
  // The first list, the scenes to load, is empty; the second names the three scenes to unload.
  SceneLoader::RunAsObservable(
      SceneLoader::Paths{},
      SceneLoader::Paths{Engine::Get().scenes().ActiveSceneName(), EnvironmentScene(), kLevelScreensScene}, std::nullopt)
      .Subscribe([endless](const Unit&) {
        ServiceLocator::Locate<UIManager>().Open(StartScreen(), true);
        // Works through the static handle that UIMainMenu::Initialize fills, and undoes the hiding
        // done when an endless run was started from the menu.
        UIMainMenu::ShowFreeCoinsParticle();
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
          analytics->LogEventWithString(endless ? "Endless" : "Challenge", "Payout",
                                        "Main Screen Button");
        }
        // Comes after the unload, so this call does not let the level run on while its scenes are
        // being taken away.
        ServiceLocator::Locate<PauseManager>().Resume();
        if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->IsInGame = false;
        AdsManager::Get().HideBannerAd();
        if (FastForwardConfig* speed = FastForwardConfig::Instance()) speed->SetToNormalSpeed();
        // Published last, so receivers find the start screen open, the pause lifted and the speed
        // back to normal.
        MessageBroker::Default().Publish(Event::Exit{});
      })
      // The screen itself is unloaded on the way, so the host keeps the wait.
      .AddTo(SequenceHost::Get());
}

}  // namespace hf
