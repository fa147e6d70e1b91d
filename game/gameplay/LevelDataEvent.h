// LevelDataEvent: a level scene's start and end, apart from LevelData so that receivers need not
// include the owner's header. LevelData::Event names the same types.
#pragma once

namespace hf {

struct LevelDataEvent {
  struct Start {};
  struct Destroyed {};
};

}  // namespace hf
