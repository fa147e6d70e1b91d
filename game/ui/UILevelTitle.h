// UILevelTitle: the HUD's level badge. Shows the current challenge's title
// ("Level 3": `levelTerm` formatted with the level number, 1-based) when it
// is enabled and again whenever a level scene starts, so one HUD that lives
// through retries and next levels always names the level being played.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace hf {

template <class T>
class TypeBuilder;

class UILevelTitle : public Component {
 public:
  Handle<ui::Text> text;
  std::string levelTerm = "Level/Title";

  void Awake() override;
  void OnEnable() override;
  static void Describe(TypeBuilder<UILevelTitle>& t);

 private:
  void Refresh();
};

}  // namespace hf
