/*
 * Places the character off centre at the start; TriggerTransition then starts a sequence that
 * brings it to the centre and, as its last act, sets the flag on UIMainMenu.
 */
#include "game/ui/MenuAnimationEvent.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/UIMainMenu.h"

namespace hf {

HF_COMPONENT(MenuAnimationEvent);

void MenuAnimationEvent::Describe(TypeBuilder<MenuAnimationEvent>& t) {
  t.Field("character", &MenuAnimationEvent::character)
      .Method("TriggerTransition", &MenuAnimationEvent::TriggerTransition);
}

void MenuAnimationEvent::Start() {
  if (character) character->transform().SetLocalPosition(Vec3(-6, 0, 0));
}

namespace {

Sequence MoveToCentre(Handle<GameObject> character) {
  Vec3 start = character ? character->transform().localPosition() : Vec3();
  const Vec3 target(0, 0, 0);
  float t = 0;
  while (t < 1) {
    t += Time::DeltaTime() / 1.0f;
    // Checked on every pass because the object may go away between frames. The last step can carry
    // t past 1, say from 0.98 to 1.03, and the clamp then ends the move exactly on the target.
    if (character)
      character->transform().SetLocalPosition(Lerp(start, target, std::clamp(t, 0.0f, 1.0f)));
    co_await NextFrame();
  }
  UIMainMenu::isMenuDoneTransition->SetValue(true);
}

}  // namespace

void MenuAnimationEvent::TriggerTransition() {
  if (character)
    if (Animator* animator = character->GetComponent<Animator>())
      animator->SetTrigger("triggerRun");
  // Ends a move still under way, so that two sequences do not write the position in turn; the new
  // one starts from wherever the character stands.
  StopSequence(move_);
  move_ = StartSequence(*this, MoveToCentre(character));
}

}  // namespace hf
