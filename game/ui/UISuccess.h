// UISuccess: the success screen of a challenge level. It runs the level
// settings screen's set-up (so it may carry the same sliders, retry and menu
// buttons) but not its push: opening it neither pauses the game nor plays a
// sound. Closing it resumes, as the level settings screen does.
//
// On push: publishes Event::OpenSuccess; hands out the reward of every
// twentieth challenge once per device (the setting "RewardGot{c}" remembers
// it), showing the reward pop-ups; offers the prize wheel after a 3-star
// result or the all-stars advertisement otherwise (both usable only while a
// rewarded advertisement is ready, when the game is online); starts the star
// tally unless a reward pop-up is up (its button starts the tally then); and
// recounts the player's stars.
//
// Next level: publishes Event::NextLevel, then swaps the level scene for the
// next challenge's when it exists and the player holds the stars it needs,
// else unloads the level and environment scenes (this screen's scene stays)
// and opens the start screen. `popupText` is the reward line's format ({0}
// the reward's name), a localisation term or a plain text. A challenge's
// rewards are all named, comma-separated ("3 Portal powerups, Astronaut"),
// the powerups with their count (kPowerupRewardTerm's plural forms), and
// the icon is the last one's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/core/PowerupType.h"
#include "game/ui/UILevelSettings.h"
#include "game/ui/UISuccessEvent.h"

namespace hf {

template <class T>
class TypeBuilder;
class Powerup;
class Skin;
class Trail;

class UISuccess : public UILevelSettings {
 public:
  using Event = UISuccessEvent;

  static constexpr const char* kRewardKeyFormat = "RewardGot{0}";
  /// Plural forms of "{0} {1} powerups" ({0} the count, {1} the powerup's name).
  static constexpr const char* kPowerupRewardTerm = "Result/PowerupReward";
  /// Challenges whose number (index + 1) is a multiple of this carry a reward.
  static constexpr int kRewardEvery = 20;
  static constexpr const char* kWheelScreen = "UIWheel";

  Handle<ui::Button> nextButton;
  Handle<ui::Button> allStarsButton;
  Handle<ui::Button> spinWheelButton;
  Handle<ui::Button> installButton;
  std::vector<Handle<GameObject>> popupWindow;
  std::string popupText;

  void Initialize(UIScreen& context) override;
  void OnPush() override;

  /// The challenge's entry has a powerup, skin or trail reward.
  static bool CheckHasReward(int32_t challengeIndex);
  static const Powerup* PowerupSearch(PowerupType type);
  static const Skin* SkinSearch(int32_t id);
  static const Trail* TrailSearch(int32_t id);
  /// The setting that remembers a challenge's reward was handed out.
  static std::string RewardKey(int32_t challengeIndex);

  void NextLevel();
  /// Leaves challenge `challengeIndex` for the next one when there is one
  /// and the star total reaches what it needs; otherwise unloads the level
  /// and the environment scene and opens the start screen over the menu,
  /// with the free-coins glow. The loading outlives the success screen.
  static void GoOnFrom(int32_t challengeIndex);

  static void Describe(TypeBuilder<UISuccess>& t);

 private:
  void GiveReward(int32_t challengeIndex);
  void SetPopup(const std::string& name, const std::string& icon);
};

}  // namespace hf
