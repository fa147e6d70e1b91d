// UIFreeSpin: the offer of a prize-wheel spin for a rewarded advertisement.
// The main menu's free-spin button (freeSpinConfirmationButton) opens it; the
// confirm button shows the advertisement, and its reward replaces this screen
// with the wheel ("UIWheel"). An advertisement that pays nothing leaves the
// offer open. The pop-up is shown exactly while the screen's canvas is
// enabled. Confirmations are counted for the run and reported to analytics.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/IScreen.h"
#include "game/core/PerRun.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIFreeSpin : public IScreen {
 public:
  static constexpr const char* kScreen = "UIFreeSpin";
  static constexpr const char* kWheelScreen = "UIWheel";

  /// Confirmations in this run of the program.
  static inline PerRun<int32_t> freeSpinClickCount{0};

  Handle<ui::Button> freeSpinConfirmationButton;
  Handle<ui::Button> confirmWheelButton;
  Handle<GameObject> freeSpinPopup;

  void Initialize(UIScreen& context) override;
  static void Describe(TypeBuilder<UIFreeSpin>& t);
};

}  // namespace hf
