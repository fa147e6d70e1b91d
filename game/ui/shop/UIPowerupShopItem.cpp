/*
 * Runs one powerup entry from display to purchase. Initialize binds the powerup and the message
 * subscriptions; without a bound powerup, clicks, purchases and the price display do nothing. A
 * click passes the level and coin checks, opens the quantity pop-up and waits for a Done message,
 * whose yes leads to ConfirmBuy once per unit. Price overrides arrive as messages and take effect
 * through EffectivePrice, which both the coin check and the payment use.
 */
#include "game/ui/shop/UIPowerupShopItem.h"

#include "engine/anim/AnimatorController.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Image.h"
#include "game/core/ServiceLocator.h"
#include "game/level/Powerup.h"
#include "game/player/Player.h"
#include "game/ui/shop/UIPowerupPopup.h"
#include "game/ui/shop/UIShop.h"
#include "game/ui/shop/UIShopPopupEvent.h"

namespace hf {

HF_COMPONENT(UIPowerupShopItem);

void UIPowerupShopItem::Describe(TypeBuilder<UIPowerupShopItem>& t) {
  t.Field("presenter", &UIPowerupShopItem::presenter)
      .Field("button", &UIPowerupShopItem::button)
      .Field("freeTerm", &UIPowerupShopItem::freeTerm)
      .Field("levelRequirementTerm", &UIPowerupShopItem::levelRequirementTerm)
      .Field("cantAffordTerm", &UIPowerupShopItem::cantAffordTerm)
      .Field("highlightAnimation", &UIPowerupShopItem::highlightAnimation);
}

namespace {

std::string Format(const std::string& term, int32_t value) {
  Localization& locale = Localization::Get();
  // A term the locale lacks serves as the format itself, so the player still sees some text.
  std::string format = locale.HasTerm(term) ? locale.Translate(term) : term;
  return Localization::FormatText(format, {std::to_string(value)});
}

}  // namespace

// Call this once per entry, since every call adds another set of subscriptions. Only the powerup's
// address is kept, so the powerup must outlive the entry.
void UIPowerupShopItem::Initialize(const Powerup& powerup) {
  PowerupPresenter* shown = presenter.Get();
  if (!shown) return;
  powerup_ = &powerup;
  powerupName = powerup.Name();
  shown->Initialize(powerup);
  if (ui::Button* b = button.Get()) b->ObserveClick().Subscribe([this] { OnClick(); }).AddTo(*this);

  MessageBroker& broker = MessageBroker::Default();
  const int32_t id = powerup.ID();
  broker.Receive<Event::SetPriceOverride>()
      .Where([id](const Event::SetPriceOverride& e) { return e.powerupID == id; })
      .Subscribe([this](const Event::SetPriceOverride& e) { SetPriceOverride(e.price); })
      .AddTo(*this);
  broker.Receive<Event::UnsetPriceOverride>()
      .Where([id](const Event::UnsetPriceOverride& e) { return e.powerupID == id; })
      .Subscribe([this] { UnsetPriceOverride(); })
      .AddTo(*this);
  // Unlike the price events, this one is not filtered by ID: entries that do not match must hear
  // it too, because they switch their own buttons off.
  broker.Receive<Event::DisableIfNotMatch>()
      .Subscribe([this, id](const Event::DisableIfNotMatch& e) {
        if (ui::Button* b = button.Get()) b->interactable = e.powerupID == id;
      })
      .AddTo(*this);
  broker.Receive<Event::EnableAll>()
      .Subscribe([this] {
        if (ui::Button* b = button.Get()) b->interactable = true;
      })
      .AddTo(*this);
}

// The flag, not the value, marks an override, because 0 is a valid override price.
int32_t UIPowerupShopItem::EffectivePrice() const {
  if (isPriceOverridden) return priceOverride;
  return powerup_ ? powerup_->Price() : 0;
}

void UIPowerupShopItem::Update() {
  if (powerup_) UIShop::TintSelection(gameObject().GetComponent<ui::Image>(), powerupName);
}

void UIPowerupShopItem::OnClick() {
  if (!powerup_) return;
  UIShop::Select(powerupName);
  Player& player = ServiceLocator::Locate<Player>();
  if (!player.CanStartChallenge(powerup_->LevelRequirement())) {
    UIShop::ShowMessage(Format(levelRequirementTerm, powerup_->LevelRequirement()));
    return;
  }
  int32_t price = EffectivePrice();
  if (player.Coins().Value() < price) {
    // With 30 coins and a price of 100, the message is given 70.
    UIShop::ShowMessage(Format(cantAffordTerm, price - player.Coins().Value()));
    return;
  }
  GameObject* popupObject = UIShop::PowerupPopup.Get();
  UIPowerupPopup* popup = popupObject ? popupObject->GetComponent<UIPowerupPopup>() : nullptr;
  if (!popup) return;
  popup->Open(price);
  // A handle is kept because the pop-up may be gone when the answer comes.
  Handle<UIPowerupPopup> asked(popup);
  MessageBroker::Default()
      .Receive<UIShopPopupEvent::Done>()
      .First()
      .Subscribe([this, asked](const UIShopPopupEvent::Done& done) {
        UIPowerupPopup* p = asked.Get();
        if (!done.isConfirmed || !p) return;
        // The count is read after the yes, so it includes the changes made in the pop-up. With 250
        // coins, price 100 and count 2, the coins go from 250 to 150 to 50; a unit that cannot be
        // paid ends the loop.
        for (int32_t i = 0; i < p->powerupToBuyCount; ++i) {
          if (!ConfirmBuy()) break;
          UIShop::LogItem(powerupName);
        }
      })
      .AddTo(*this);
}

bool UIPowerupShopItem::ConfirmBuy() {
  if (!powerup_) return false;
  Player& player = ServiceLocator::Locate<Player>();
  // The price is read anew for each unit, since a listener to Purchased may change the override in
  // between.
  int32_t price = EffectivePrice();
  int32_t coins = player.Coins().Value();
  if (coins < price) return false;
  player.Coins().SetValue(coins - price);
  player.Give(powerup_->Type());
  // Published last, so that listeners find the coins spent and the powerup given. The empty braces
  // initialise the ITutorialEvent base.
  MessageBroker::Default().Publish(Event::Purchased{{}, powerup_->ID()});
  return true;
}

void UIPowerupShopItem::SetPriceOverride(int32_t price) {
  isPriceOverridden = true;
  priceOverride = price;
  ShowPrice();
  // The override already holds at this point; the return skips only the highlight.
  if (ServiceLocator::Locate<Player>().IsTutorialSeen(1) || highlightAnimation.empty()) return;
  Animator* animator = gameObject().GetComponent<Animator>();
  if (!animator) animator = gameObject().AddComponent<Animator>();
  animator->SetEnabled(true);
  highlight_ = Handle<Animator>(animator);
  animator->SetController(AnimatorController::Load(highlightAnimation));
  animator->SetBool("Is Highlighted", true);
}

void UIPowerupShopItem::UnsetPriceOverride() {
  isPriceOverridden = false;
  ShowPrice();
  Animator* animator = highlight_.Get();
  if (!animator) return;
  animator->SetBool("Is Highlighted", false);
  // The animator stays enabled for a while so that the move out of the highlight can play. The
  // handler holds its own copy of the handle and does not need `this`.
  Observable<int64_t>::Timer(kHighlightFadeSeconds)
      .Subscribe([held = highlight_](const int64_t&) {
        if (Animator* a = held.Get()) a->SetEnabled(false);
      })
      .AddTo(*this);
}

void UIPowerupShopItem::ShowPrice() {
  PowerupPresenter* shown = presenter.Get();
  if (!shown || !powerup_) return;
  // Only an override of 0 shows the free text; a catalogue price of 0 appears as the digit.
  if (isPriceOverridden && priceOverride == 0) {
    Localization& locale = Localization::Get();
    shown->SetPriceDisplay(locale.HasTerm(freeTerm) ? locale.Translate(freeTerm) : freeTerm);
  } else {
    shown->SetPriceDisplay(std::to_string(EffectivePrice()));
  }
}

}  // namespace hf
