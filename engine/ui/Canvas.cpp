/*
 * Works out a canvas's root, layer order and pixel scale by walking up the parent transforms on
 * each call, so moving it in the hierarchy needs no update here. Enabling adds it to the UISystem
 * and makes sure an EventSystem exists; disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace hf::ui {

HF_COMPONENT(Canvas);

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("constantScale", &Canvas::constantScale)
      .Field("renderCamera", &Canvas::renderCamera);
}

RectTransform& Canvas::rectTransform() const {
  return RectTransform::Of(gameObject());
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
    if (UIParts::Of(t->gameObject()).canvas) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Does not stop at the first canvas found: each one higher up replaces it, so the topmost wins.
  for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
    if (auto* c = UIParts::Of(t->gameObject()).canvas) root = c;
  return root;
}

int Canvas::effectiveSortingOrder() const {
  if (drawsOwnLayer()) return sortingOrder;
  // The nearest ancestor with its own layer decides: below an override of 9 inside a root of 5, a
  // plain canvas gets 9.
  for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
    if (auto* c = UIParts::Of(t->gameObject()).canvas)
      if (c->drawsOwnLayer()) return c->sortingOrder;
  return sortingOrder;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
  // Keeps zero and negative sizes out of the division and the logarithm.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float lw = std::log2(screen.x / reference.x);
  float lh = std::log2(screen.y / reference.y);
  // For 3840x1080 against 1920x1080 the logarithms are 1 and 0; a match of 0.5 gives 2^0.5, about
  // 1.41.
  return std::exp2(Lerp(lw, lh, Clamp01(match)));
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->scaleMode == ScaleMode::ConstantPixelSize)
    return root->constantScale > 0 ? root->constantScale : 1;
  return ScaleFor(UISystem::ScreenSize(), root->referenceResolution, root->matchWidthOrHeight);
}

void Canvas::Awake() {
  RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
  Engine::Get().GetOrCreateSystem<UISystem>().Add(this);
  Engine::Get().GetOrCreateSystem<EventSystem>();
}

void Canvas::OnDisable() {
  // Only looks the system up, so disabling a canvas does not create one.
  if (auto* s = Engine::Get().GetSystem<UISystem>()) s->Remove(this);
}

}  // namespace hf::ui
