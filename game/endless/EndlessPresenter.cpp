/*
 * Subscribes once to the run's points and rewrites the text from the handler, with no polling per
 * frame.
 */
#include "game/endless/EndlessPresenter.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/endless/Endless.h"

namespace hf {

HF_COMPONENT(EndlessPresenter);

void EndlessPresenter::Describe(TypeBuilder<EndlessPresenter>& t) {
  t.Field("pointsText", &EndlessPresenter::pointsText);
}

void EndlessPresenter::Awake() {
  // Without a text nothing is subscribed, so assigning one later has no effect.
  if (!pointsText) return;
  ServiceLocator::Locate<Endless>()
      .Points.AsObservable()
      .Subscribe([this](const int32_t& points) {
        // Checked again because the text can vanish before the presenter does.
        if (pointsText) pointsText->SetText(std::to_string(points));
      })
      .AddTo(*this);
}

}  // namespace hf
