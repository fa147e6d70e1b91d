/*
 * Keeps its own running angle and sets the body's orientation from it each step, instead of adding
 * a turn to the orientation the body has. Start must seed that angle before FixedUpdate advances
 * it.
 */
#include "game/gameplay/Rotator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "game/level/PowerupEvent.h"

namespace hf {

HF_COMPONENT(Rotator);

void Rotator::Describe(TypeBuilder<Rotator>& t) {
  t.Field("axis", &Rotator::axis)
      .Field("rotationSpeed", &Rotator::rotationSpeed)
      .Field("body", &Rotator::body)
      .Field("rotation", &Rotator::rotation);
}

float Rotator::AngleOf(Quat q) {
  q = q.Normalized();
  // Rounding can leave w just past 1, where acos gives NaN, hence the clamp. A w of 0.7071 gives
  // about 90 degrees.
  return 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * kRad2Deg;
}

void Rotator::Awake() {
  // Made at creation, whether the rotator starts switched on or not.
  MessageBroker::Default()
      .Receive<PowerupEvent::Activate>()
      .Subscribe([this](const PowerupEvent::Activate& e) {
        if (e.Type == PowerupType::FreezeTime) isTimeFrozen = true;
      })
      .AddTo(*this);
}

void Rotator::Start() {
  if (Rigidbody* b = body.Get()) rotation = AngleOf(b->rotation());
}

void Rotator::FixedUpdate() {
  Rigidbody* b = body.Get();
  if (!b || isTimeFrozen) return;
  // At a step of 0.02 s, a speed of 180 adds 3.6 degrees.
  rotation += Time::FixedDeltaTime() * rotationSpeed;
  b->MoveRotation(Quat::AngleAxis(rotation, axis));
}

}  // namespace hf
