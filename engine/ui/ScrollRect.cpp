/*
 * Scrolls by changing the content's anchoredPosition. Dragging, the wheel, inertia and the public
 * setters all end in MoveTo, which corrects the position through ClampDelta and tells listeners
 * only when it really changed. OnDrag also measures a velocity, which LateUpdate carries on and
 * slows after release. Content and viewport are compared as rectangles in canvas units.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace hf::ui {

HF_COMPONENT(ScrollRect);

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

void ScrollRect::Awake() {
  RectTransform& view = *View();
  if (!view.gameObject().GetComponent<RectMask>()) view.gameObject().AddComponent<RectMask>();
}

// Never null: without a viewport it falls back to this object's RectTransform, adding one if
// needed.
RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return &RectTransform::Of(gameObject());
}

// Tries the position on the content itself, measures the rectangle and puts the old position back,
// without telling listeners. Don't call it inside a CacheScope: a frame already cached there would
// ignore the trial position.
Vec2 ScrollRect::ClampDelta(Vec2 position) const {
  RectTransform* c = content.Get();
  if (!c || movementType == MovementType::Unrestricted) return {};
  Vec2 saved = c->anchoredPosition;
  c->anchoredPosition = position;
  Rect cr = c->canvasRect();
  c->anchoredPosition = saved;
  Rect vr = View()->canvasRect();
  Vec2 d;
  // Horizontal: content wider than the view may not leave a gap at either side.
  if (cr.width <= vr.width)
    d.x = vr.x - cr.x;
  else if (cr.x > vr.x)
    d.x = vr.x - cr.x;
  else if (cr.x + cr.width < vr.x + vr.width)
    d.x = vr.x + vr.width - (cr.x + cr.width);
  // Vertical: lists hang from the top.
  float ctop = cr.y + cr.height, vtop = vr.y + vr.height;
  // Content that fits is pinned to the top. For a view from 0 to 100 and content 300 tall at -210,
  // the top is at 90, so d.y is 10 and the content ends at -200.
  if (cr.height <= vr.height)
    d.y = vtop - ctop;
  else if (ctop < vtop)
    d.y = vtop - ctop;
  else if (cr.y > vr.y)
    d.y = vr.y - cr.y;
  return d;
}

void ScrollRect::MoveTo(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 d = ClampDelta(p);
  p += d;
  // Compared after clamping, so pushing against a limit calls no listener.
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  // Computed after the assignment, so listeners get the new position.
  changed_.Invoke(normalizedPosition());
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  MoveTo(p);
}

void ScrollRect::ScrollIntoView(const RectTransform& target) {
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (!c || !view) return;
  Rect v = view->canvasRect(), t = target.canvasRect();
  // Per axis: the shift that brings the far edge in, then the near one (a
  // target larger than the view shows its top or left).
  auto shift = [](float viewMin, float viewSize, float min, float size, bool topFirst) {
    // The last test wins, which decides the edge shown when both can't fit. View 0 to 100, target
    // from -50 and 120 tall, top first: s is 50, then 30, leaving the target at -20 to 100 with
    // its top visible.
    float s = 0;
    if (topFirst) {
      if (min < viewMin) s = viewMin - min;
      if (min + size + s > viewMin + viewSize) s = viewMin + viewSize - (min + size);
    } else {
      if (min + size > viewMin + viewSize) s = viewMin + viewSize - (min + size);
      if (min + s < viewMin) s = viewMin - min;
    }
    return s;
  };
  Vec2 d;
  if (horizontal) d.x = shift(v.x, v.width, t.x, t.width, false);
  if (vertical) d.y = shift(v.y, v.height, t.y, t.height, true);
  // Leftover inertia would otherwise carry the target out of view again.
  StopMovement();
  if (d != Vec2{}) MoveTo(c->anchoredPosition + d);
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  Rect cr = c->canvasRect(), vr = View()->canvasRect();
  Vec2 n;
  // The share of the overhang lying left of the view: content 300 wide at -50 in a view 100 wide
  // at 0 gives 50 / 200 = 0.25. Content that fits has no overhang to divide by and reports left
  // and top, where clamping holds it.
  n.x = cr.width > vr.width ? Clamp01((vr.x - cr.x) / (cr.width - vr.width)) : 0;
  n.y = cr.height > vr.height ? Clamp01((vr.y - cr.y) / (cr.height - vr.height)) : 1;
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  RectTransform* c = content.Get();
  if (!c) return;
  Rect cr = c->canvasRect(), vr = View()->canvasRect();
  Vec2 p = c->anchoredPosition;
  // The inverse of normalizedPosition: finds where the content's edge should be and adds the
  // difference from where it is. An axis that fits is left to MoveTo.
  if (cr.width > vr.width) p.x += (vr.x - Clamp01(n.x) * (cr.width - vr.width)) - cr.x;
  if (cr.height > vr.height) p.y += (vr.y - Clamp01(n.y) * (cr.height - vr.height)) - cr.y;
  velocity_ = {};
  MoveTo(p);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  // The other axis is read back and passed in again so that it keeps its place.
  SetNormalizedPosition({normalizedPosition().x, v});
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalizedPosition({v, normalizedPosition().y});
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c) return;
  dragging_ = true;
  velocity_ = {};
  dragStartContent_ = c->anchoredPosition;
  dragStartPointer_ = e.position - e.delta;  // where this frame's movement began
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c || !dragging_) return;
  // Pointer positions are in pixels and the content moves in canvas units, hence the division.
  float s = c->scaleFactor();
  Vec2 moved = (e.position - dragStartPointer_) / (s > 0 ? s : 1);
  // Measured from the start of the drag, not added up per event, so a pointer that overshoots a
  // limit must come back to that point before the content follows again.
  Vec2 target = dragStartContent_;
  if (horizontal) target.x += moved.x;
  if (vertical) target.y += moved.y;
  Vec2 before = c->anchoredPosition;
  MoveTo(target);
  float dt = Time::UnscaledDeltaTime();
  // Uses the movement left after clamping, so dragging against a limit builds up no speed.
  if (dt > 0) velocity_ = (c->anchoredPosition - before) / dt;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(const PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c || dragging_) return;
  Vec2 target = c->anchoredPosition;
  // Content hangs from the top: a larger y has it moved up, showing what is below.
  if (vertical) target.y -= e.scroll.y * scrollSensitivity;
  if (horizontal) target.x -= e.scroll.x * scrollSensitivity;
  // The wheel takes over from any inertia still running.
  velocity_ = {};
  MoveTo(target);
}

void ScrollRect::OnDisable() {
  // A drag cut short by disabling would otherwise keep blocking the wheel and inertia.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c || dragging_ || !inertia || velocity_ == Vec2{}) return;
  float dt = Time::UnscaledDeltaTime();
  Vec2 target = c->anchoredPosition + velocity_ * dt;
  // Needed only to learn which axis hits a limit; MoveTo does its own clamping.
  Vec2 d = ClampDelta(target);
  // Hitting a limit stops the motion along that axis.
  if (d.x != 0) velocity_.x = 0;
  if (d.y != 0) velocity_.y = 0;
  MoveTo(target);
  // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls to
  // 135 after one second, however many frames that takes.
  velocity_ *= std::pow(decelerationRate, dt);
  // The decay approaches zero without reaching it, so motion under one unit per second is ended
  // here.
  if (velocity_.Length() < 1) velocity_ = {};
}

}  // namespace hf::ui
