// ToggleGroup: keeps at most one of its toggles on. Turning one on turns the
// others off; unless allowSwitchOff, the one that is on cannot be clicked off.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  /// The toggle that is on, or null.
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }

  // Called by toggles.
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyOn(Toggle* on);

  static void Describe(TypeBuilder<ToggleGroup>& t);

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace hf::ui
