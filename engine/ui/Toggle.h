// Toggle: an on/off selectable. A click flips it (a toggle of a group that
// does not allow switching off stays on). `graphic` (the check mark) is
// enabled exactly while it is on. Each change runs the calls bound in scene
// data (`onValueChanged`, passed the new value where the operation takes
// one) and then the C++ listeners.
#pragma once

#include <functional>

#include "engine/assets/EventBinding.h"
#include "engine/core/CallbackList.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"

namespace hf::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn = true;
  Handle<Graphic> graphic;
  Handle<ToggleGroup> group;
  EventBinding onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  uint64_t AddValueListener(std::function<void(bool)> fn) { return changed_.Add(std::move(fn)); }
  void RemoveValueListener(uint64_t id) { changed_.Remove(id); }
  /// One item per change of value (after the listeners); completes when destroyed.
  Observable<bool> ObserveValue() const { return valueStream_.AsObservable(); }

  /// Flips it, as a click does.
  bool Submit() override;
  void OnPointerClick(const PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { valueStream_.OnCompleted(); }
  static void Describe(TypeBuilder<Toggle>& t);

 private:
  void Apply(bool on, bool notify);
  CallbackList<bool> changed_;
  Subject<bool> valueStream_;
};

}  // namespace hf::ui
