#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIParts.h"

namespace hf::ui {

namespace {
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A nested canvas is hidden when any canvas above it is disabled.
bool AncestorCanvasesEnabled(const Canvas& c) {
  for (Transform* t = c.gameObject().transform().parent(); t; t = t->parent())
    if (auto* p = UIParts::Of(t->gameObject()).canvas)
      if (!p->enabled()) return false;
  return true;
}
}  // namespace

UISystem::~UISystem() {
  // The RenderSystem is destroyed after this one (lower order) and draws no more
  // frames by then, so the drawer needs no removal here.
}

Vec2 UISystem::ScreenSize() {
  Engine* e = Engine::TryGet();
  if (!e) return {1280, 720};
  if (auto* ui = e->GetSystem<UISystem>(); ui && ui->screenOverride_) return *ui->screenOverride_;
  // A window's pixels first; headless, the screen the input speaks of (a
  // script may ask for one), so pointer positions and layout agree.
  auto* render = e->GetSystem<RenderSystem>();
  if (render && render->window()) return render->screenSize();
  if (auto* input = e->GetSystem<InputSystem>())
    return {float(input->screenWidth()), float(input->screenHeight())};
  if (render) return render->screenSize();
  return {1280, 720};
}

void UISystem::Add(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UISystem::Remove(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

const std::vector<Canvas*>& UISystem::Layers() {
  layers_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->drawsOwnLayer() && AncestorCanvasesEnabled(*c))
      layers_.push_back(c);
  // Insertion sort: stable, in place (std::stable_sort may allocate), and the
  // list is short and usually sorted already.
  for (size_t i = 1; i < layers_.size(); ++i) {
    Canvas* c = layers_[i];
    int order = c->effectiveSortingOrder();
    size_t j = i;
    for (; j > 0 && layers_[j - 1]->effectiveSortingOrder() > order; --j)
      layers_[j] = layers_[j - 1];
    layers_[j] = c;
  }
  return layers_;
}

void UISystem::Visit(Transform& node, Canvas* layer, Walk w) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  // Pointers out of the parts, not the parts: they may be refilled for other objects below.
  const UIParts& parts = UIParts::Of(go);
  RectTransform* rt = parts.rect;
  Canvas* canvas = parts.canvas;
  CanvasGroup* group = parts.group;
  RectMask* mask = parts.mask;
  if (canvas && canvas != layer) {
    if (!canvas->enabled() || canvas->overrideSorting) return;  // hidden, or its own layer
  }
  if (auto* g = group; g && g->enabled()) {
    w.alpha = g->ignoreParentGroups ? g->alpha : w.alpha * g->alpha;
    w.blocks = g->ignoreParentGroups ? g->blocksRaycasts : w.blocks && g->blocksRaycasts;
  }
  Rect rect = rt ? rt->screenRect() : Rect{};
  float pixelScale = 1;
  if (rt) {
    Vec2 size = rt->size();
    pixelScale = size.x != 0 ? rect.width / std::abs(size.x) : rt->scaleFactor();
  }
  for (Graphic* g : parts.graphics) {
    if (!g->isActiveAndEnabled()) continue;
    items_.push_back({g, layer, rect, w.clip, w.clipped, w.alpha, pixelScale, w.blocks});
  }
  if (auto* m = mask; m && m->enabled() && rt) {
    w.clip = w.clipped ? Intersect(w.clip, rect) : rect;
    w.clipped = true;
  }
  // Callbacks cannot run here, so the child list is stable during the walk.
  for (Transform* child : node.children()) Visit(*child, layer, w);
}

const std::vector<UISystem::Item>& UISystem::BuildDrawList() {
  if (layoutStale_) {
    layoutStale_ = false;
    RebuildLayouts();
  }
  RectTransform::CacheScope cache;  // the walk reads every rectangle and changes none
  items_.clear();
  for (Canvas* layer : Layers()) {
    Walk w{1, true, false, {}};
    if (Transform* parent = layer->gameObject().transform().parent()) {
      CanvasGroup::State above = CanvasGroup::Above(parent->gameObject());
      w.alpha = above.alpha;
      w.blocks = above.blocksRaycasts;
    }
    Visit(layer->gameObject().transform(), layer, w);
  }
  return items_;
}

Graphic* UISystem::Raycast(Vec2 p) {
  return RaycastIn(BuildDrawList(), p);
}

Graphic* UISystem::RaycastIn(const std::vector<Item>& items, Vec2 p) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (it->rect.Contains(p)) return it->graphic;
  }
  return nullptr;
}

void UISystem::DrawInto(Batch2D& batch) {
  RectTransform::CacheScope cache;  // graphics read their rectangles while drawing
  for (const Item& item : BuildDrawList()) {
    if (item.clipped) batch.PushClip(item.clip);
    item.graphic->Draw(batch, {item.rect, item.alpha, item.pixelScale});
    if (item.clipped) batch.PopClip();
  }
  DrawFocusRing(batch);
}

void UISystem::DrawFocusRing(Batch2D& batch) {
  EventSystem* events = EventSystem::Current();
  Selectable* focused = events ? events->focus().visibleFocus() : nullptr;
  if (!focused) return;
  RectTransform& rt = RectTransform::Of(focused->gameObject());
  Rect r = rt.screenRect();
  // Widths in pixels grow with the screen, so the ring stays as easy to see
  // on a large window as on a small one.
  const float unit = std::max(1.0f, std::round(3 * rt.scaleFactor()));
  auto frame = [&batch](Rect box, float w, Color c) {
    batch.DrawRect({box.x - w, box.y - w, box.width + 2 * w, w}, c);
    batch.DrawRect({box.x - w, box.y + box.height, box.width + 2 * w, w}, c);
    batch.DrawRect({box.x - w, box.y, w, box.height}, c);
    batch.DrawRect({box.x + box.width, box.y, w, box.height}, c);
  };
  const Color dark{0.02f, 0.03f, 0.08f, 1};
  const Color light{1, 1, 1, 1};
  Rect inner{r.x - unit, r.y - unit, r.width + 2 * unit, r.height + 2 * unit};
  frame(inner, unit, dark);
  Rect middle{inner.x - unit, inner.y - unit, inner.width + 2 * unit, inner.height + 2 * unit};
  frame(middle, 2 * unit, light);
  Rect outer{middle.x - 2 * unit, middle.y - 2 * unit, middle.width + 4 * unit,
             middle.height + 4 * unit};
  frame(outer, unit, dark);
}

void UISystem::RebuildLayouts() {
  for (Canvas* layer : Layers())
    LayoutRebuilder::ForceRebuildLayoutImmediate(layer->rectTransform());
}

bool UISystem::unseen() const {
  if (!render_) render_ = Engine::Get().GetSystem<RenderSystem>();
  return render_ && !render_->drawing();
}

void UISystem::LateFrame() {
  if (unseen())
    layoutStale_ = true;
  else
    RebuildLayouts();
  if (drawerId_ == 0) {
    if (auto* render = Engine::Get().GetSystem<RenderSystem>())
      drawerId_ = render->AddOverlayDrawer(0, [this](Batch2D& batch) { DrawInto(batch); });
  }
}

}  // namespace hf::ui
