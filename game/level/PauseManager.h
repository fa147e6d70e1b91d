// PauseManager: the pause count. Every Pause() must be matched by a Resume():
// the first pause sets the time scale to 0 and publishes Paused; the resume
// that brings the count back to 0 restores the level time scale and publishes
// Resumed. A Resume() without a pause is ignored; the count never goes below 0.
#pragma once

#include <cstdint>

#include "game/core/IService.h"
#include "game/level/PauseManagerEvent.h"

namespace hf {

class PauseManager : public IService {
 public:
  using Event = PauseManagerEvent;

  int32_t pauseCounter = 0;

  bool IsPaused() const { return pauseCounter > 0; }
  void Pause();
  void Resume();
};

}  // namespace hf
