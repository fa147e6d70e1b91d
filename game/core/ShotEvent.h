// ShotEvent: what the shot decides, apart from Shot so that receivers need
// not include the owner's header. Shot::Event names the same types.
#pragma once

#include <cstdint>

namespace hf {

struct ShotEvent {
  /// A live challenge shot failed (once per shot); the failure screen opens.
  struct ChallengeFailed {};
  /// The endless run closed for this shot (once per shot) with `points`.
  struct RunClosed {
    int32_t points = 0;
  };
};

}  // namespace hf
