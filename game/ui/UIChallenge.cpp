/*
 * Fills one list entry from a level index and keeps it current. Initialize sets the number and the
 * gift mark, then runs UpdateLock before ShowStars, because the stars are shown or hidden by the
 * lock overlay's active state. Each completion the player reports repeats those two steps after
 * the star total has been recounted. The static checks need only an index, so the list can ask
 * them without an entry.
 */
#include "game/ui/UIChallenge.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/Level.h"
#include "game/player/Player.h"

namespace hf {

HF_COMPONENT(UIChallenge);

void UIChallenge::Describe(TypeBuilder<UIChallenge>& t) {
  t.Field("startButton", &UIChallenge::startButton)
      .Field("levelText", &UIChallenge::levelText)
      .Field("starGraphics", &UIChallenge::starGraphics)
      .Field("wonSprite", &UIChallenge::wonSprite)
      .Field("unwonSprite", &UIChallenge::unwonSprite)
      .Field("lockedScreen", &UIChallenge::lockedScreen)
      .Field("giftLogo", &UIChallenge::giftLogo)
      .Field("levelIndex", &UIChallenge::levelIndex);
}

const ChallengeConfig* UIChallenge::Challenges() {
  // Through the resource locator, like every configuration asset: found once
  // and kept for the run (list entries keep pointers into it), and a missing
  // or broken file is remembered as absent, so it is reported once rather
  // than on every frame that asks.
  return ResourceLocator::Locate<ChallengeConfig>();
}

void UIChallenge::Awake() {
  animator_ = gameObject().GetComponent<Animator>();
}

bool UIChallenge::checkUnlock(int32_t index) {
  const ChallengeConfig::Challenge* challenge = ChallengeConfig::Find(index);
  // An index for which no challenge is found counts as locked.
  if (!challenge) return false;
  return ServiceLocator::Locate<Level>().starCount >= challenge->starsRequired &&
         ServiceLocator::Locate<Player>().CanStartChallenge(index);
}

bool UIChallenge::CheckHasReward(int32_t index) {
  const ChallengeConfig::Challenge* challenge = ChallengeConfig::Find(index);
  return challenge && (challenge->hasPowerup || challenge->hasSkin || challenge->hasTrail);
}

void UIChallenge::Initialize(int32_t index) {
  levelIndex = index;
  if (ui::Text* text = levelText.Get()) text->SetText(std::to_string(index + 1));
  Player& player = ServiceLocator::Locate<Player>();
  // The mark falls on indexes 19, 39 and so on, which are shown as levels 20 and 40. Having won
  // the level's first star counts as having claimed the reward.
  if ((index + 1) % 20 == 0 && !player.IsStarAcquired(index, 0) && CheckHasReward(index)) {
    if (GameObject* gift = giftLogo.Get()) gift->SetActive(true);
  }
  // An entry without a start button gets only its number and gift mark; its lock and stars stay as
  // they were set up.
  if (startButton) {
    UpdateLock();
    ShowStars(player);
  }
  // The callback captures this, which holds because AddTo ends the subscription together with the
  // entry.
  player.OnChallengeCompleted()
      .Subscribe([this](const Player::CompletedChallenge&) {
        // Recounted first, because checkUnlock compares this total with starsRequired; an old
        // total could leave a newly opened level locked.
        ServiceLocator::Locate<Level>().UpdateStarCount();
        if (!startButton) return;
        UpdateLock();
        ShowStars(ServiceLocator::Locate<Player>());
      })
      .AddTo(*this);
}

void UIChallenge::UpdateLock() {
  GameObject* lock = lockedScreen.Get();
  if (!lock) return;
  if (checkUnlock(levelIndex)) {
    lock->SetActive(false);
    return;
  }
  lock->SetActive(true);
  const ChallengeConfig::Challenge* challenge = ChallengeConfig::Find(levelIndex);
  Transform& t = lock->transform();
  // The number goes on the overlay's first child if that has a text; otherwise the lock shows
  // without one.
  if (challenge && t.childCount() > 0) {
    if (auto* label = t.GetChild(0)->gameObject().GetComponent<ui::Text>()) {
      label->SetText(std::to_string(challenge->starsRequired));
    }
  }
}

void UIChallenge::ShowStars(const Player& player) {
  GameObject* lock = lockedScreen.Get();
  // An entry without an overlay counts as unlocked here, so its stars are drawn.
  bool locked = lock && lock->activeSelf();
  for (size_t k = 0; k < starGraphics.size(); ++k) {
    ui::Graphic* star = starGraphics[k].Get();
    // The place in starGraphics is the star's number, so an empty slot is skipped without shifting
    // the stars after it.
    if (!star) continue;
    star->SetEnabled(!locked);
    const bool won = player.IsStarAcquired(levelIndex, static_cast<int32_t>(k));
    star->color = won ? Color::White() : kUnwonStar;
    const std::string& sprite = won ? wonSprite : unwonSprite;
    if (auto* image = dynamic_cast<ui::Image*>(star); image && !sprite.empty())
      image->sprite = sprite;
  }
}

Observable<Unit> UIChallenge::OnStartClick() const {
  if (ui::Button* button = startButton.Get()) return button->ObserveClick();
  // A completed stream lets callers subscribe without first testing for a button.
  return Observable<Unit>::Completed();
}

void UIChallenge::Update() {
  // Developer aid: B opens every level shown.
  if (Input::GetKeyDown(Key::B)) {
    // This only makes the button clickable; UIChallenges::Start still applies checkUnlock before
    // it loads a level.
    if (ui::Button* button = startButton.Get()) button->interactable = true;
  }
}

}  // namespace hf
