/*
 * Moves a body along waypoints by turning a travelled distance into a position at each physics
 * step. FixedUpdate advances the distance and PlaceAt walks the segments to find the one that
 * holds it. When none does, PlaceAt returns false, and the mode decides whether to wrap, turn
 * round or do nothing.
 */
#include "game/gameplay/MotionRoute.h"

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "game/level/PowerupEvent.h"

namespace hf {

HF_COMPONENT(MotionRoute);

void MotionRoute::Describe(TypeBuilder<MotionRoute>& t) {
  t.Field("rigidbody", &MotionRoute::rigidbody)
      .Field("speed", &MotionRoute::speed)
      .Field("waypoints", &MotionRoute::waypoints)
      .Field("mode", &MotionRoute::mode)
      .Field("distance", &MotionRoute::distance)
      .Field("direction", &MotionRoute::direction);
}

void MotionRoute::Awake() {
  // Made at creation, whether the route starts switched on or not.
  MessageBroker::Default()
      .Receive<PowerupEvent::Activate>()
      .Subscribe([this](const PowerupEvent::Activate& e) {
        if (e.Type == PowerupType::FreezeTime) isTimeFrozen = true;
      })
      .AddTo(*this);
}

void MotionRoute::AlignBodyWithFirstPoint() {
  Rigidbody* body = rigidbody.Get();
  if (!body || waypoints.empty()) return;
  body->SetPosition(transform().TransformPoint(waypoints[0]));
}

// The number of waypoints stays and only their positions change. Four waypoints with radius 2
// become (0,0,2), (0,2,0), (0,0,-2) and (0,-2,0).
void MotionRoute::ArrangeIntoCircle(float radius) {
  const size_t n = waypoints.size();
  for (size_t i = n; i-- > 0;) {
    float theta = float(i) / float(n) * 6.2831855f;
    waypoints[i] = Vec3{0, std::sin(theta), std::cos(theta)} * radius;
  }
}

// Needs at least two waypoints, which FixedUpdate ensures; total is written only when the result
// is false. On segments of length 3 and 4, d = 5 lands 2 units into the second.
bool MotionRoute::PlaceAt(float d, bool closed, float& total) {
  const size_t n = waypoints.size();
  const size_t segments = closed ? n : n - 1;
  float start = 0;
  for (size_t i = 0; i < segments; ++i) {
    Vec3 p = waypoints[i];
    Vec3 q = waypoints[(i + 1) % n];
    float length = (q - p).Length();
    // The range excludes its end, so a distance exactly on a joint belongs to the next segment,
    // and one equal to the whole length is off the path. A zero-length segment can't match, so no
    // zero vector is normalized.
    if (start <= d && d < start + length) {
      Vec3 local = p + (q - p).Normalized() * (d - start);
      rigidbody->MovePosition(transform().TransformPoint(local));
      return true;
    }
    start += length;
  }
  total = start;
  return false;
}

void MotionRoute::FixedUpdate() {
  Rigidbody* body = rigidbody.Get();
  if (waypoints.empty() || !body || isTimeFrozen) return;
  if (waypoints.size() == 1) {
    body->MovePosition(transform().TransformPoint(waypoints[0]));
    return;  // no segment to travel: the distance stays where it is
  }
  const float step = Time::FixedDeltaTime();
  float total = 0;
  switch (mode) {
    case Mode::Loop:
    case Mode::Repeat:
      // The wrapped distance is used from the next step on: on a length of 7, 7.1 becomes 0.1 and
      // the body is placed after one more step is added.
      distance += speed * step;
      // A path of zero length (every waypoint the same) holds no distance.
      if (!PlaceAt(distance, mode == Mode::Loop, total))
        distance = total > 0 ? std::fmod(distance, total) : 0;
      break;
    case Mode::Clamp:
      distance += speed * step;
      PlaceAt(distance, false, total);
      break;
    case Mode::PingPong:
      // The overshoot is kept, and the next step takes it back: with steps of 0.1 on a length of
      // 7, the distance goes 6.95, 7.05, 6.95. A negative distance at the near end turns round the
      // same way.
      distance += speed * step * direction;
      if (!PlaceAt(distance, false, total)) direction = -direction;
      break;
  }
}

}  // namespace hf
