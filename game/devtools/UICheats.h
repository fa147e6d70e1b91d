// UICheats: the cheats screen, for testers. At set-up it copies the button
// template into `container` once per cheat, in this order, each with its
// label: "Add 10 Coins", "Add 100 Coins", "Add 1000 Coins", "Subtract 10
// Coins", "Subtract 100 Coins", "Subtract 1000 Coins" (the coin count may go
// below zero), "Unlock All Levels" (every challenge of ChallengeConfig
// completed with two stars, in order); then hides the template. Each copy
// runs its cheat on every click for as long as it exists. The screen's own
// close button is scene data. Opened by CheatListener.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IScreen.h"

namespace hf {

template <class T>
class TypeBuilder;

class UICheats : public IScreen {
 public:
  struct Row {
    const char* label;
    std::function<void()> action;
  };

  Handle<ui::RectTransform> container;
  Handle<ui::Button> buttonTemplate;

  /// The cheats in the order the screen lists them.
  static std::vector<Row> Rows();

  void Initialize(UIScreen& context) override;
  static void Describe(TypeBuilder<UICheats>& t);
};

}  // namespace hf
