// Dropdown: a selectable showing the chosen one of a list of options. A click
// opens a pop-up list below it (above when there is no room below) on a
// canvas of its own, drawn over every other screen, with a transparent
// blocker behind it: clicking an item chooses it and closes the list,
// clicking anywhere else (or Escape) just closes it. Under the keyboard the
// open list holds the focus, starting on the chosen item. A list longer than maxVisibleItems
// scrolls. captionText shows the chosen option's text. Each change of value
// runs the calls bound in scene data (`onValueChanged`, passed the index
// where the operation takes one) and then the C++ listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/EventBinding.h"
#include "engine/core/CallbackList.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"

namespace hf::ui {

class Text;

struct OptionData {
  std::string text;
  std::string sprite;  ///< image name, shown by nothing yet; kept for data
  static void Describe(TypeBuilder<OptionData>& t);
};

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  std::vector<OptionData> options;
  int value = 0;
  Handle<Text> captionText;
  EventBinding onValueChanged;
  // The pop-up list's look, in canvas units.
  float itemHeight = 56;
  float fontSize = 30;
  int maxVisibleItems = 6;
  Color listColor = Color::Hex(0x263238);
  Color itemColor = Color::Hex(0x37474f);
  Color selectedColor = Color::Hex(0x1e88e5);
  Color itemTextColor = Color::White();

  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& more);
  /// Shows the chosen option's text in captionText.
  void RefreshShownValue();
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  uint64_t AddValueListener(std::function<void(int)> fn) { return changed_.Add(std::move(fn)); }
  void RemoveValueListener(uint64_t id) { changed_.Remove(id); }
  /// One item per change of value (after the listeners); completes when destroyed.
  Observable<int> ObserveValue() const { return valueStream_.AsObservable(); }

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.Get() != nullptr; }
  /// The open pop-up list's root object, or null.
  GameObject* listObject() const { return list_.Get(); }

  /// Opens or closes the list, as a click does.
  bool Submit() override;
  void OnPointerClick(const PointerEventData& e) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<Dropdown>& t);

 private:
  void Apply(int v, bool notify);
  CallbackList<int> changed_;
  Subject<int> valueStream_;
  Handle<GameObject> list_;
};

}  // namespace hf::ui
