// HoopEvent: the hoops' events (scored, and the query for a hoop by star index), apart from Hoop so
// that receivers need not include the owner's header. Hoop::Event names the same types.
#pragma once

#include <cstdint>

namespace hf {

class Hoop;

struct HoopEvent {
  struct ShotHoop {};
  struct Find {
    int32_t star = 0;
    mutable Hoop* hoop = nullptr;
  };
};

}  // namespace hf
