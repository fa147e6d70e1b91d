/*
 * Turns anchors, pivot, offsets and the object's Transform into rectangles. ComputeFrame does the
 * work: it recurses through parentRect up to a root canvas or the bare screen and builds each
 * frame from the parent's, and the size, rectangle and point queries read the result. Outside a
 * CacheScope a query walks the ancestors again, so a changed field shows at once; inside one,
 * frames are reused by epoch number.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace hf::ui {

HF_COMPONENT(RectTransform);

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = UIParts::FindRect(object)) return *rt;
  return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
    if (auto* rt = UIParts::FindRect(t->gameObject())) return rt;
  return nullptr;
}

Canvas* RectTransform::canvas() const {
  return const_cast<GameObject&>(gameObject()).GetComponentInParent<Canvas>();
}

float RectTransform::scaleFactor() const {
  return ComputeFrame().pixelsPerUnit;
}

namespace {
uint64_t g_epoch = 0;  // non-zero while a CacheScope is open
uint64_t g_lastEpoch = 0;
}  // namespace

RectTransform::CacheScope::CacheScope() : saved_(g_epoch) {
  // Only the outermost scope takes a new number; a nested one shares the frames already computed.
  // A fresh number makes older frames stale without visiting them: those marked 1 no longer match
  // in scope 2.
  if (g_epoch == 0) g_epoch = ++g_lastEpoch;
}
RectTransform::CacheScope::~CacheScope() {
  // A nested scope puts back the same number, the outermost puts back 0 and so ends the reuse.
  g_epoch = saved_;
}

// The reference points at this object's own cached_, which a later call may overwrite, so copy it
// if it must outlive a layout change.
const RectTransform::Frame& RectTransform::ComputeFrame() const {
  // Frames computed outside a scope are marked 0 too, so without the first test they would match
  // and never be refreshed.
  if (g_epoch != 0 && cachedEpoch_ == g_epoch) return cached_;
  Frame& f = cached_;
  RectTransform* parent = parentRect();
  const Canvas* own = UIParts::Of(gameObject()).canvas;
  if (own && (!parent || own->isRootCanvas())) {
    // A root canvas covers the screen whatever its fields say.
    f = Frame{};
    f.pixelsPerUnit = own->scaleFactor();
    // Screen pixels become canvas units: 1920 pixels at 2 pixels per unit give a width of 960.
    Vec2 s = UISystem::ScreenSize() / f.pixelsPerUnit;
    f.rect = {0, 0, s.x, s.y};
    cachedEpoch_ = g_epoch;
    return f;
  }
  Frame pf;
  if (parent) {
    pf = parent->ComputeFrame();
  } else {
    Vec2 s = UISystem::ScreenSize();
    pf.rect = {0, 0, s.x, s.y};  // an element outside any canvas lays out in pixels
  }
  const Rect& pr = pf.rect;
  Vec3 lp = gameObject().transform().localPosition();
  Vec3 ls = gameObject().transform().localScale();
  // The anchor box in the parent's coordinates; the loop below handles x and y alike.
  float lo[2] = {pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  float hi[2] = {pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  float size[2], pivotAt[2];
  const float delta[2] = {sizeDelta.x, sizeDelta.y};
  const float move[2] = {anchoredPosition.x + lp.x, anchoredPosition.y + lp.y};
  const float piv[2] = {pivot.x, pivot.y};
  for (int a = 0; a < 2; ++a) {
    // With a parent 400 wide at 0, anchors 0.25 and 0.75, sizeDelta 20, a centred pivot and no
    // move, the anchor box is 100 to 300, the size 220, the pivot at 200 and the rectangle starts
    // at 90.
    size[a] = hi[a] - lo[a] + delta[a];
    pivotAt[a] = lo[a] + (hi[a] - lo[a]) * piv[a] + move[a];
  }
  f.rect = {pivotAt[0] - size[0] * piv[0], pivotAt[1] - size[1] * piv[1], size[0], size[1]};
  // Scaling about the pivot: canvas(p) = parentMap(P + (p - P) * s).
  f.scale = {pf.scale.x * ls.x, pf.scale.y * ls.y};
  // The offset keeps the pivot in place under scaling. Pivot at 200, own scale 2 and an unscaled
  // parent give -200: point 200 maps to 200, and 210 to 220.
  f.offset = {pf.scale.x * pivotAt[0] + pf.offset.x - pivotAt[0] * f.scale.x,
              pf.scale.y * pivotAt[1] + pf.offset.y - pivotAt[1] * f.scale.y};
  f.pixelsPerUnit = pf.pixelsPerUnit;
  cachedEpoch_ = g_epoch;
  return f;
}

Rect RectTransform::rect() const {
  const Frame& f = ComputeFrame();
  return {-pivot.x * f.rect.width, -pivot.y * f.rect.height, f.rect.width, f.rect.height};
}

Vec2 RectTransform::size() const {
  const Frame& f = ComputeFrame();
  return {f.rect.width, f.rect.height};
}

Rect RectTransform::canvasRect() const {
  const Frame& f = ComputeFrame();
  float x0 = f.rect.x * f.scale.x + f.offset.x;
  float x1 = (f.rect.x + f.rect.width) * f.scale.x + f.offset.x;
  float y0 = f.rect.y * f.scale.y + f.offset.y;
  float y1 = (f.rect.y + f.rect.height) * f.scale.y + f.offset.y;
  // A negative scale swaps the mapped corners, so the lower one is picked and the extent made
  // positive.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Rect RectTransform::screenRect() const {
  Rect r = canvasRect();
  float s = ComputeFrame().pixelsPerUnit;
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 RectTransform::ScreenToLocal(Vec2 p) const {
  const Frame& f = ComputeFrame();
  float s = f.pixelsPerUnit;
  Vec2 c = p / s;
  // Undoes canvas = p * scale + offset. An axis scaled to 0 has no inverse, so 0 stands in instead
  // of a division by zero.
  float fx = f.scale.x != 0 ? (c.x - f.offset.x) / f.scale.x : 0;
  float fy = f.scale.y != 0 ? (c.y - f.offset.y) / f.scale.y : 0;
  return {fx - f.rect.x, fy - f.rect.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = parentRect();
  // Solves ComputeFrame's size formula for sizeDelta: for a width of 300 in a parent 400 wide with
  // anchors 0 and 1, sizeDelta.x becomes -100.
  Vec2 ps = parent ? parent->size() : UISystem::ScreenSize();
  if (axis == 0)
    sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetStretch(Vec2 insetMin, Vec2 insetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Insets of 10 left and 30 right in a parent 400 wide give sizeDelta -40 and a shift of -10: 360
  // wide, from 10 to 370.
  sizeDelta = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
  anchoredPosition = {(insetMin.x - insetMax.x) * 0.5f, (insetMin.y - insetMax.y) * 0.5f};
}

}  // namespace hf::ui
