// UIReplay: the controller of the overlay shown while a shot is replayed (a
// "REPLAY" banner and how to speed it up or skip it). It draws above every
// screen but the loading screen, so the banner stays on top of the level's
// HUD; ShotReplayDirector opens and closes it.
#pragma once

#include <cstdint>

#include "game/ui/IScreenHandlers.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIReplay : public IScreenSortOrderOverride {
 public:
  static constexpr int32_t kSortOrder = 32000;

  void Initialize(UIScreen&) override {}
  int32_t SortOrderOverride() const override { return kSortOrder; }

  static void Describe(TypeBuilder<UIReplay>&) {}
};

}  // namespace hf
