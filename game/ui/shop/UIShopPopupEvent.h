// UIShopPopup's answer, apart from the pop-up itself so that listeners (shop
// entries, tutorial tasks) need not include the component.
#pragma once

namespace hf {

struct UIShopPopupEvent {
  /// The yes/no confirmation was answered.
  struct Done {
    bool isConfirmed = false;
  };
};

}  // namespace hf
