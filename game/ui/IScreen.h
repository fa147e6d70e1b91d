// IScreen: the controller of one screen, a plain object held by the screen
// object's UIScreen and chosen in the scene data ({"type": "UILoading", ...}).
// Initialize runs once, when the screen object is created, before the
// screen's first push. The optional notices a controller may also take are in
// IScreenHandlers.h; the screen manager calls only those it implements.
#pragma once

namespace hf {

class UIScreen;

class IScreen {
 public:
  virtual ~IScreen() = default;
  /// Once, when the screen object is created; `context` is its UIScreen.
  virtual void Initialize(UIScreen& context) = 0;
};

}  // namespace hf
