/*
 * Each physics step reads the curve at elapsedTime, moves the fist there and only then advances
 * the clock. Awake subscribes to the powerup message that sets the freeze flag, and nothing in
 * this class clears it again.
 */
#include "game/gameplay/Puncher.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "game/level/PowerupEvent.h"

namespace hf {

HF_COMPONENT(Puncher);

void Puncher::Describe(TypeBuilder<Puncher>& t) {
  t.Field("targetPosition", &Puncher::targetPosition)
      .Field("motionCurve", &Puncher::motionCurve)
      .Field("motionDuration", &Puncher::motionDuration)
      .Field("rigidbody", &Puncher::rigidbody)
      .Field("elapsedTime", &Puncher::elapsedTime);
}

AnimationCurve Puncher::DefaultCurve() {
  // A quick punch out over the first fifth of the cycle, a slow pull back.
  return AnimationCurve({{0, 0, 0, 0}, {0.2f, 1, 0, 0}, {1, 0, 0, 0}});
}

void Puncher::Awake() {
  MessageBroker::Default()
      .Receive<PowerupEvent::Activate>()
      .Subscribe([this](const PowerupEvent::Activate& e) {
        if (e.Type == PowerupType::FreezeTime) isTimeFrozen = true;
      })
      .AddTo(*this);
}

void Puncher::FixedUpdate() {
  Rigidbody* fist = rigidbody.Get();
  if (!fist || isTimeFrozen) return;
  // Written as a negation so that a NaN duration is refused too. It also keeps zero out of the
  // division and the fmod below.
  if (!(motionDuration > 0)) {
    if (!reported_)
      HF_LOG_ERROR("Puncher '{}' has motionDuration {} (must be above 0); the fist stays put",
                   gameObject().name(), motionDuration);
    reported_ = true;
    return;
  }
  Vec3 s = transform().position();
  Vec3 e = s + targetPosition;
  float f = std::clamp(motionCurve.Evaluate(elapsedTime / motionDuration), 0.0f, 1.0f);
  fist->MovePosition(s + (e - s) * f);
  // The remainder is carried into the next cycle: with a duration of 1 and steps of 0.02, 0.99
  // becomes 0.01, not 0.
  elapsedTime = std::fmod(elapsedTime + Time::FixedDeltaTime(), motionDuration);
}

}  // namespace hf
