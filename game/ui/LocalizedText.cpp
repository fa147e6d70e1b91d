/*
 * Keeps the Text on the same object in the current language by running Refresh on each enabling
 * and on each language change.
 */
#include "game/ui/LocalizedText.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Text.h"

namespace hf {

HF_COMPONENT(LocalizedText);

void LocalizedText::Describe(TypeBuilder<LocalizedText>& t) {
  t.Field("term", &LocalizedText::term);
}

void LocalizedText::Awake() {
  // An inactive component can skip the change, since OnEnable translates again.
  listener_ = Localization::Get().languageChanged.Add([this] {
    if (isActiveAndEnabled()) Refresh();
  });
}

void LocalizedText::OnDestroy() {
  // The listener captures this, so it must not outlive the component.
  if (listener_) Localization::Get().languageChanged.Remove(listener_);
  listener_ = 0;
}

void LocalizedText::OnEnable() {
  Refresh();
}

void LocalizedText::Refresh() {
  if (term.empty()) return;
  auto* text = gameObject().GetComponent<ui::Text>();
  if (!text) return;
  // Text that is neither the scene's nor ours was written by code: keep it.
  if (!shown_.empty() && text->text != shown_ && text->text != term) return;
  // Remembered so that the next call can tell this text from one written by code; while it is
  // empty, the first call replaces whatever the Text holds.
  shown_ = Localization::Get().Translate(term);
  text->SetText(shown_);
}

}  // namespace hf
