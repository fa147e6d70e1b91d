// The optional notices of a screen controller (see IScreen.h). The screen
// manager calls, for one push: OnPush and OnOver on the pushed screen, then
// OnUnder on the screen now directly below it; for one close: OnPop on the
// closed screen, then OnOver on the new top. A controller that implements
// IScreenSortOrderOverride draws at SortOrderOverride() instead of at its
// stack index.
#pragma once

#include <cstdint>

#include "game/ui/IScreen.h"

namespace hf {

class IScreenPushHandler : public virtual IScreen {
 public:
  /// The screen was put on top of the stack.
  virtual void OnPush() = 0;
};

class IScreenPopHandler : public virtual IScreen {
 public:
  /// The screen was removed from the stack.
  virtual void OnPop() = 0;
};

class IScreenOverHandler : public virtual IScreen {
 public:
  /// The screen is the top: after its push, and after any close while it is the top.
  virtual void OnOver() = 0;
};

class IScreenUnderHandler : public virtual IScreen {
 public:
  /// Another screen was pushed directly above this one.
  virtual void OnUnder() = 0;
};

class IScreenSortOrderOverride : public virtual IScreen {
 public:
  /// The canvas sorting order used at every re-sort in place of the stack index.
  virtual int32_t SortOrderOverride() const = 0;
};

}  // namespace hf
