// MotionRoute: carries a kinematic course body at constant speed along a
// polyline of waypoints (in the route object's own local coordinates, placed
// with the route object's pose of the moment), one physics step at a time,
// with kinematic moves so the carried body pushes what it meets.
// `distance` is the way travelled along the path; each step it grows by
// speed x step (PingPong: times `direction`) and the body is put at that
// distance on the path's segments, walked in order (zero-length segments,
// from repeated waypoints, are passed over). The open path runs waypoint 0
// to n-1; the closed path adds the segment from n-1 back to 0. When the
// distance falls outside the path the body is not moved in that step and:
//   Loop      (closed) distance wraps by the closed length
//   Repeat    (open)   distance wraps by the open length: back near waypoint 0
//   Clamp     (open)   nothing: the body rests just short of the last
//                      waypoint and the distance keeps growing
//   PingPong  (open)   direction turns round (one step of standstill per turn)
// With one waypoint the body is held on it whatever the mode; without
// waypoints or without a body nothing moves. Switching the component off
// holds the pattern where it is (barrels do this); the time-freeze powerup
// stops it for good.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class Rigidbody;

class MotionRoute : public Component {
 public:
  enum class Mode : int32_t { Loop = 0, Repeat = 1, Clamp = 2, PingPong = 3 };

  // --- designer data ---
  Handle<Rigidbody> rigidbody;
  float speed = 1;  ///< distance units per second along the path
  std::vector<Vec3> waypoints;
  Mode mode = Mode::Loop;

  // --- state ---
  float distance = 0;
  float direction = 1;  ///< +1 or -1; PingPong only
  bool isTimeFrozen = false;

  /// Design-time: puts the carried body on the first waypoint.
  void AlignBodyWithFirstPoint();
  /// Design-time: rewrites the waypoints as that many points evenly spaced on
  /// a circle of `radius` in the route's local y-z plane, waypoint 0 on +z.
  void ArrangeIntoCircle(float radius);

  void Awake() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<MotionRoute>& t);

 private:
  /// Moves the body to distance `d` on the open or closed path; false when
  /// no segment holds `d`, with the path's whole length in `total`.
  bool PlaceAt(float d, bool closed, float& total);
};

}  // namespace hf
