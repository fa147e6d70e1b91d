// UIShopBundlePopup: the pop-ups of store purchases: the pack confirmation
// (what an item pack holds, before it is bought), the coins received (shown
// at once after a coin pack) and the items received (the pack's icons, or
// the removal of advertisements). The last one created is the shared
// instance.
//
// Item pop-ups wait in a first-in first-out queue: ShowItemsReceived queues
// the pack's display and ShowPopup (called after every processed purchase and
// when the item pop-up is put away) shows the oldest one while no item pop-up
// is up, or hides the item pop-up when nothing waits. After an item pack the
// equipped skin (trail) is set to the pack's first item and straight back,
// so every shop entry recomputes its state.
//
// The pack confirmation answers with Event::Done: yes from its confirm
// button, no from its cancel button, so an entry never waits on a closed
// pop-up.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/shop/UIShopBundlePopupEvent.h"

namespace hf {

template <class T>
class TypeBuilder;
class Bundle;

class UIShopBundlePopup : public Component {
 public:
  using Event = UIShopBundlePopupEvent;

  /// The details text that marks the removal of advertisements.
  static constexpr const char* kAdsRemoved = "Ads Removed!";

  struct Popup {
    Handle<GameObject> popup;
    /// Its parent carries the background image and, as child 1, a coin icon.
    Handle<ui::Text> detailsText;
    Handle<ui::Button> confirmButton;
    Handle<ui::Button> cancelButton;
    std::vector<Handle<ui::Image>> images;

    void HideImages() const;
    void SetImages(const std::string& details, const std::vector<std::string>& sprites) const;
    static void Describe(TypeBuilder<Popup>& t);
  };

  Popup CoinsReceivedPopup;
  Popup ItemReceivedPopup;
  Popup ConfirmPopup;

  /// The registered instance, or null when there is none.

  static UIShopBundlePopup* TryGet() { return instance_.Get(); }

  static UIShopBundlePopup* Instance() { return TryGet(); }
  /// Displays waiting, oldest first (shared by every instance).
  static std::deque<std::function<void()>>& Queue();

  void ShowConfirmPopup(const Bundle& bundle);
  void ShowItemsReceived(const Bundle& bundle);
  void ShowPopup();

  // What the purchase handling calls: the shared instance's, when there is one.
  static void ShowItemsReceivedFor(int32_t bundleID);
  static void ShowNextPopup();

  void Awake() override;
  void Update() override;
  static void Describe(TypeBuilder<UIShopBundlePopup>& t);

 private:
  void Wire(Popup& popup, std::function<void()> confirm);

  static inline Handle<UIShopBundlePopup> instance_;
  std::vector<bool> wasActive_;  // per pop-up: active in the last frame
};

}  // namespace hf
