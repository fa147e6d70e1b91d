// ShotEvent: what the shot decides, apart from Shot so that receivers need
// not include the owner's header. Shot::Event names the same types.
#pragma once

#include <cstdint>

namespace hf {

struct ShotEvent {
  /// A live challenge shot failed (once per shot); the failure screen opens.
  struct ChallengeFailed {};
  /// The ball of a challenge shot entered a hoop of value `star`: a success
  /// when it is the value of the opening it passed, else a foul.
  struct ChallengeDecided {
    int32_t star = 0;
    bool success = false;
  };
  /// The endless run closed for this shot (once per shot) with `points`.
  struct RunClosed {
    int32_t points = 0;
  };
};

}  // namespace hf
