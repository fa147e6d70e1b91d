/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Presses,
 * drags and keyboard steps are turned into a value by SetFromPointer or Step and go through
 * SetValue to Apply, which constrains it, updates the visuals and then notifies. Awake constrains
 * the initial value and updates the visuals without notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace hf::ui {

HF_COMPONENT(Slider);

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Base<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
  Selectable::Awake();
  value = Constrain(value);
  UpdateVisuals();
}

float Slider::Constrain(float v) const {
  // Sorted because std::clamp requires its low bound not to exceed the high one, and minValue may
  // be the larger.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  Apply(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Apply(v, false);
}

void Slider::Apply(float v, bool notify) {
  v = Constrain(v);
  // Compared after constraining, so dragging on past an end reports nothing.
  if (v == value) return;
  value = v;
  UpdateVisuals();
  if (!notify) return;
  // A callback may destroy this slider; the handle then tests false and the remaining members are
  // not touched. The value is read again for each call, so if a callback sets a new one, later
  // calls pass that.
  Handle<Slider> self(this);
  onValueChanged.Invoke(Json(value));
  if (self) changed_.Invoke(value);
  if (self) valueStream_.OnNext(value);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = horizontal ? 0 : 1;
  auto set = [](Vec2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.Get()) {
    // Both anchors are reset first, so nothing remains from an earlier direction. At t = 0.25 the
    // fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    if (reversed)
      set(fill->anchorMin, axis, 1 - t);
    else
      set(fill->anchorMax, axis, t);
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {0, 0};
    handle->anchorMax = {1, 1};
    // Equal anchors pin the handle to one point along the axis, while across it the handle stays
    // stretched.
    float at = reversed ? 1 - t : t;
    set(handle->anchorMin, axis, at);
    set(handle->anchorMax, axis, at);
  }
}

void Slider::SetFromPointer(Vec2 p) {
  // The handle's anchors are fractions of this same parent, so measuring the pointer in it puts
  // the handle under the pointer.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
  if (!area) area = &RectTransform::Of(gameObject());
  Vec2 local = area->ScreenToLocal(p);
  Vec2 size = area->size();
  bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float extent = horizontal ? size.x : size.y;
  // An area without extent has no fraction to offer, so the value stays.
  if (extent <= 0) return;
  // At 50 along an extent of 200, t is 0.25, or 0.75 when reversed; beyond either end it holds at
  // that end.
  float t = Clamp01((horizontal ? local.x : local.y) / extent);
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

bool Slider::Step(int direction) {
  if (!IsInteractable() || direction == 0) return false;
  const bool reversed = this->direction == SliderDirection::RightToLeft ||
                        this->direction == SliderDirection::TopToBottom;
  float step = (maxValue - minValue) / 10;
  // A range of 3 gives a step of 0.3, which rounds to 0, so at least 1 is used to keep the key
  // working.
  if (wholeNumbers) step = std::max(1.0f, std::round(step));
  // The comparison flips the sign on a reversed slider: Right lowers a right-to-left value, which
  // still moves the handle right.
  SetValue(value + ((direction > 0) != reversed ? step : -step));
  return true;
}

}  // namespace hf::ui
