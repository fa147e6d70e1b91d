#include "game/player/PlayerPresenter.h"

#include <string>

#include "engine/rx/ReactiveProperty.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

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
          if (ui::Text* t = text.Get()) t->SetText(std::to_string(v));
        })
        .AddTo(*this);
  };
  follow(player.Coins(), coinsText);
  follow(player.EndlessScore(), endlessScoreText);
}

}  // namespace hf
