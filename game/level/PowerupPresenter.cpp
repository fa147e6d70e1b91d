/*
 * Writes a catalogue entry into whichever widgets are set and keeps the owned count current.
 * Initialize fills the widgets once, while the subscription made in Awake rewrites the count
 * afterwards; both meet in `powerupType`, which Initialize sets and the message handler compares.
 */
#include "game/level/PowerupPresenter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/level/Powerup.h"
#include "game/level/PowerupConfig.h"
#include "game/player/Player.h"

namespace hf {

HF_COMPONENT(PowerupPresenter);

void PowerupPresenter::Describe(TypeBuilder<PowerupPresenter>& t) {
  t.Field("nameText", &PowerupPresenter::nameText)
      .Field("priceText", &PowerupPresenter::priceText)
      .Field("countText", &PowerupPresenter::countText)
      .Field("iconImage", &PowerupPresenter::iconImage);
}

void PowerupPresenter::Awake() {
  // With no count widget at creation there is nothing to update, so a `countText` set later does
  // not follow the stock.
  if (!countText) return;
  MessageBroker::Default()
      .Receive<Player::Event::PowerupCountChanged>()
      .Subscribe([this](const Player::Event::PowerupCountChanged& e) {
        // The type is read at each message, so one subscription keeps working after Initialize
        // switches to another powerup.
        if (e.powerupType != powerupType) return;
        if (ui::Text* count = countText.Get()) count->SetText(std::to_string(e.count));
      })
      .AddTo(*this);
}

void PowerupPresenter::Initialize(PowerupType type) {
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  if (!config) return;
  if (const Powerup* entry = config->Get(type)) Initialize(*entry);
}

void PowerupPresenter::Initialize(const Powerup& powerup) {
  powerupType = powerup.Type();
  if (ui::Text* name = nameText.Get()) name->SetText(powerup.Name());
  if (ui::Text* price = priceText.Get()) price->SetText(std::to_string(powerup.Price()));
  // Messages report only changes, so the starting count is asked of the player.
  if (ui::Text* count = countText.Get()) {
    count->SetText(std::to_string(ServiceLocator::Locate<Player>().GetOwnedCount(powerupType)));
  }
  if (ui::Image* icon = iconImage.Get()) icon->sprite = powerup.Icon();
}

void PowerupPresenter::SetPriceDisplay(std::string text) {
  if (ui::Text* price = priceText.Get()) price->SetText(std::move(text));
}

}  // namespace hf
