/*
 * Folds the groups on an object and its ancestors into one state, nearest first: alphas multiply,
 * and a single false flag wins.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIParts.h"

namespace hf::ui {

HF_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::Above(const GameObject& object) {
  State s;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    auto* g = UIParts::Of(t->gameObject()).group;
    // A disabled group is passed over entirely, so its ignoreParentGroups does not end the walk
    // either.
    if (!g || !g->enabled()) continue;
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    // Tested last, so the group's own values still count.
    if (g->ignoreParentGroups) break;
  }
  return s;
}

}  // namespace hf::ui
