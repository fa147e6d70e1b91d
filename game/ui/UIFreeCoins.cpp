/*
 * Pays coins for a watched advertisement, leading the player through two pop-ups. Initialize()
 * wires the path from the opening button to the confirmation, then through the ads manager to
 * OnReward(), where the coins are added. The buttons never hide a pop-up themselves; OnReward()
 * swaps the two, and a per-frame check hides both once the canvas is off.
 */
#include "game/ui/UIFreeCoins.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/locale/Localization.h"
#include "engine/rx/Observable.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UIFreeCoins, IScreen);

void UIFreeCoins::Describe(TypeBuilder<UIFreeCoins>& t) {
  t.Field("freeCoinsConfirmationButton", &UIFreeCoins::freeCoinsConfirmationButton)
      .Field("confirmButton", &UIFreeCoins::confirmButton)
      .Field("receivedButton", &UIFreeCoins::receivedButton)
      .Field("coinsReceived", &UIFreeCoins::coinsReceived)
      .Field("freeCoinsConfirmationPopup", &UIFreeCoins::freeCoinsConfirmationPopup)
      .Field("receivedPopup", &UIFreeCoins::receivedPopup)
      .Field("recievedText", &UIFreeCoins::recievedText)
      .Field("adsAmountTest", &UIFreeCoins::adsAmountTest);
}

namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

// An unset object, or one without an Animator, is skipped quietly, so the rest of the caller's
// steps still run.
void SetTrigger(const Handle<GameObject>& object, const char* trigger) {
  GameObject* o = object.Get();
  if (Animator* animator = o ? o->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

UIAudioManager* Audio() {
  return UIAudioManager::TryGet();
}

}  // namespace

void UIFreeCoins::Initialize(UIScreen& context) {
  if (ui::Button* open = freeCoinsConfirmationButton.Get()) {
    open->ObserveClick()
        .Subscribe([this] {
          if (UIAudioManager* audio = Audio()) audio->playButtonSFX();
          ServiceLocator::Locate<UIManager>().Open(kScreen, true);
          SetShown(freeCoinsConfirmationPopup, true);
        })
        .AddTo(context);
  }
  // Shared by the advertisement callback and the per-frame check, so both can tell whether the
  // screen still exists.
  Handle<UIScreen> screen(&context);
  if (ui::Button* confirm = confirmButton.Get()) {
    confirm->ObserveClick()
        .Subscribe([this, screen] {
          // Counted before the advertisement is requested, so confirmations that end without a
          // reward are included in the reported number.
          ++*freeCoinsClickCount;
          if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogEventWithInt("Main Screen Free Coins", "Click Count",
                                       *freeCoinsClickCount);
          AdsManager::Get().ShowRewardedAdMediation([this, screen] {
            if (screen) OnReward();  // else the screen was unloaded while the advertisement ran
          });
        })
        .AddTo(context);
  }
  if (ui::Button* received = receivedButton.Get()) {
    received->ObserveClick()
        .Subscribe([this] {
          // No coins are added here; OnReward() has already done that by the time this button can
          // be seen.
          if (UIAudioManager* audio = Audio()) audio->playButtonSFX();
          SetTrigger(receivedPopup, "Out");
          if (UIAudioManager* audio = Audio()) audio->playBuySFX();
        })
        .AddTo(context);
  }
  // Checking the canvas each frame catches the screen however it was closed. A screen that is gone
  // or has no canvas counts as disabled, so its pop-ups are hidden too.
  Observable<int64_t>::EveryUpdate()
      .Subscribe([this, screen](const int64_t&) {
        UIScreen* s = screen.Get();
        ui::Canvas* canvas = s ? s->Canvas() : nullptr;
        if (canvas && canvas->enabled()) return;
        SetShown(freeCoinsConfirmationPopup, false);
        SetShown(receivedPopup, false);
      })
      .AddTo(context);
}

// Runs only from the reward callback, once per call: a balance of 35 becomes 45. The text is
// filled in before the pop-up appears, so the player doesn't see an old message.
void UIFreeCoins::OnReward() {
  if (ui::Text* text = recievedText.Get())
    text->SetText(Localization::Get().Format(coinsReceived, {std::to_string(kCoins)}));
  auto& coins = ServiceLocator::Locate<Player>().Coins();
  coins.SetValue(coins.Value() + kCoins);
  SetShown(freeCoinsConfirmationPopup, false);
  SetShown(receivedPopup, true);
  SetTrigger(receivedPopup, "In");
}

}  // namespace hf
