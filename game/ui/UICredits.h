// UICredits: the scrolling credits. The scroll is the animator state
// "creditsScroll" of `scrollingAnimation`; it is paused by the animator's
// playback mode (time stands still) and resumed by leaving it. It starts
// paused at the top; opening the credits (the settings screen) resumes it;
// holding a finger on `eventTrigger` pauses it where it stands and letting go
// resumes it; the close button pauses it, puts it back to the top and closes
// the screen, so the next opening starts at the top again.
//
// The most recently set-up credits controller is shared: ScrollingAnimation()
// gives its animator (or logs "No animator detected." and gives null).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "game/ui/IScreen.h"

namespace hf {

template <class T>
class TypeBuilder;

class UICredits : public IScreen {
 public:
  static constexpr const char* kScreen = "UICredits";
  static constexpr const char* kScrollState = "creditsScroll";

  Handle<ui::Button> closeButton;
  Handle<ui::EventTrigger> eventTrigger;
  Handle<Animator> scrollingAnimation;

  /// The shared controller's scroll animator, or null (with a warning).
  static Animator* ScrollingAnimation();
  /// Pauses the scroll (a press).
  void OnClickDown();
  /// Resumes the scroll (a release).
  void OnClickUp();

  void Initialize(UIScreen& context) override;
  static void Describe(TypeBuilder<UICredits>& t);

 private:
  static inline UICredits* current_ = nullptr;
  static inline Handle<UIScreen> currentScreen_;
};

}  // namespace hf
