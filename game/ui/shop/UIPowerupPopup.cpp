/*
 * Lets the player pick how many units to buy and keeps the number in powerupToBuyCount. Nothing is
 * spent here: Open takes the unit price, the buttons change the count, and the entry that opened
 * the pop-up reads the count once a yes arrives.
 */
#include "game/ui/shop/UIPowerupPopup.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/ui/shop/UIShop.h"
#include "game/ui/shop/UIShopPopupEvent.h"

namespace hf {

HF_COMPONENT(UIPowerupPopup);

void UIPowerupPopup::Describe(TypeBuilder<UIPowerupPopup>& t) {
  t.Field("addButton", &UIPowerupPopup::addButton)
      .Field("removeButton", &UIPowerupPopup::removeButton)
      .Field("confirmButton", &UIPowerupPopup::confirmButton)
      .Field("cancelButton", &UIPowerupPopup::cancelButton)
      .Field("powerupToBuyText", &UIPowerupPopup::powerupToBuyText);
}

void UIPowerupPopup::Awake() {
  // Open calls Awake too, so the flag keeps a second run from subscribing each button twice, when
  // one click on add would raise the count twice.
  if (wired_) return;
  wired_ = true;
  powerupToBuyCount = 1;
  ShowCount();
  if (ui::Button* add = addButton.Get())
    add->ObserveClick().Subscribe([this] { Add(); }).AddTo(*this);
  if (ui::Button* remove = removeButton.Get())
    remove->ObserveClick().Subscribe([this] { Remove(); }).AddTo(*this);
  if (ui::Button* confirm = confirmButton.Get()) {
    confirm->ObserveClick()
        .Subscribe([this] {
          // No answer is published here; the yes/no pop-up gives it, and the count stays in its
          // field for the waiting entry.
          UIShop::HidePopup(&gameObject());
          UIShop::ShowPopup(UIShop::ConfirmPopup.Get());
        })
        .AddTo(*this);
  }
  if (ui::Button* cancel = cancelButton.Get()) {
    cancel->ObserveClick()
        .Subscribe([this] {
          UIShop::HidePopup(&gameObject());
          MessageBroker::Default().Publish(UIShopPopupEvent::Done{false});
        })
        .AddTo(*this);
  }
}

void UIPowerupPopup::Open(int32_t unitPrice) {
  Awake();  // wires the buttons when the pop-up was hidden since the scene loaded
  powerupCost = unitPrice;
  powerupToBuyCount = 1;
  ShowCount();
  UIShop::ShowPopup(&gameObject());
}

void UIPowerupPopup::Add() {
  int32_t coins = ServiceLocator::Locate<Player>().Coins().Value();
  // The multiplication is done in 64 bits so that count times price does not overflow. With 250
  // coins at 100 each, 2 * 100 passes and 3 * 100 does not, so the count stops at 2.
  if (int64_t(powerupToBuyCount + 1) * powerupCost <= coins) ++powerupToBuyCount;
  ShowCount();
}

void UIPowerupPopup::Remove() {
  // The count may reach 0 for a moment; ShowCount lifts it back to 1.
  --powerupToBuyCount;
  ShowCount();
}

void UIPowerupPopup::ShowCount() {
  if (powerupToBuyCount <= 0) powerupToBuyCount = 1;
  if (ui::Text* text = powerupToBuyText.Get()) text->SetText(std::to_string(powerupToBuyCount));
}

}  // namespace hf
