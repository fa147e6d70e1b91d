/*
 * Runs the main menu: starts endless runs, starts the purchase that removes advertisements, keeps
 * the rewarded-advertisement buttons in step with readiness, and times the offers. Initialize
 * makes the subscriptions, and Greet follows when the transition flag turns true. A per-frame
 * follower watches the canvas but acts only when it changes, which is how each return to the menu
 * is noticed. The shop notice is worked out again from the coin balance and the two item configs.
 */
#include "game/ui/UIMainMenu.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameSessionCounter.h"
#include "game/core/ServiceLocator.h"
#include "game/endless/Endless.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "game/player/SkinConfig.h"
#include "game/player/TrailConfig.h"
#include "game/services/AdsMediation.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/Purchaser.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/UIChallenge.h"
#include "game/ui/UIEventMessageEvent.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/ui/shop/UIBundleOfferEvent.h"

namespace hf {

HF_TYPE_OF(UIMainMenu, IScreen);

void UIMainMenu::Describe(TypeBuilder<UIMainMenu>& t) {
  t.Field("endlessButton", &UIMainMenu::endlessButton)
      .Field("endlessSceneName", &UIMainMenu::endlessSceneName)
      .Field("previewGroup", &UIMainMenu::previewGroup)
      .Field("freeCoinsButton", &UIMainMenu::freeCoinsButton)
      .Field("spinWheelButton", &UIMainMenu::spinWheelButton)
      .Field("removeAdsButton", &UIMainMenu::removeAdsButton)
      .Field("freeCoinsParticle", &UIMainMenu::freeCoinsParticle)
      .Field("shopNotif", &UIMainMenu::shopNotif)
      .Field("tutorialObjects", &UIMainMenu::tutorialObjects);
}

namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

// A reward-exclusive item is won, never bought, so it does not count however
// few coins it lists (price 0).
bool Buyable(const Player& player, const IItem& item, int32_t coins) {
  return !item.IsRewardExclusive() && !player.IsOwned(&item) && item.Price() <= coins;
}

// The caller owns the flag, so each event name needs one of its own. It is set before logging, and
// later calls return at once.
void LogOnce(bool& logged, const char* name) {
  if (logged) return;
  logged = true;
  AnalyticsManager::Get().LogEventNoParam(name);
}

}  // namespace

void UIMainMenu::ShowFreeCoinsParticle() {
  SetShown(FreeCoinsParticle, true);
}
void UIMainMenu::HideFreeCoinsParticle() {
  SetShown(FreeCoinsParticle, false);
}

// Tests star 0 of each challenge and stops at the first one missing. No config gives false, while
// a config with an empty list gives true, since nothing is missing.
bool UIMainMenu::AllChallengesHaveAStar() {
  auto config = UIChallenge::Challenges();
  if (!config) return false;
  Player& player = ServiceLocator::Locate<Player>();
  for (size_t i = 0; i < config->challenges.size(); ++i) {
    if (!player.IsStarAcquired(static_cast<int32_t>(i), 0)) return false;
  }
  return true;
}

