/*
 * Offers ways to go on after a failed endless run and may hand out a skin as it opens. Set-up
 * wires the buttons once; each push then works out afresh which offers can be used and what the
 * prompt says. The coin and advertisement paths meet in TryAgain(), which counts the continue,
 * sets the next price, refills the tries and closes the screen. Count and price live in this
 * object between pushes, until a Retry message puts both back.
 */
#include "game/ui/UIFailure.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/GameSessionCounter.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/endless/Endless.h"
#include "game/player/Player.h"
#include "game/player/SkinConfig.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMediation.h"
#include "game/services/BackendChecker.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UISuccessEvent.h"

namespace hf {

HF_TYPE_OF(UIFailure, IScreen);

void UIFailure::Describe(TypeBuilder<UIFailure>& t) {
  t.Base<UILevelSettings>()
      .Field("payCoinsButton", &UIFailure::payCoinsButton)
      .Field("adsButton", &UIFailure::adsButton)
      .Field("buyPopup", &UIFailure::buyPopup)
      .Field("confirmBuy", &UIFailure::confirmBuy)
      .Field("cancelBuy", &UIFailure::cancelBuy)
      .Field("popupText", &UIFailure::popupText)
      .Field("costText", &UIFailure::costText)
      .Field("popupWindow", &UIFailure::popupWindow);
}

namespace {

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlayButtonSound() {
  if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playButtonSFX();
}

}  // namespace

void UIFailure::Initialize(UIScreen& context) {
  UILevelSettings::Initialize(context);
  // Kept because OnPush() overwrites this label with the finished message; each push needs the
  // untouched template to put the current price in.
  if (ui::Text* prompt = popupText.Get()) defaultPopupText = prompt->text;
  retryCost = kFirstCost;

  MessageBroker::Default()
      .Receive<UILevelSettings::Event::Retry>()
      .Subscribe([this](const UILevelSettings::Event::Retry&) {
        retryCount = 0;
        retryCost = kFirstCost;
        ShowCost();
      })
      .AddTo(context);

  // The advertisement's callback can arrive after the screen has gone, which `this` alone couldn't
  // reveal, so a handle travels with it.
  Handle<UIScreen> screen(&context);
  if (ui::Button* ads = adsButton.Get()) {
    ads->ObserveClick()
        .Subscribe([this, screen] {
          PlayButtonSound();
          AdsManager::Get().ShowRewardedAdMediation([this, screen] {
            if (!screen) return;  // the reward came after the screen was unloaded
            TryAgain();
            // Only the advertisement path resets this count; a continue bought with coins leaves
            // it alone.
            GameSessionCounter::SetGamesForAdsCount(0);
          });
        })
        .AddTo(context);
  }
  if (ui::Button* pay = payCoinsButton.Get()) {
    pay->ObserveClick()
        .Subscribe([this] {
          // Opens the confirmation only; no coins move until `confirmBuy` is pressed.
          SetShown(buyPopup.Get(), true);
          PlayButtonSound();
        })
        .AddTo(context);
  }
  if (ui::Button* confirm = confirmBuy.Get()) {
    confirm->ObserveClick()
        .Subscribe([this] {
          PlayButtonSound();
          auto& coins = ServiceLocator::Locate<Player>().Coins();
          // The price is taken before TryAgain() changes it. On the first continue 100 coins
          // become 80, and the 50 set afterwards applies to the next one.
          coins.SetValue(coins.Value() - retryCost);
          SetShown(buyPopup.Get(), false);
          TryAgain();
        })
        .AddTo(context);
  }
  if (ui::Button* cancel = cancelBuy.Get()) {
    cancel->ObserveClick()
        .Subscribe([this] {
          PlayButtonSound();
          SetShown(buyPopup.Get(), false);
        })
        .AddTo(context);
  }
  // A reward pop-up's own button puts the reward pop-ups away.
  for (auto& held : popupWindow) {
    // An entry that is unset or has no button gets no handler here, but another pop-up's button
    // still hides it if it exists.
    GameObject* popup = held.Get();
    ui::Button* dismiss = popup ? popup->GetComponentInChildren<ui::Button>(true) : nullptr;
    if (!dismiss) continue;
    dismiss->ObserveClick()
        .Subscribe([this] {
          for (auto& p : popupWindow) SetShown(p.Get(), false);
        })
        .AddTo(context);
  }
}

void UIFailure::OnPush() {
  UILevelSettings::OnPush();
  Player& player = ServiceLocator::Locate<Player>();
  if (ui::Button* pay = payCoinsButton.Get()) {
    // With 60 coins after one continue, 60 >= 50 and 1 < 3 keep the button on. After a third
    // continue it is off whatever the balance.
    pay->interactable = player.Coins().Value() >= retryCost && retryCount < kMaxPaidContinues;
  }
  // Readiness is read only while online; otherwise the button keeps the state it already had.
  if (ui::Button* ads = adsButton.Get(); ads && *BackendChecker::hasInternet) {
    ads->interactable = AdsMediation::IsRewardedAdsReady->Value();
  }
  // The comparison is strict: a best score of 4 earns nothing, 5 does. The skin is given at the
  // end of the block, so the ownership test sees it as missing until then.
  if (player.EndlessScore().Value() > kRewardScore && !player.IsSkinOwned(kRewardSkin)) {
    for (auto& p : popupWindow) {
      if (SoundEffects* sounds = SoundEffects::TryGet()) sounds->PlayPopup();
      SetShown(p.Get(), true);
    }
    // The reward skin is taken by its position, 11, so the list needs at least 12 items. With a
    // shorter list or no config, `skin` is null: the icon stays as it is and the message carries
    // null, but the skin is still given.
    const SkinConfig* skins = ResourceLocator::Locate<SkinConfig>();
    const Skin* skin = skins && skins->Items().size() > size_t(kRewardSkin)
                           ? &skins->Items()[size_t(kRewardSkin)]
                           : nullptr;
    // The pop-up shows the skin itself, in its "Icon".
    GameObject* box = popupWindow.empty() ? nullptr : popupWindow[0].Get();
    Transform* iconObject = box ? box->transform().Find("Icon") : nullptr;
    if (auto* icon = iconObject ? iconObject->gameObject().GetComponent<ui::Image>() : nullptr;
        icon && skin)
      icon->sprite = skin->Icon();
    MessageBroker::Default().Publish(UISuccessEvent::SkinRewarded{skin});
    player.GiveSkin(kRewardSkin);
  }
  if (ui::Text* prompt = popupText.Get()) {
    // A known term goes through its plural form for the price; other text is used as the template
    // itself, so "{0} coins" at a price of 50 reads "50 coins".
    Localization& locale = Localization::Get();
    prompt->SetText(locale.HasTerm(defaultPopupText)
                        ? locale.Plural(defaultPopupText, retryCost)
                        : Localization::FormatText(defaultPopupText, {std::to_string(retryCost)}));
  }
}

// Both kinds of continue come through here, so an advertisement raises the count and the price
// just as coins do. The count goes up first because the price is worked out from it, and the tries
// are refilled before the message so that its receivers find them full.
void UIFailure::TryAgain() {
  ++retryCount;
  UpdateRetryPrice();
  Endless::Tries->SetValue(Endless::kFullTries);
  MessageBroker::Default().Publish(Endless::Event::TryAgain{});
  ServiceLocator::Locate<UIManager>().Close(kScreenName);
}

// Other counts match neither case and leave the price alone, so it stays at 100 from the second
// continue until a retry.
void UIFailure::UpdateRetryPrice() {
  if (retryCount == 1) retryCost = 50;
  if (retryCount == 2) retryCost = 100;
  ShowCost();
}

// OnPush() doesn't write this label, so the retry handler and UpdateRetryPrice() call this after
// setting the price.
void UIFailure::ShowCost() {
  if (ui::Text* cost = costText.Get()) cost->SetText(std::to_string(retryCost));
}

}  // namespace hf
