#include "game/gameplay/TiltButton.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Graphic.h"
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
  if (auto* image = gameObject().GetComponent<ui::Graphic>())
    image->color = Color{1, 1, 1, opacity_};
}

void TiltButton::OnPointerDown() {
  (isLeft ? Ragdoll::isHoldingLeft : Ragdoll::isHoldingRight) = true;
}

void TiltButton::OnPointerUp() {
  (isLeft ? Ragdoll::isHoldingLeft : Ragdoll::isHoldingRight) = false;
}

void TiltButton::Describe(TypeBuilder<TiltButton>& t) {
  // Bound to an EventTrigger's pointer notices in the screen data.
  t.Field("isLeft", &TiltButton::isLeft)
      .Method("OnPointerDown", &TiltButton::OnPointerDown)
      .Method("OnPointerUp", &TiltButton::OnPointerUp);
}

HF_COMPONENT(TiltButton);

}  // namespace hf
