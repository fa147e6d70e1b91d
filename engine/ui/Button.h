// Button: a selectable that reports clicks (a press and release on it while
// it is interactable). Each click runs the calls bound in scene data
// (`onClick`, named operations on components), then the C++ listeners,
// then the click stream (which completes when the button is destroyed).
// `shortcut` names the keys that also press it, space-separated script names
// ("escape", "return"); the EventSystem decides when a key reaches it.
#pragma once

#include <functional>
#include <string>

#include "engine/assets/EventBinding.h"
#include "engine/core/CallbackList.h"
#include "engine/input/Key.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"

namespace hf::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  EventBinding onClick;
  std::string shortcut;

  /// `key` is one of the shortcut's keys.
  bool HasShortcut(Key key) const;

  /// Adds a click listener; the id removes it. Listeners end with the button.
  uint64_t AddClickListener(std::function<void()> fn) { return clicked_.Add(std::move(fn)); }
  void RemoveClickListener(uint64_t id) { clicked_.Remove(id); }
  /// One item per click.
  Observable<Unit> ObserveClick() const { return clickStream_.AsObservable(); }
  /// Clicks it from code: the same as a pointer click, interactable or not.
  void Click();

  /// Clicks it when interactable.
  bool Submit() override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDestroy() override { clickStream_.OnCompleted(); }
  static void Describe(TypeBuilder<Button>& t);

 private:
  CallbackList<> clicked_;
  Subject<Unit> clickStream_;
};

}  // namespace hf::ui
