// CloudRotator: slowly turns a decorative cloud every frame, in world axes,
// by (qx, 5 * frame time, qz) degrees, where qx and qz are the x and z parts
// of the object's local orientation as a quaternion and the frame time is
// scaled game time: an untilted cloud turns at 5 degrees per second about the
// world's up axis, and stands still while the game is paused.
#pragma once

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class CloudRotator : public Component {
 public:
  static constexpr float kDegreesPerSecond = 5;

  void Update() override;
  static void Describe(TypeBuilder<CloudRotator>&) {}
};

}  // namespace hf
