// Ball: the ball the ragdoll holds. So far only what level play needs: the
// events the ball publishes about hoops, the current ball and its point flag.
// The ball's flight and hoop detection come with the ball and hoops.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;

class Ball : public Component {
 public:
  struct Event {
    /// The ball passed a hoop's opening (first time, still held); Star 1..3, 0: no hoop.
    struct CheckHoop {
      int32_t Star = 0;
    };
    /// The ball entered a hoop (first hoop only); Star 1..3, 0: no hoop.
    struct EnteredHoop {
      int32_t Star = 0;
    };
  };

  /// This shot has already been scored or charged (endless mode).
  bool pointResolved = false;

  /// The current ball, or null.
  static Ball* Instance() { return instance_.Get(); }

  void Awake() override { instance_ = this; }
  static void Describe(TypeBuilder<Ball>& t);

 private:
  static inline Handle<Ball> instance_;
};

}  // namespace hf
