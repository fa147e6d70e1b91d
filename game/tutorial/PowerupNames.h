// PowerupNames: the name the powerup configuration gives a powerup ID, for
// task captions; "NULL" when there is no such powerup.
#pragma once

#include <cstdint>
#include <string>

namespace hf {

class PowerupNames {
 public:
  static std::string Of(int32_t powerupID);
};

}  // namespace hf
