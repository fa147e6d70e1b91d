// UIShopBundlePopupEvent: the pack confirmation's answer, apart from UIShopBundlePopup so that
// receivers need not include the owner's header. UIShopBundlePopup::Event names the same types.
#pragma once

namespace hf {

struct UIShopBundlePopupEvent {
  /// The pack confirmation was answered.
  struct Done {
    bool isConfirmed = false;
  };
};

}  // namespace hf
