// EventTrigger: passes the pointer notices its object receives to calls bound
// in scene data, so a plain area of the screen (a full-screen drag area, a
// click catcher) can drive named operations on game components without code:
//   {"type": "EventTrigger", "onBeginDrag": [{"target": "#Ragdoll",
//     "component": "Ragdoll", "method": "OnDragStart"}]}
// The object needs a graphic that catches the pointer (an Image, possibly
// fully transparent). C++ code can listen to the same notices.
#pragma once

#include <functional>

#include "engine/assets/EventBinding.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

enum class TriggerKind { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  EventBinding onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

  uint64_t AddListener(std::function<void(TriggerKind, const PointerEventData&)> fn) {
    return listeners_.Add(std::move(fn));
  }
  void RemoveListener(uint64_t id) { listeners_.Remove(id); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void Awake() override;
  static void Describe(TypeBuilder<EventTrigger>& t);

 private:
  void Fire(TriggerKind kind, const EventBinding& binding, const PointerEventData& e);
  CallbackList<TriggerKind, const PointerEventData&> listeners_;
};

}  // namespace hf::ui
