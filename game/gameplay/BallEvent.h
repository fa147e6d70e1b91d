// BallEvent: the ball's hoop checks, apart from Ball so that receivers need not
// include the owner's header. Ball::Event names the same types.
#pragma once

#include <cstdint>

namespace hf {

struct BallEvent {
  struct CheckHoop {
    int32_t Star = 0;
  };
  struct EnteredHoop {
    int32_t Star = 0;
  };
};

}  // namespace hf
