// Button: a selectable that reports clicks (a press and release on it while
// it is interactable). Each click runs the calls bound in scene data
// (`onClick`, named operations on components) and then the C++ listeners.
#pragma once

#include <functional>

#include "engine/assets/EventBinding.h"
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace hf::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  EventBinding onClick;

  /// Adds a click listener; the id removes it. Listeners end with the button.
  uint64_t AddClickListener(std::function<void()> fn) { return clicked_.Add(std::move(fn)); }
  void RemoveClickListener(uint64_t id) { clicked_.Remove(id); }
  /// Clicks it from code: the same as a pointer click, interactable or not.
  void Click();

  void OnPointerClick(const PointerEventData& e) override;
  static void Describe(TypeBuilder<Button>& t);

 private:
  CallbackList<> clicked_;
};

}  // namespace hf::ui
