// LevelCameraEvent: the level camera's phase changes, apart from LevelCamera so that receivers need
// not include the owner's header. LevelCamera::Event names the same types.
#pragma once

namespace hf {

struct LevelCameraEvent {
  enum class Phase { Idle = 0, PlaceEntrance = 1, PlaceExit = 2 };
  struct PhaseChanged {
    Phase phase = Phase::Idle;
  };
};

}  // namespace hf
