// UIChallenge: one entry of the challenge list: its level number, one graphic
// per star (white when won, grey otherwise, drawn only while unlocked; an
// image among them also takes wonSprite or unwonSprite, when set, so that a
// won star differs from one still to win in shape and not in colour alone), a lock
// overlay naming the stars the level needs, and a gift mark on every twentieth
// level that holds an unclaimed reward. It follows the player's completions
// for as long as it exists.
//
// Unlock rule: level i is open exactly when the player's star total reaches
// its starsRequired and level i-1 is completed (level 0 always may start).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace hf {

template <class T>
class TypeBuilder;
class Player;
class ChallengeConfig;

class UIChallenge : public Component {
 public:
  /// Colour of a star not won yet.
  static constexpr Color kUnwonStar{0.6f, 0.6f, 0.6f, 1.0f};

  Handle<ui::Button> startButton;
  Handle<ui::Text> levelText;
  std::vector<Handle<ui::Graphic>> starGraphics;
  /// Sprites of a won star and of one not won yet; empty keeps the image's own.
  std::string wonSprite;
  std::string unwonSprite;
  Handle<GameObject> lockedScreen;
  Handle<GameObject> giftLogo;
  int32_t levelIndex = 0;

  void Initialize(int32_t index);
  void ShowStars(const Player& player);
  /// Applies the unlock rule to the lock overlay.
  void UpdateLock();
  static bool checkUnlock(int32_t index);
  static bool CheckHasReward(int32_t index);
  /// The level list; null (with one error per program run) while the game
  /// has none or its file is broken, so the menus still open.
  static const ChallengeConfig* Challenges();
  /// Clicks of startButton (never emits without one).
  Observable<Unit> OnStartClick() const;
  Animator* animator() const { return animator_.Get(); }

  void Awake() override;
  void Update() override;
  static void Describe(TypeBuilder<UIChallenge>& t);

 private:
  Handle<Animator> animator_;
};

}  // namespace hf
