/*
 * Relays six kinds of pointer notice to two audiences. Each handler passes its kind and its own
 * binding to Fire, which invokes the scene-data calls first and the C++ listeners after them. The
 * bound calls are given no event data; the listeners get both the kind and the event, so one
 * listener can tell the notices apart.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace hf::ui {

HF_COMPONENT(EventTrigger);

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) {
  t.Field("onPointerDown", &EventTrigger::onPointerDown)
      .Field("onPointerUp", &EventTrigger::onPointerUp)
      .Field("onPointerClick", &EventTrigger::onPointerClick)
      .Field("onBeginDrag", &EventTrigger::onBeginDrag)
      .Field("onDrag", &EventTrigger::onDrag)
      .Field("onEndDrag", &EventTrigger::onEndDrag);
}

void EventTrigger::Awake() {
  RectTransform::Of(gameObject());
}

void EventTrigger::Fire(TriggerKind kind, const EventBinding& binding, const PointerEventData& e) {
  // A bound call may destroy this component, so listeners_ is touched only if the handle still
  // holds.
  Handle<EventTrigger> self(this);
  binding.Invoke();
  if (self) listeners_.Invoke(kind, e);
}

void EventTrigger::OnPointerDown(const PointerEventData& e) {
  Fire(TriggerKind::PointerDown, onPointerDown, e);
}
void EventTrigger::OnPointerUp(const PointerEventData& e) {
  Fire(TriggerKind::PointerUp, onPointerUp, e);
}
void EventTrigger::OnPointerClick(const PointerEventData& e) {
  Fire(TriggerKind::PointerClick, onPointerClick, e);
}
void EventTrigger::OnBeginDrag(const PointerEventData& e) {
  Fire(TriggerKind::BeginDrag, onBeginDrag, e);
}
void EventTrigger::OnDrag(const PointerEventData& e) {
  Fire(TriggerKind::Drag, onDrag, e);
}
void EventTrigger::OnEndDrag(const PointerEventData& e) {
  Fire(TriggerKind::EndDrag, onEndDrag, e);
}

}  // namespace hf::ui
