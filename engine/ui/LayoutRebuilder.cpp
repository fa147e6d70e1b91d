/*
 * Lays out a subtree in two full walks, fitting sizes first and arranging groups second. Both skip
 * inactive branches and disabled components. PreferredSize is the shared measuring step, and it
 * recurses through nested groups by way of LayoutGroup.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParts.h"

namespace hf::ui {

namespace {
void FitSizes(Transform& node) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  // Children go first, so a fitter measures content whose own fitters have run.
  for (Transform* child : node.children()) FitSizes(*child);
  if (auto* f = UIParts::Of(go).fitter; f && f->enabled()) f->Fit();
}

void ArrangeGroups(Transform& node) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  // Must precede the recursion: Arrange may resize a child that is itself a group, which then
  // arranges within that size.
  if (auto* g = UIParts::Of(go).layout; g && g->enabled()) g->Arrange();
  for (Transform* child : node.children()) ArrangeGroups(*child);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  FitSizes(root.gameObject().transform());
  ArrangeGroups(root.gameObject().transform());
}

Vec2 LayoutRebuilder::PreferredSize(RectTransform& element) {
  GameObject& go = element.gameObject();
  Vec2 size = element.size();
  const UIParts& parts = UIParts::Of(go);
  LayoutGroup* group = parts.layout;
  Text* text = parts.text;
  LayoutElement* le = parts.element;  // copied: measuring may look up other objects
  // An enabled group wins over a text on the same object.
  if (group && group->enabled())
    size = group->PreferredSize();
  else if (text && text->enabled())
    size = text->PreferredSize();
  // Applied last and per dimension: width 120 with height -1 keeps the measured height.
  if (le && le->enabled()) {
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

}  // namespace hf::ui
