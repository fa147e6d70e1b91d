/*
 * Pointer calls write the ragdoll's shared hold flags and pressed_, while settings notices refresh
 * opacity_. Both paths end in Show, which derives the whole look from those two values, so a
 * change to either needs a Show call afterwards.
 */
#include "game/gameplay/TiltButton.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/storage/SettingsStore.h"
#include "game/gameplay/Ragdoll.h"
#include "game/ui/UISettingsEvent.h"

namespace hf {

void TiltButton::Awake() {
  RefreshOpacity();
  MessageBroker::Default()
      .Receive<UISettingsEvent::UpdateButtonOpacity>()
      .Subscribe([this](const UISettingsEvent::UpdateButtonOpacity&) { RefreshOpacity(); })
      .AddTo(*this);
}

void TiltButton::RefreshOpacity() {
  opacity_ = SettingsStore::Get().GetFloat("Opacity", 0);
  Show();
}

void TiltButton::Show() {
  if (auto* image = gameObject().GetComponent<ui::Graphic>())
    image->color = Color{1, 1, 1, opacity_};
  if (ui::Graphic* shade = disc.Get()) {
    // The negative start value means not read yet. The alpha must be saved before the first
    // scaling, or each Show would scale its own last result: 0.5 at opacity 0.5 gives 0.25, and a
    // second pass would give 0.125.
    if (discAlpha_ < 0) discAlpha_ = shade->color.a;
    shade->color.a = (pressed_ ? pressedShadeAlpha : discAlpha_) * opacity_;
  }
  float s = pressed_ ? pressedScale : 1;
  // Replaces the object's scale outright, so a scale set elsewhere does not survive a Show.
  transform().SetLocalScale({s, s, s});
}

void TiltButton::OnPointerDown() {
  (isLeft ? *Ragdoll::isHoldingLeft : *Ragdoll::isHoldingRight) = true;
  // Set before Show, which picks the shade and scale from it; OnDisable also relies on it to know
  // that a hold flag is still raised.
  pressed_ = true;
  Show();
}

void TiltButton::OnPointerUp() {
  (isLeft ? *Ragdoll::isHoldingLeft : *Ragdoll::isHoldingRight) = false;
  pressed_ = false;
  Show();
}

void TiltButton::OnDisable() {
  // Hidden while held (the shot ended): a hidden button gets no pointer-up,
  // so it lets go here and comes back unpressed.
  if (!pressed_) return;
  OnPointerUp();
}

void TiltButton::Describe(TypeBuilder<TiltButton>& t) {
  // Bound to an EventTrigger's pointer notices in the screen data.
  t.Field("isLeft", &TiltButton::isLeft)
      .Field("disc", &TiltButton::disc)
      .Field("pressedScale", &TiltButton::pressedScale)
      .Field("pressedShadeAlpha", &TiltButton::pressedShadeAlpha)
      .Method("OnPointerDown", &TiltButton::OnPointerDown)
      .Method("OnPointerUp", &TiltButton::OnPointerUp);
}

HF_COMPONENT(TiltButton);

}  // namespace hf
