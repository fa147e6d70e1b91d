// CanvasGroup: settings for a whole subtree of UI. alpha multiplies the
// opacity of every graphic below; interactable off makes every selectable
// below (buttons, sliders, toggles, ...) ignore the pointer while still
// catching it; blocksRaycasts off makes the graphics below invisible to the
// pointer, so it reaches whatever is underneath. Groups nest (alpha
// multiplies, the flags combine with AND) unless ignoreParentGroups starts
// afresh at this group.
#pragma once

#include "engine/core/Component.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// What the groups at and above `object` allow, up to the first ignoreParentGroups.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Above(const GameObject& object);

  static void Describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace hf::ui
