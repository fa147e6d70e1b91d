// UIMainMenu: the main menu, the start screen. It starts endless mode, keeps
// the free-coins and prize-wheel buttons usable only while a rewarded
// advertisement is ready, offers the removal of advertisements, badges the
// shop button while the player can afford an unowned item, and, every time
// the menu is shown, opens the congratulation screen a second later once
// every level has a star. The other buttons open their screens through
// UIScreen.Open in the scene data.
//
// Greeting pop-ups: once per menu object, after the opening move, it asks for
// the seasonal event message (UIEventMessage::Event::EventMessage) until the
// player has seen it ("XMasEventShown" 1), and for the bundle offer
// (UIBundleOffer::Event::BundleOffer) from then on; every time the menu is
// shown after an even number (above 0) of levels started in this run, it asks
// for the bundle offer again half a second later.
//
// Shared for the whole program: isMenuDoneTransition (set when the menu's
// opening move of the character has ended; the menu's first-time actions wait
// for it) and the current menu's free-coins effect, which the screens that
// return to the menu show again.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "game/ui/IScreenHandlers.h"
#include "game/ui/UIMainMenuEvent.h"
#include "game/core/PerRun.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIMainMenu : public IScreenPushHandler, public IScreenPopHandler {
 public:
  using Event = UIMainMenuEvent;

  static constexpr const char* kFinishAllScreen = "UIFinishAllChallenge";
  /// Settings key: 1 once the player has seen the seasonal event message.
  static constexpr const char* kEventShownKey = "XMasEventShown";
  /// Seconds of game time between the menu showing and the bundle-offer request.
  static constexpr double kBundleOfferDelay = 0.5;

  /// Set when the menu's opening move of the character has ended.
  static inline PerRun<ReactiveProperty<bool>> isMenuDoneTransition{false};
  static inline Handle<GameObject> FreeCoinsParticle;
  static inline PerRun<bool> isTitleAnalyticsLogged{false};
  static inline PerRun<bool> isMenuAnalyticsLogged{false};

  Handle<ui::Button> endlessButton;
  std::string endlessSceneName = "Endless";
  Handle<GameObject> previewGroup;
  Handle<ui::Button> freeCoinsButton;
  Handle<ui::Button> spinWheelButton;
  Handle<ui::Button> removeAdsButton;
  Handle<GameObject> freeCoinsParticle;
  Handle<GameObject> shopNotif;
  Handle<GameObject> tutorialObjects;

  void Initialize(UIScreen& context) override;
  void OnPush() override;
  void OnPop() override {}
  /// Shows shopNotif exactly when `coins` pay for an unowned skin or trail that
  /// is sold (not reward-exclusive).
  void CheckCoinsForShop(int32_t coins);

  static void ShowFreeCoinsParticle();
  static void HideFreeCoinsParticle();
  /// True when every level of ChallengeConfig has at least one star.
  static bool AllChallengesHaveAStar();

  static void Describe(TypeBuilder<UIMainMenu>& t);

 private:
  void Greet(UIScreen& context);
  static void AskForBundleOffer();
};

}  // namespace hf
