/*
 * Drives the credits scroll through one animator, with the close button and the hold area sharing
 * the same pause and resume pair. Set-up also records this controller and its screen in statics,
 * from which ScrollingAnimation() serves callers that hold no instance.
 */
#include "game/ui/UICredits.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UICredits, IScreen);

void UICredits::Describe(TypeBuilder<UICredits>& t) {
  t.Field("closeButton", &UICredits::closeButton)
      .Field("eventTrigger", &UICredits::eventTrigger)
      .Field("scrollingAnimation", &UICredits::scrollingAnimation);
}

// The handle is tested before `current_` is followed: that raw pointer isn't cleared when the
// screen goes, so it may only be used while the handle still resolves.
Animator* UICredits::ScrollingAnimation() {
  // The controller lives as long as its screen object; a destroyed one counts as absent.
  Animator* animator = currentScreen_ && current_ ? current_->scrollingAnimation.Get() : nullptr;
  if (!animator) HF_LOG_WARNING("No animator detected.");
  return animator;
}

void UICredits::OnClickDown() {
  if (Animator* animator = scrollingAnimation.Get()) animator->StartPlayback();
}

void UICredits::OnClickUp() {
  if (Animator* animator = scrollingAnimation.Get()) animator->StopPlayback();
}

void UICredits::Initialize(UIScreen& context) {
  current_ = this;
  currentScreen_ = &context;
  OnClickDown();
  if (ui::Button* close = closeButton.Get()) {
    close->ObserveClick()
        .Subscribe([this] {
          OnClickDown();
          if (Animator* animator = scrollingAnimation.Get()) animator->Play(kScrollState, -1, 0);
          ServiceLocator::Locate<UIManager>().Close(kScreen);
        })
        .AddTo(context);
  }
  if (ui::EventTrigger* trigger = eventTrigger.Get()) {
    Handle<ui::EventTrigger> source(trigger);
    uint64_t id = trigger->AddListener([this](ui::TriggerKind kind, const ui::PointerEventData&) {
      if (kind == ui::TriggerKind::PointerDown) OnClickDown();
      if (kind == ui::TriggerKind::PointerUp) OnClickUp();
    });
    // The listener captures `this`, so it is taken off with the screen. The trigger is reached
    // through a handle because it may be gone by then.
    context.AddCleanup([source, id] {
      if (ui::EventTrigger* t = source.Get()) t->RemoveListener(id);
    });
  }
}

}  // namespace hf
