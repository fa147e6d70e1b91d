// UIShopPopup: the shop's yes/no confirmation pop-up. Its confirm button
// publishes Event::Done with isConfirmed true, its cancel button with false;
// both put the pop-up away. The entry that opened it waits for the next Done
// and acts only on a yes: a cancel, or an answer it did not ask for after a
// cancel, buys nothing for it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/shop/UIShopPopupEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIShopPopup : public Component {
 public:
  using Event = UIShopPopupEvent;

  Handle<ui::Button> confirmButton;
  Handle<ui::Button> cancelButton;

  void Awake() override;
  static void Describe(TypeBuilder<UIShopPopup>& t);
};

}  // namespace hf
