/*
 * Runs the result screen: Initialize wires the buttons, and OnPush sets up rewards, offers and the
 * star tally when the screen opens. The challenge index comes from Level::lastLoadedChallenge,
 * which GoOnFrom moves forward before it loads the next scene. A reward pop-up holds the tally
 * back, so OnPush gives the reward before it decides whether to start counting. One setting per
 * challenge, written at the end of GiveReward, keeps a reward from being given twice.
 */
#include "game/ui/UISuccess.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundEffects.h"
#include "game/core/GameSessionCounter.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/Level.h"
#include "game/level/Powerup.h"
#include "game/level/PowerupConfig.h"
#include "game/player/Player.h"
#include "game/player/Skin.h"
#include "game/player/SkinConfig.h"
#include "game/player/Trail.h"
#include "game/player/TrailConfig.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMediation.h"
#include "game/services/BackendChecker.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/SequenceHost.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UIStars.h"

namespace hf {

HF_TYPE_OF(UISuccess, IScreen);

void UISuccess::Describe(TypeBuilder<UISuccess>& t) {
  t.Base<UILevelSettings>()
      .Field("nextButton", &UISuccess::nextButton)
      .Field("allStarsButton", &UISuccess::allStarsButton)
      .Field("spinWheelButton", &UISuccess::spinWheelButton)
      .Field("installButton", &UISuccess::installButton)
      .Field("popupWindow", &UISuccess::popupWindow)
      .Field("popupText", &UISuccess::popupText);
}

namespace {

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(ui::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// Falls back to a default-built config held in a static, so the returned reference is valid even
// when the locator has none.
const SceneLoaderConfig& LoaderConfig() {
  static const SceneLoaderConfig fallback;
  const SceneLoaderConfig* config = ResourceLocator::Locate<SceneLoaderConfig>();
  return config ? *config : fallback;
}

/// Both advertisement buttons follow whether a rewarded advertisement is ready.
void ResetGamesForAds() {
  GameSessionCounter::SetGamesForAdsCount(0);
}

}  // namespace

void UISuccess::Initialize(UIScreen& context) {
  UILevelSettings::Initialize(context);
  Handle<UIScreen> screen(&context);
  if (ui::Button* allStars = allStarsButton.Get()) {
    allStars->ObserveClick()
        .Subscribe([this, screen] {
          AdsManager::Get().ShowRewardedAdMediation([this, screen] {
            if (!screen) return;  // the reward came after the screen was unloaded
            Level& level = ServiceLocator::Locate<Level>();
            ServiceLocator::Locate<Player>().CompleteChallenge(level.lastLoadedChallenge, 3);
            SetShown(allStarsButton.Get(), false);
            SetShown(spinWheelButton.Get(), true);
            ResetGamesForAds();
            if (UIStars* stars = UIStars::TryGet()) stars->PlayInsta3Star();
          });
        })
        .AddTo(context);
  }
  if (ui::Button* install = installButton.Get()) {
    // Only lightweight instant builds have a full application to install.
    install->ObserveClick()
        .Subscribe([] { HF_LOG_MESSAGE("This build has no full application to install"); })
        .AddTo(context);
  }
  if (ui::Button* wheel = spinWheelButton.Get()) {
    wheel->ObserveClick()
        .Subscribe([] {
          // Captures nothing, unlike the all-stars reward above, so it needs no check that this
          // screen is still loaded.
          AdsManager::Get().ShowRewardedAdMediation([] {
            ServiceLocator::Locate<UIManager>().Open(kWheelScreen, true);
            ResetGamesForAds();
          });
        })
        .AddTo(context);
  }
  if (ui::Button* next = nextButton.Get()) {
    next->ObserveClick().Subscribe([this] { NextLevel(); }).AddTo(context);
  }
  // The reward pop-up's own button puts it away and starts the tally it held back.
  GameObject* popup = popupWindow.empty() ? nullptr : popupWindow[0].Get();
  if (ui::Button* dismiss = popup ? popup->GetComponentInChildren<ui::Button>(true) : nullptr) {
    dismiss->ObserveClick()
        .Subscribe([this] {
          for (auto& p : popupWindow) SetShown(p.Get(), false);
          if (UIStars* stars = UIStars::TryGet()) stars->PlayStars();
        })
        .AddTo(context);
  }
}

void UISuccess::OnPush() {
  MessageBroker::Default().Publish(Event::OpenSuccess{});
  Level& level = ServiceLocator::Locate<Level>();
  const int32_t c = level.lastLoadedChallenge;
  // `c` counts from 0: 19 is challenge 20 and passes, 20 is challenge 21 and does not.
  // CheckHasReward also establishes that the entry exists, which GiveReward relies on when it
  // dereferences it.
  if ((c + 1) % kRewardEvery == 0 && CheckHasReward(c) &&
      SettingsStore::Get().GetInt(RewardKey(c), 0) == 0) {
    GiveReward(c);
  }
  SetShown(installButton.Get(), false);

  const bool allStars = ServiceLocator::Locate<Player>().IsStarAcquired(c, 2);
  SetShown(spinWheelButton.Get(), allStars);
  SetShown(allStarsButton.Get(), !allStars);
  if (ui::Button* wheel = spinWheelButton.Get(); wheel && *BackendChecker::hasInternet) {
    const bool ready = AdsMediation::IsRewardedAdsReady->Value();
    wheel->interactable = ready;
    if (ui::Button* all = allStarsButton.Get()) all->interactable = ready;
  }

  GameObject* popup = popupWindow.empty() ? nullptr : popupWindow[0].Get();
  // A pop-up raised by GiveReward is active by now, and its button starts the tally instead;
  // starting it here as well would run two tallies.
  if (!popup || !popup->activeSelf()) {
    if (UIStars* stars = UIStars::TryGet()) stars->PlayStars();
  }
  // GoOnFrom compares this total with what the next challenge needs, so it has to be current
  // before the player goes on.
  level.UpdateStarCount();
}

// Challenge `c` must exist and its reward must not have been given yet, as OnPush checks. The
// method shows the pop-ups, gives each kind of reward to the player in turn, and collects the
// names for a single SetPopup call.
void UISuccess::GiveReward(int32_t c) {
  const ChallengeConfig::Challenge& challenge = *ChallengeConfig::Find(c);
  for (auto& p : popupWindow) {
    if (SoundEffects* sounds = SoundEffects::TryGet()) sounds->PlayPopup();
    SetShown(p.Get(), true);
  }
  Player& player = ServiceLocator::Locate<Player>();
  // The pop-up names everything received, and shows the last one's icon.
  std::string received, icon;
  // An item without an icon leaves the earlier one in place: a powerup with an icon followed by a
  // skin without one shows the powerup's.
  auto add = [&](const std::string& name, const std::string& itemIcon) {
    received += (received.empty() ? "" : ", ") + name;
    if (!itemIcon.empty()) icon = itemIcon;
  };
  if (challenge.hasPowerup) {
    const Powerup* powerup = PowerupSearch(challenge.powerupReward);
    std::string type =
        powerup ? powerup->Name() : std::string(PowerupTypeName(challenge.powerupReward));
    add(Localization::Get().Plural(kPowerupRewardTerm, challenge.count, {type}),
        powerup ? powerup->Icon() : std::string());
    for (int32_t i = 0; i < challenge.count; ++i) player.Give(challenge.powerupReward);
  }
  if (challenge.hasSkin) {
    // The skin is given before the catalogue lookup, so a missing entry costs only its name and
    // icon in the pop-up. The event then carries a null skin, which receivers must expect; trails
    // below work the same way.
    player.GiveSkin(challenge.skinID);
    const Skin* skin = SkinSearch(challenge.skinID);
    if (skin) {
      add(skin->Name(), skin->Icon());
    } else {
      HF_LOG_WARNING("Challenge {} rewards skin {}, which the catalogue lacks", c + 1,
                     challenge.skinID);
    }
    MessageBroker::Default().Publish(Event::SkinRewarded{skin});
  }
  if (challenge.hasTrail) {
    player.GiveTrail(challenge.trailID);
    const Trail* trail = TrailSearch(challenge.trailID);
    if (trail) {
      add(trail->Name(), trail->Icon());
    } else {
      HF_LOG_WARNING("Challenge {} rewards trail {}, which the catalogue lacks", c + 1,
                     challenge.trailID);
    }
    MessageBroker::Default().Publish(Event::TrailRewarded{trail});
  }
  // When the only rewards are items the catalogue lacks, there is nothing to name and the pop-up
  // keeps its earlier content.
  if (!received.empty()) SetPopup(received, icon);
  SettingsStore::Get().SetInt(RewardKey(c), 1);
}

// Relies on the child order of the first pop-up: child 0 holds the image, child 1 the text. A
// missing child or component is passed over. With the format "Got {0}" and the name "Astronaut"
// the line reads "Got Astronaut".
void UISuccess::SetPopup(const std::string& name, const std::string& icon) {
  GameObject* popup = popupWindow.empty() ? nullptr : popupWindow[0].Get();
  if (!popup) return;
  Transform& t = popup->transform();
  if (t.childCount() > 0) {
    if (auto* image = t.GetChild(0)->gameObject().GetComponent<ui::Image>()) image->sprite = icon;
  }
  if (t.childCount() > 1) {
    if (auto* text = t.GetChild(1)->gameObject().GetComponent<ui::Text>()) {
      Localization& locale = Localization::Get();
      std::string format = locale.HasTerm(popupText) ? locale.Translate(popupText) : popupText;
      text->SetText(Localization::FormatText(format, {name}));
    }
  }
}

bool UISuccess::CheckHasReward(int32_t challengeIndex) {
  const ChallengeConfig::Challenge* c = ChallengeConfig::Find(challengeIndex);
  return c && (c->hasPowerup || c->hasSkin || c->hasTrail);
}

// Like the two searches below, yields null when the config cannot be located, so callers must test
// the result.
const Powerup* UISuccess::PowerupSearch(PowerupType type) {
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  return config ? config->Get(type) : nullptr;
}

const Skin* UISuccess::SkinSearch(int32_t id) {
  const SkinConfig* config = ResourceLocator::Locate<SkinConfig>();
  return config ? config->GetItem(id) : nullptr;
}

const Trail* UISuccess::TrailSearch(int32_t id) {
  const TrailConfig* config = ResourceLocator::Locate<TrailConfig>();
  return config ? config->GetItem(id) : nullptr;
}

// Uses the index, not the challenge number: challenge 20 is stored as "RewardGot19". Changing the
// format would make rewards already given available again.
std::string UISuccess::RewardKey(int32_t challengeIndex) {
  return Localization::FormatText(kRewardKeyFormat, {std::to_string(challengeIndex)});
}

// The event goes out first so that UIStars stops its sequences before the scene change is
// requested; the advertisement is asked for only after that request.
void UISuccess::NextLevel() {
  Level& level = ServiceLocator::Locate<Level>();
  const int32_t c = level.lastLoadedChallenge;
  MessageBroker::Default().Publish(Event::NextLevel{});
  GoOnFrom(c);
  AdsManager::Get().ShowAd();
}

void UISuccess::GoOnFrom(int32_t challengeIndex) {
  Level& level = ServiceLocator::Locate<Level>();
  const ChallengeConfig::Challenge* next = ChallengeConfig::Find(challengeIndex + 1);
  // Reaching the requirement exactly is enough: with 40 stars needed, 40 goes on and 39 falls
  // through to the menu. So does the last challenge, where `next` is null.
  if (next && level.starCount >= next->starsRequired) {
    level.lastLoadedChallenge = challengeIndex + 1;
    SceneLoader::Run(next->scene, Engine::Get().scenes().ActiveSceneName(), true);
    return;
  }
  // The first list is empty because nothing is loaded; the second holds the scenes to unload. The
  // start screen opens from the callback, which captures nothing and so does not depend on this
  // screen.
  SceneLoader::RunAsObservable(
      SceneLoader::Paths{},
      SceneLoader::Paths{Engine::Get().scenes().ActiveSceneName(), LoaderConfig().EnvironmentSceneName()}, std::nullopt)
      .Subscribe([](const Unit&) {
        ServiceLocator::Locate<UIManager>().Open(LoaderConfig().StartScreenName(), true);
        UIMainMenu::ShowFreeCoinsParticle();
      })
      // The loading sequence closes the success screen; the host keeps the wait.
      .AddTo(SequenceHost::Get());
}

}  // namespace hf