void UIMainMenu::Initialize(UIScreen& context) {
  // Kept in a static as well, so UILevelSettings::BackToMenus can show the particles without
  // having the menu object.
  FreeCoinsParticle = freeCoinsParticle;

  if (ui::Button* endless = endlessButton.Get()) {
    endless->ObserveClick()
        .Subscribe([this] {
          // Mode and run are set before the scenes are asked for, because level code such as the
          // HUD's ApplyMode reads Level::mode during its own set-up.
          ServiceLocator::Locate<Level>().mode = Level::Mode::Endless;
          ServiceLocator::Locate<Endless>().StartRun();
          auto loader = Resources::LoadConfig<SceneLoaderConfig>();
          std::string environment =
              loader ? loader->EnvironmentSceneName() : SceneLoaderConfig{}.EnvironmentSceneName();
          SceneLoader::Run({endlessSceneName, environment}, {}, 0);
          MessageBroker::Default().Publish(Event::RequestHidePreview{});
          SetShown(freeCoinsParticle, false);
        })
        .AddTo(context);
  }

  // The lambda captures a copy of the handle, because it outlives the loop variable; a button
  // destroyed later resolves to null and is skipped.
  for (Handle<ui::Button> button : {freeCoinsButton, spinWheelButton}) {
    if (!button) continue;
    AdsMediation::IsRewardedAdsReady->AsObservable()
        .Subscribe([button](const bool& ready) {
          if (ui::Button* b = button.Get()) b->interactable = ready;
        })
        .AddTo(context);
  }

  if (ui::Button* removeAds = removeAdsButton.Get()) {
    removeAds->ObserveClick()
        .Subscribe([] {
          if (Purchaser* purchaser = Purchaser::Instance()) {
            purchaser->BuyNonConsumable(Purchaser::removeAds);
          }
        })
        .AddTo(context);
  }

  Handle<UIScreen> screen(&context);
  isMenuDoneTransition->AsObservable()
      .Subscribe([this, screen](const bool& done) {
        if (done && screen) Greet(*screen.Get());
      })
      .AddTo(context);

  // Every time the menu is shown again: the bundle offer half a second later
  // after every second level of the run, and the congratulation screen a
  // second later once every level has a star.
  auto shown = std::make_shared<int>(-1);
  // The last state is held by shared pointer, so the direct call and the copy kept by the update
  // subscription see the same value. It starts at -1, which matches neither 0 nor 1, so the first
  // call always gets past the comparison. For canvas states 1, 1, 0, 1 the timers start at the
  // first and the last.
  auto follow = [screen, shown, &context] {
    UIScreen* s = screen.Get();
    ui::Canvas* canvas = s ? s->Canvas() : nullptr;
    int now = canvas && canvas->enabled() ? 1 : 0;
    if (now == *shown) return;
    *shown = now;
    if (now == 0) return;
    int played = *GameSessionCounter::GameSessionCount;
    // Zero is excluded because 0 % 2 is also 0. Counts 2 and 4 bring the offer, 1 and 3 do not.
    if (played > 0 && played % 2 == 0) {
      Observable<int64_t>::Timer(kBundleOfferDelay)
          .Subscribe([](const int64_t&) { AskForBundleOffer(); })
          .AddTo(context);
    }
    Observable<int64_t>::Timer(1.0)
        .Subscribe([](const int64_t&) {
          // Asked when the timer fires and not when it starts, so a star recorded within that
          // second still counts.
          if (AllChallengesHaveAStar()) {
            HF_LOG_MESSAGE("Finish All Challenges!");
            ServiceLocator::Locate<UIManager>().Open(kFinishAllScreen, true);
          } else {
            HF_LOG_MESSAGE("Not Finished All Challenges!");
          }
        })
        .AddTo(context);
  };
  // Called once directly, so a menu whose canvas is already enabled need not wait for the first
  // update.
  follow();
  Observable<int64_t>::EveryUpdate()
      .Subscribe([follow](const int64_t&) { follow(); })
      .AddTo(context);

  // The endless button above publishes this event; OnPush is what shows the preview group again.
  MessageBroker::Default()
      .Receive<Event::RequestHidePreview>()
      .Subscribe([this](const Event::RequestHidePreview&) { SetShown(previewGroup, false); })
      .AddTo(context);

  LogOnce(*isTitleAnalyticsLogged, "Title Screen");
}

void UIMainMenu::Greet(UIScreen& context) {
  LogOnce(*isMenuAnalyticsLogged, "Main Screen");
  SetShown(tutorialObjects, true);
  // Without a notice object the balance is not followed at all.
  if (shopNotif) {
    ServiceLocator::Locate<Player>()
        .Coins()
        .AsObservable()
        .Subscribe([this](const int32_t& coins) { CheckCoinsForShop(coins); })
        .AddTo(context);
  }
  // A missing key reads as 0, so the event message is asked for until something is stored under
  // the key; any other value leads to the bundle offer instead.
  int shown = SettingsStore::Get().GetInt(kEventShownKey, 0);
  HF_LOG_MESSAGE("{}: {}", kEventShownKey, shown);
  if (shown == 0) {
    MessageBroker::Default().Publish(UIEventMessageEvent::EventMessage{true});
  } else {
    AskForBundleOffer();
  }
}

void UIMainMenu::AskForBundleOffer() {
  MessageBroker::Default().Publish(UIBundleOfferEvent::BundleOffer{true});
}

void UIMainMenu::OnPush() {
  SetShown(previewGroup, true);
}

// One buyable item among trails and skins is enough, and a price equal to the balance counts. With
// 50 coins, an unowned trail at 60 and an unowned skin at 50, the skin turns the notice on. A
// config that cannot be loaded adds nothing, so with neither the notice is hidden.
void UIMainMenu::CheckCoinsForShop(int32_t coins) {
  Player& player = ServiceLocator::Locate<Player>();
  bool affordable = false;
  if (auto trails = Resources::LoadConfig<TrailConfig>()) {
    for (const Trail& trail : trails->Items()) {
      if (Buyable(player, trail, coins)) affordable = true;
    }
  }
  if (auto skins = Resources::LoadConfig<SkinConfig>()) {
    for (const Skin& skin : skins->Items()) {
      if (Buyable(player, skin, coins)) affordable = true;
    }
  }
  SetShown(shopNotif, affordable);
}

}  // namespace hf
