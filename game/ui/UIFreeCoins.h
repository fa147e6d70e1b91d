// UIFreeCoins: the free-coins screen. The main menu's free-coins button
// (freeCoinsConfirmationButton) opens it with its confirmation pop-up; the
// confirm button shows a rewarded advertisement, and its reward adds exactly
// kCoins coins and swaps the confirmation for the "received" pop-up (its
// animator's "In"); the received pop-up's button plays its "Out", whose end
// (in the scene data) closes the screen. An advertisement that pays nothing
// leaves coins and pop-ups as they were. Both pop-ups are hidden whenever the
// screen's canvas is found disabled (checked every frame). Confirmations are
// counted for the run and reported to analytics.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/IScreen.h"
#include "game/core/PerRun.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIFreeCoins : public IScreen {
 public:
  static constexpr const char* kScreen = "UIFreeCoins";
  static constexpr int32_t kCoins = 10;

  /// Confirmations in this run of the program.
  static inline PerRun<int32_t> freeCoinsClickCount{0};

  Handle<ui::Button> freeCoinsConfirmationButton;
  Handle<ui::Button> confirmButton;
  Handle<ui::Button> receivedButton;
  std::string coinsReceived;
  Handle<GameObject> freeCoinsConfirmationPopup;
  Handle<GameObject> receivedPopup;
  Handle<ui::Text> recievedText;
  int32_t adsAmountTest = 0;

  void Initialize(UIScreen& context) override;
  static void Describe(TypeBuilder<UIFreeCoins>& t);

 private:
  void OnReward();
};

}  // namespace hf
