/*
 * Sends pointer clicks and submits through one Click, and matches keys against the shortcut list.
 * Submit and OnPointerClick test whether the button is interactable; Click does not.
 */
#include "engine/ui/Button.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::ui {

HF_COMPONENT(Button);

void Button::Describe(TypeBuilder<Button>& t) {
  t.Base<Selectable>()
      .Field("onClick", &Button::onClick)
      .Field("shortcut", &Button::shortcut)
      .Method("Click", &Button::Click);
}

bool Button::HasShortcut(Key key) const {
  std::string_view rest = shortcut;
  while (!rest.empty()) {
    size_t space = rest.find(' ');
    std::string_view name = rest.substr(0, space);
    // Two spaces in a row give an empty name, which is skipped before the key lookup.
    if (!name.empty() && KeyFromName(name) == key) return true;
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  return false;
}

void Button::Click() {
  Handle<Button> self(this);
  onClick.Invoke();
  if (self) clicked_.Invoke();  // a bound call may have destroyed the button
  // A listener may destroy the button too, so the handle is tested again.
  if (self) clickStream_.OnNext(Unit{});
}

bool Button::Submit() {
  if (!IsInteractable()) return false;
  Click();
  return true;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Click();
}

}  // namespace hf::ui
