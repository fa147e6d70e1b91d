/*
 * Wires two buttons and a per-frame check to the free-spin screen. One button opens the screen;
 * the other counts the press, logs it and asks for a rewarded advertisement, whose callback swaps
 * this screen for the wheel. The subscriptions are tied to the screen given to Initialize and use
 * static state or handles.
 */
#include "game/ui/UIFreeSpin.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/Observable.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UIFreeSpin, IScreen);

void UIFreeSpin::Describe(TypeBuilder<UIFreeSpin>& t) {
  t.Field("freeSpinConfirmationButton", &UIFreeSpin::freeSpinConfirmationButton)
      .Field("confirmWheelButton", &UIFreeSpin::confirmWheelButton)
      .Field("freeSpinPopup", &UIFreeSpin::freeSpinPopup);
}

void UIFreeSpin::Initialize(UIScreen& context) {
  if (ui::Button* open = freeSpinConfirmationButton.Get()) {
    open->ObserveClick()
        .Subscribe([] {
          if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playButtonSFX();
          ServiceLocator::Locate<UIManager>().Open(kScreen, true);
        })
        .AddTo(context);
  }
  if (ui::Button* confirm = confirmWheelButton.Get()) {
    confirm->ObserveClick()
        .Subscribe([] {
          ++*freeSpinClickCount;
          if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogEventWithInt("Main Screen Free Spin", "Click Count", *freeSpinClickCount);
          // The swap sits in the callback, so this screen stays open until the advertisement
          // reports back, while the count and the log above happen on every press.
          AdsManager::Get().ShowRewardedAdMediation([] {
            UIManager& manager = ServiceLocator::Locate<UIManager>();
            manager.Close(kScreen);
            manager.Open(kWheelScreen, true);
          });
        })
        .AddTo(context);
  }
  // A screen that no longer resolves counts as a disabled canvas, so the pop-up is switched off.
  Handle<UIScreen> screen(&context);
  Observable<int64_t>::EveryUpdate()
      .Subscribe([this, screen](const int64_t&) {
        UIScreen* s = screen.Get();
        ui::Canvas* canvas = s ? s->Canvas() : nullptr;
        if (GameObject* popup = freeSpinPopup.Get()) popup->SetActive(canvas && canvas->enabled());
      })
      .AddTo(context);
}

}  // namespace hf
