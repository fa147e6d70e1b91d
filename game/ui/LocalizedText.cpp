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

void LocalizedText::OnEnable() {
  if (term.empty()) return;
  if (auto* text = gameObject().GetComponent<ui::Text>())
    text->SetText(Localization::Get().Translate(term));
}

}  // namespace hf
