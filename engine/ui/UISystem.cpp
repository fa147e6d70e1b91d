#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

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
    if (auto* p = t->gameObject().GetComponent<Canvas>())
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
  if (auto* r = e->GetSystem<RenderSystem>()) return r->screenSize();
  return {1280, 720};
}

void UISystem::Add(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UISystem::Remove(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

std::vector<Canvas*> UISystem::Layers() const {
  std::vector<Canvas*> layers;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->drawsOwnLayer() && AncestorCanvasesEnabled(*c))
      layers.push_back(c);
  std::stable_sort(layers.begin(), layers.end(), [](Canvas* a, Canvas* b) {
    return a->effectiveSortingOrder() < b->effectiveSortingOrder();
  });
  return layers;
}

void UISystem::Visit(Transform& node, Canvas* layer, Walk w) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  if (auto* c = go.GetComponent<Canvas>(); c && c != layer) {
    if (!c->enabled() || c->overrideSorting) return;  // hidden, or drawn as its own layer
  }
  if (auto* g = go.GetComponent<CanvasGroup>(); g && g->enabled()) {
    w.alpha = g->ignoreParentGroups ? g->alpha : w.alpha * g->alpha;
    w.blocks = g->ignoreParentGroups ? g->blocksRaycasts : w.blocks && g->blocksRaycasts;
  }
  RectTransform* rt = go.GetComponent<RectTransform>();
  Rect rect = rt ? rt->screenRect() : Rect{};
  float pixelScale = 1;
  if (rt) {
    Vec2 size = rt->size();
    pixelScale = size.x != 0 ? rect.width / std::abs(size.x) : rt->scaleFactor();
  }
  for (auto& comp : go.components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    items_.push_back({g, layer, rect, w.clip, w.clipped, w.alpha, pixelScale, w.blocks});
  }
  if (auto* m = go.GetComponent<RectMask>(); m && m->enabled() && rt) {
    w.clip = w.clipped ? Intersect(w.clip, rect) : rect;
    w.clipped = true;
  }
  // Callbacks cannot run here, so the child list is stable during the walk.
  for (Transform* child : node.children()) Visit(*child, layer, w);
}

const std::vector<UISystem::Item>& UISystem::BuildDrawList() {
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
  const auto& items = BuildDrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (it->rect.Contains(p)) return it->graphic;
  }
  return nullptr;
}

void UISystem::DrawInto(Batch2D& batch) {
  for (const Item& item : BuildDrawList()) {
    if (item.clipped) batch.PushClip(item.clip);
    item.graphic->Draw(batch, {item.rect, item.alpha, item.pixelScale});
    if (item.clipped) batch.PopClip();
  }
}

void UISystem::RebuildLayouts() {
  for (Canvas* layer : Layers())
    LayoutRebuilder::ForceRebuildLayoutImmediate(layer->rectTransform());
}

void UISystem::LateFrame() {
  RebuildLayouts();
  if (drawerId_ == 0) {
    if (auto* render = Engine::Get().GetSystem<RenderSystem>())
      drawerId_ = render->AddOverlayDrawer(0, [this](Batch2D& batch) { DrawInto(batch); });
  }
}

}  // namespace hf::ui
