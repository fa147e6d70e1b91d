#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hf::ui {

namespace {
void FitSizes(Transform& node) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  for (Transform* child : node.children()) FitSizes(*child);
  if (auto* f = go.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
}

void ArrangeGroups(Transform& node) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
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
  if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled())
    size = g->PreferredSize();
  else if (auto* t = go.GetComponent<Text>(); t && t->enabled())
    size = t->PreferredSize();
  if (auto* le = go.GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

}  // namespace hf::ui
