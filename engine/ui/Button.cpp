#include "engine/ui/Button.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::ui {

HF_COMPONENT(Button);

void Button::Describe(TypeBuilder<Button>& t) {
  t.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

void Button::Click() {
  Handle<Button> self(this);
  onClick.Invoke();
  if (self) clicked_.Invoke();  // a bound call may have destroyed the button
  if (self) clickStream_.OnNext(Unit{});
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Click();
}

}  // namespace hf::ui
