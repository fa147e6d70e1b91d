/*
 * Exposes a method by name that deactivates the panel's whole object, not just this component.
 */
#include "game/tutorial/UITutorialPanel.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace hf {

HF_COMPONENT(UITutorialPanel);

void UITutorialPanel::Describe(TypeBuilder<UITutorialPanel>& t) {
  t.Method("Close", &UITutorialPanel::Close);
}

void UITutorialPanel::Close() {
  gameObject().SetActive(false);
}

}  // namespace hf
