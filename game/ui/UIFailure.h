// UIFailure: the endless run's failure screen, shown when a shot fails with
// no life left. It runs the level settings screen's set-up and push (button
// sound, the game paused while it is open; closing it resumes) and offers to
// continue the run: for coins, after a confirmation pop-up, at 20, then 50,
// then 100 coins (three paid continues, then the coin button stays off until
// the level is retried), or for a rewarded advertisement (usable while one
// is ready, when the game is online). A continue gives the run its lives
// back, publishes Endless::Event::TryAgain and closes the screen.
//
// A retry of the level (Event::Retry) resets the price to 20. The pop-up's
// message is the text found in `popupText` at set-up (a localisation term or
// a plain text), with {0} for the price. A best endless score above 4 earns
// the skin with ID 11 once, shown in the reward pop-ups (the first of them
// shows the skin's icon in its child "Icon"). Counts take their plural form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UILevelSettings.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIFailure : public UILevelSettings {
 public:
  static constexpr const char* kScreenName = "UIFailure";
  static constexpr int32_t kFirstCost = 20;
  /// Paid continues allowed since the last retry of the level.
  static constexpr int32_t kMaxPaidContinues = 3;
  /// The endless reward: this skin, for a best score above kRewardScore.
  static constexpr int32_t kRewardSkin = 11;
  static constexpr int32_t kRewardScore = 4;

  Handle<ui::Button> payCoinsButton;
  Handle<ui::Button> adsButton;
  Handle<GameObject> buyPopup;
  Handle<ui::Button> confirmBuy;
  Handle<ui::Button> cancelBuy;
  Handle<ui::Text> popupText;
  Handle<ui::Text> costText;
  std::vector<Handle<GameObject>> popupWindow;

  /// Continues bought since the last retry of the level.
  int32_t retryCount = 0;
  /// Coins the next continue costs.
  int32_t retryCost = kFirstCost;
  std::string defaultPopupText;

  void Initialize(UIScreen& context) override;
  void OnPush() override;

  /// Continues the run (see the header comment).
  void TryAgain();
  /// The price after retryCount continues: 50 after one, 100 after two.
  void UpdateRetryPrice();

  static void Describe(TypeBuilder<UIFailure>& t);

 private:
  void ShowCost();
};

}  // namespace hf
