/*
 * Keeps a toggle's value, its graphic and its group in step. Clicks, Submit and both setters end
 * in Apply, which updates the state and the group before any listener runs.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace hf::ui {

HF_COMPONENT(Toggle);

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Awake() {
  Selectable::Awake();
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.Get()) {
    g->Register(this);
    // A toggle enabled while already on turns off the others registered so far.
    if (isOn) g->NotifyOn(this);
  }
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group.Get()) g->Unregister(this);
}

void Toggle::SetIsOn(bool on) {
  Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
  // An unchanged value stops here, so listeners hear only real changes.
  if (on == isOn) return;
  isOn = on;
  if (Graphic* g = graphic.Get()) g->SetEnabled(on);
  // The group switches the others off through SetIsOn, so their listeners run even when notify is
  // false here.
  if (on)
    if (ToggleGroup* g = group.Get()) g->NotifyOn(this);
  if (!notify) return;
  // A listener may destroy this toggle, so the handle is tested before members are touched again.
  Handle<Toggle> self(this);
  onValueChanged.Invoke(Json(on));
  if (self) changed_.Invoke(on);
  if (self) valueStream_.OnNext(on);
}

bool Toggle::Submit() {
  if (!IsInteractable()) return false;
  ToggleGroup* g = group.Get();
  if (isOn && g && !g->allowSwitchOff) return false;
  SetIsOn(!isOn);
  return true;
}

void Toggle::OnPointerClick(const PointerEventData&) {
  Submit();
}

}  // namespace hf::ui
