/*
 * Turns a click on either button into one broadcast answer: Awake subscribes both through the same
 * lambda, which differs only in the flag it publishes.
 */
#include "game/ui/shop/UIShopPopup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/ui/shop/UIShop.h"

namespace hf {

HF_COMPONENT(UIShopPopup);

void UIShopPopup::Describe(TypeBuilder<UIShopPopup>& t) {
  t.Field("confirmButton", &UIShopPopup::confirmButton)
      .Field("cancelButton", &UIShopPopup::cancelButton);
}

void UIShopPopup::Awake() {
  auto answer = [this](const Handle<ui::Button>& button, bool confirmed) {
    ui::Button* b = button.Get();
    // A button missing from the layout is skipped, and the other one still works.
    if (!b) return;
    b->ObserveClick()
        .Subscribe([this, confirmed] {
          // Away first: the answer may open another pop-up over this one.
          UIShop::HidePopup(&gameObject());
          MessageBroker::Default().Publish(Event::Done{confirmed});
        })
        .AddTo(*this);
  };
  answer(confirmButton, true);
  answer(cancelButton, false);
}

}  // namespace hf
