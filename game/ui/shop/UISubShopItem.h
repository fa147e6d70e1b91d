// UISubShopItem<T>: one entry of the skin or the trail shop (T is Skin or
// Trail), on a copy of the sub-shop's template. Initialize(item) shows the
// item through the entry's presenter and keeps currentState in step with
// the player's equipped item:
//   Equipped  the item is worn        Owned    owned, not worn
//   Locked    won, not bought         NotOwned buyable with coins
// and shows the state's objects (stateConfigs). The first reward event of
// the entry's kind after set-up refreshes it (the rewarded item becomes
// Owned), later changes come through the equipped item.
//
// A click writes the item's name into the shop caption, then: an owned item
// is put on; a locked one opens the locked pop-up with how it is won; an
// unowned one asks for confirmation when the coins pay for it, else shows
// the coins missing (needCoinsTerm, {0}). A confirmed purchase checks the
// coins again, spends them, gives the item and puts it on at once; a
// cancelled one ends the wait and buys nothing. Every frame the entry's
// image tints yellow while the caption names its item.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ServiceLocator.h"
#include "game/player/ItemPresenter.h"
#include "game/player/Player.h"
#include "game/ui/shop/UIShop.h"
#include "game/ui/shop/UIShopPopupEvent.h"
#include "game/ui/shop/UISubShopItemState.h"

namespace hf {

template <class T>
class UISubShopItem : public Component {
 public:
  Handle<ui::Button> button;
  std::vector<UISubShopItemStateConfig> stateConfigs;
  std::string needCoinsTerm = "Shop/NeedCoins";
  ReactiveProperty<UISubShopItemState> currentState{UISubShopItemState::NotOwned};
  bool isInitialized = false;
  std::string itemName;

  virtual const ReactiveProperty<const T*>& EquippedItem() const = 0;
  virtual ReactiveProperty<int32_t>& EquippedItemID() const = 0;
  virtual ItemPresenter<T>* GetItemPresenter() const = 0;

  /// The state rule for `item` while `equippedID` is worn.
  static UISubShopItemState StateOf(const T& item, int32_t equippedID) {
    if (item.ID() == equippedID) return UISubShopItemState::Equipped;
    if (ServiceLocator::Locate<Player>().IsOwned(&item)) return UISubShopItemState::Owned;
    if (item.IsRewardExclusive()) return UISubShopItemState::Locked;
    return UISubShopItemState::NotOwned;
  }

  /// The locked pop-up's text for a locked item.
  static std::string UnlockText(const T& item) {
    const char* format = item.IsRewardExclusive() && item.IsOnChallenge()
                             ? "You can unlock the item by finishing Level {0}"
                             : "You can unlock the item by having {0} points on Endless";
    Localization& locale = Localization::Get();
    std::string term = item.IsRewardExclusive() && item.IsOnChallenge() ? "Shop/UnlockLevel"
                                                                        : "Shop/UnlockEndless";
    std::string text = locale.HasTerm(term) ? locale.Translate(term) : format;
    return Localization::FormatText(text, {std::to_string(item.RewardPrerequisite())});
  }

  void Initialize(const T* item) {
    if (isInitialized || !item) return;
    item_ = item;
    if (ItemPresenter<T>* presenter = GetItemPresenter()) presenter->Initialize(item);
    EquippedItem()
        .AsObservable()
        .Subscribe([this](const T* const& equipped) {
          currentState.SetValue(
              StateOf(*item_, equipped ? equipped->ID() : EquippedItemID().Value()));
        })
        .AddTo(*this);
    currentState.AsObservable()
        .Subscribe([this](const UISubShopItemState& state) { ShowState(state); })
        .AddTo(*this);
    FirstReward();
    if (ui::Button* b = button.Get()) {
      b->ObserveClick().Subscribe([this] { OnClick(); }).AddTo(*this);
    }
    isInitialized = true;
    itemName = item->Name();
  }

  const T* Item() const { return item_; }

  void Update() override {
    if (isInitialized)
      UIShop::TintSelection(gameObject().template GetComponent<ui::Image>(), itemName);
  }

  void OnClick() {
    const T* item = item_;
    if (!item) return;
    UIShop::Select(item->Name());
    Player& player = ServiceLocator::Locate<Player>();
    switch (currentState.Value()) {
      case UISubShopItemState::Owned:
        EquippedItemID().SetValue(item->ID());
        break;
      case UISubShopItemState::Equipped:
        break;
      case UISubShopItemState::Locked:
        if (ui::Text* text = UIShop::LockedText.Get()) text->SetText(UnlockText(*item));
        UIShop::ShowPopup(UIShop::LockedPopup.Get());
        break;
      case UISubShopItemState::NotOwned:
        if (player.Coins().Value() >= item->Price()) {
          UIShop::ShowPopup(UIShop::ConfirmPopup.Get());
          MessageBroker::Default()
              .Receive<UIShopPopupEvent::Done>()
              .First()
              .Subscribe([this](const UIShopPopupEvent::Done& done) {
                if (done.isConfirmed) ConfirmBuy();
              })
              .AddTo(*this);
        } else {
          UIShop::ShowMessage(NeedCoinsText(item->Price() - player.Coins().Value()));
        }
        break;
    }
  }

  /// Buys the entry's item: false (nothing changes) when the coins fall
  /// short by now or the item is owned already.
  bool ConfirmBuy() {
    const T* item = item_;
    if (!item) return false;
    Player& player = ServiceLocator::Locate<Player>();
    // Checked and spent in one step: the balance may have changed while the
    // pop-up was open, and it never goes below 0.
    int32_t coins = player.Coins().Value();
    if (player.IsOwned(item) || coins < item->Price()) return false;
    player.Coins().SetValue(coins - item->Price());
    player.Give(item);
    EquippedItemID().SetValue(item->ID());
    UIShop::LogItem(item->Name());
    return true;
  }

 protected:
  /// Waits for the first reward of this entry's kind (skins or trails).
  virtual void FirstReward() = 0;

  /// What the first reward does to this entry; `rewardedID` is the item won.
  void OnReward(int32_t rewardedID) {
    if (!item_) return;
    if (item_->ID() == rewardedID)
      currentState.SetValue(UISubShopItemState::Owned);
    else
      currentState.SetValue(StateOf(*item_, EquippedItemID().Value()));
  }

 private:
  void ShowState(UISubShopItemState state) {
    for (const UISubShopItemStateConfig& config : stateConfigs) {
      for (const Handle<GameObject>& object : config.objects) {
        GameObject* o = object.Get();
        bool shown = config.state == state;
        if (o && o->activeSelf() != shown) o->SetActive(shown);
      }
    }
  }
  std::string NeedCoinsText(int32_t missing) const {
    Localization& locale = Localization::Get();
    std::string format =
        locale.HasTerm(needCoinsTerm) ? locale.Translate(needCoinsTerm) : needCoinsTerm;
    return Localization::FormatText(format, {std::to_string(missing)});
  }

  const T* item_ = nullptr;

 public:
  static void Describe(TypeBuilder<UISubShopItem<T>>& t) {
    t.Field("button", &UISubShopItem<T>::button)
        .Field("stateConfigs", &UISubShopItem<T>::stateConfigs)
        .Field("needCoinsTerm", &UISubShopItem<T>::needCoinsTerm);
  }
};

}  // namespace hf
