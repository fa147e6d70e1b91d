/*
 * Moves the bar towards SceneLoader's progress by a limited step each update and turns the
 * spinner, both on unscaled time; each enabling starts the bar again from empty.
 */
#include "game/ui/LoadingProgress.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/SceneLoader.h"

namespace hf {

HF_COMPONENT(LoadingProgress);

void LoadingProgress::Describe(TypeBuilder<LoadingProgress>& t) {
  t.Field("fill", &LoadingProgress::fill)
      .Field("spinner", &LoadingProgress::spinner)
      .Field("spinSpeed", &LoadingProgress::spinSpeed)
      .Field("fillSpeed", &LoadingProgress::fillSpeed);
}

void LoadingProgress::OnEnable() {
  shown_ = 0;
  if (fill) fill->anchorMax.x = 0;
}

void LoadingProgress::Update() {
  float dt = Time::UnscaledDeltaTime();
  float target = SceneLoader::Progress();
  // A little ahead of nothing, so the bar shows at once when a load starts.
  target = std::max(target, 0.1f);
  // The step cannot overshoot: with fillSpeed 3 and a frame of 0.02 s the fill gains up to 0.06,
  // so 0.5 with a target of 0.52 stops at 0.52.
  shown_ = std::min(target, shown_ + fillSpeed * dt);
  if (fill) fill->anchorMax.x = shown_;
  if (spinner) {
    spinner->transform().Rotate(Vec3(0, 0, -spinSpeed * dt));
  }
}

}  // namespace hf
