#include "engine/ui/UIParts.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hf::ui {

RectTransform* UIParts::FindRect(const GameObject& object) {
  // RectTransform is final, so comparing exact types finds it, and far more
  // cheaply than dynamic_cast across the shared library.
  for (auto& c : object.components())
    if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
  return nullptr;
}

bool UIParts::Matches(const GameObject& object) const {
  const auto& comps = object.components();
  if (comps.size() != ids_.size()) return false;
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i]->id() != ids_[i]) return false;
  return true;
}

void UIParts::Fill(const GameObject& object) {
  // Emptied in place: the scratch parts of objects without a RectTransform
  // (a world-space canvas's 3D parents) are filled every frame, and keeping
  // the lists' memory keeps those frames free of allocations.
  std::vector<Graphic*> keptGraphics = std::move(graphics);
  std::vector<ObjectId> keptIds = std::move(ids_);
  *this = UIParts{};
  keptGraphics.clear();
  keptIds.clear();
  graphics = std::move(keptGraphics);
  ids_ = std::move(keptIds);
  for (auto& up : object.components()) {
    Component* c = up.get();
    ids_.push_back(c->id());
    if (typeid(*c) == typeid(RectTransform)) {
      rect = static_cast<RectTransform*>(c);
      continue;
    }
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      graphics.push_back(g);
      if (!text) text = dynamic_cast<Text*>(c);
      continue;
    }
    if (!canvas) canvas = dynamic_cast<Canvas*>(c);
    if (!group) group = dynamic_cast<CanvasGroup*>(c);
    if (!mask) mask = dynamic_cast<RectMask*>(c);
    if (!layout) layout = dynamic_cast<LayoutGroup*>(c);
    if (!fitter) fitter = dynamic_cast<ContentSizeFitter*>(c);
    if (!element) element = dynamic_cast<LayoutElement*>(c);
  }
}

const UIParts& UIParts::Of(const GameObject& object) {
  RectTransform* rt = FindRect(object);
  if (!rt) {
    static UIParts scratch;  // main thread only; callers use it at once
    scratch.Fill(object);
    return scratch;
  }
  UIParts& parts = rt->parts_;
  if (!parts.Matches(object)) parts.Fill(object);
  return parts;
}

}  // namespace hf::ui
