/*
 * Awake subscribes the widgets to the player's values and the tries counter, tying each
 * subscription to this component; counter values only ever switch images off, and switching them
 * on is left to two broker messages.
 */
#include "game/player/PlayerPresenter.h"

#include <algorithm>
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Shot.h"
#include "game/endless/EndlessEvent.h"
#include "game/player/Player.h"
#include "game/ui/UILevelSettingsEvent.h"

namespace hf {

HF_COMPONENT(PlayerPresenter);

void PlayerPresenter::Describe(TypeBuilder<PlayerPresenter>& t) {
  t.Field("coinsText", &PlayerPresenter::coinsText)
      .Field("endlessScoreText", &PlayerPresenter::endlessScoreText)
      .Field("endlessTriesImages", &PlayerPresenter::endlessTriesImages);
}

void PlayerPresenter::Awake() {
  Player& player = ServiceLocator::Locate<Player>();
  auto follow = [this](ReactiveProperty<int32_t>& value, Handle<ui::Text> text) {
    if (!text) return;
    value
        .Subscribe([text](int32_t v) {
          // The handle is resolved again at each delivery, so a text that no longer resolves is
          // skipped.
          if (ui::Text* t = text.Get()) t->SetText(std::to_string(v));
        })
        .AddTo(*this);
  };
  follow(player.Coins(), coinsText);
  follow(player.EndlessScore(), endlessScoreText);

  Shot::Lives().Subscribe([this](int32_t tries) { HideTriesAbove(tries); }).AddTo(*this);
  // Captures only `this`, and both subscribers below copy it, since this local ends with Awake.
  // The mode is read when a message arrives.
  auto showAll = [this] {
    if (Shot::Current().mode != LevelMode::Endless) return;
    for (const Handle<ui::Image>& image : endlessTriesImages)
      if (ui::Image* i = image.Get()) i->SetEnabled(true);
  };
  auto& broker = MessageBroker::Default();
  broker.Receive<UILevelSettingsEvent::Retry>()
      .Subscribe([showAll](const UILevelSettingsEvent::Retry&) { showAll(); })
      .AddTo(*this);
  broker.Receive<EndlessEvent::TryAgain>()
      .Subscribe([showAll](const EndlessEvent::TryAgain&) { showAll(); })
      .AddTo(*this);
}

void PlayerPresenter::HideTriesAbove(int32_t tries) {
  const int32_t count = int32_t(endlessTriesImages.size());
  // With three images, tries 1 starts at index 2 and tries -1 at 0; the clamp keeps lower values
  // from giving a negative index.
  for (int32_t i = std::max(tries + 1, 0); i < count; ++i)
    if (ui::Image* image = endlessTriesImages[size_t(i)].Get()) image->SetEnabled(false);
}

}  // namespace hf
