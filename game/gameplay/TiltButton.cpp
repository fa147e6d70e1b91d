#include "game/gameplay/TiltButton.h"

#include "engine/core/GameObject.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/Ragdoll.h"
#include "game/ui/UISettings.h"

namespace hf {

void TiltButton::Awake() {
  RefreshOpacity();
}

void TiltButton::RefreshOpacity() {
  opacity_ = SettingsStore::Get().GetFloat("Opacity", 0);
}

void TiltButton::OnPointerDown() {
  (isLeft ? Ragdoll::isHoldingLeft : Ragdoll::isHoldingRight) = true;
}

void TiltButton::OnPointerUp() {
  (isLeft ? Ragdoll::isHoldingLeft : Ragdoll::isHoldingRight) = false;
}

void TiltButton::Describe(TypeBuilder<TiltButton>& t) {
  t.Field("isLeft", &TiltButton::isLeft);
}

HF_COMPONENT(TiltButton);

}  // namespace hf
