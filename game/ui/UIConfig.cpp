/*
 * Registers the screen table's fields for loading by name and looks screens up by a linear search.
 */
#include "game/ui/UIConfig.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE(UIConfig);

void UIConfig::Screen::Describe(TypeBuilder<Screen>& t) {
  t.Field("sceneName", &Screen::sceneName).Field("screenName", &Screen::screenName);
}

void UIConfig::Describe(TypeBuilder<UIConfig>& t) {
  t.Field("scenePaths", &UIConfig::scenePaths).Field("screens", &UIConfig::screens);
}

// The result points into `screens`, so it holds only while that vector is left unchanged.
const UIConfig::Screen* UIConfig::FindScreen(const std::string& screenName) const {
  for (const Screen& s : screens)
    if (s.screenName == screenName) return &s;
  return nullptr;
}

}  // namespace hf
