// PauseManagerEvent: the game's pause and resume, apart from PauseManager so that receivers need
// not include the owner's header. PauseManager::Event names the same types.
#pragma once

namespace hf {

struct PauseManagerEvent {
  struct Paused {};
  struct Resumed {};
};

}  // namespace hf
