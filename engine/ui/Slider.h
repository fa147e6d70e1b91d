// Slider: a value between minValue and maxValue (whole numbers only when
// wholeNumbers) set by pressing or dragging along it. The value follows the
// pointer's place within the handle's parent rectangle (else the fill's
// parent, else the slider's own). The fill rectangle is anchored to cover
// the filled fraction and the handle is anchored at it. Each change runs the
// calls bound in scene data (`onValueChanged`, passed the value where the
// operation takes one) and then the C++ listeners; setting the same value
// again reports nothing.
#pragma once

#include <functional>

#include "engine/assets/EventBinding.h"
#include "engine/core/CallbackList.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"

namespace hf::ui {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  EventBinding onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const { return InverseLerp(minValue, maxValue, value); }
  void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }
  uint64_t AddValueListener(std::function<void(float)> fn) { return changed_.Add(std::move(fn)); }
  void RemoveValueListener(uint64_t id) { changed_.Remove(id); }
  /// One item per change of value (after the listeners); completes when destroyed.
  Observable<float> ObserveValue() const { return valueStream_.AsObservable(); }

  /// Moves the value a tenth of the range (whole numbers: at least one) to
  /// the right (+1) or left (-1), on screen, whichever way the slider runs.
  bool Step(int direction) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Awake() override;
  void OnDestroy() override { valueStream_.OnCompleted(); }
  static void Describe(TypeBuilder<Slider>& t);

 private:
  float Constrain(float v) const;
  void Apply(float v, bool notify);
  void SetFromPointer(Vec2 screenPoint);
  void UpdateVisuals();
  CallbackList<float> changed_;
  Subject<float> valueStream_;
};

}  // namespace hf::ui
