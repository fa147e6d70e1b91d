// UIChallenges: the challenge list. At set-up it makes one UIChallenge entry
// per level of ChallengeConfig beside the template (then hides the template),
// and keeps the total-stars label ("{stars} / {3 x levels}") current every
// frame. Pressing an open entry starts its level in challenge mode; pressing a
// locked one shows the pop-up with why (the previous level is unfinished, or
// how many stars are missing, then scrolls to the level worth replaying).
// Any button on the pop-up dismisses it.
// Each push highlights and scrolls to the level the player should play next
// (the row before it whole at the view's top, never past the list's end);
// each pop stops the highlight.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/IScreenHandlers.h"
#include "game/ui/UIChallenge.h"
#include "game/ui/UIChallengesEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIChallenges : public IScreenPushHandler, public IScreenPopHandler {
 public:
  using Event = UIChallengesEvent;

  static constexpr const char* kHighlightParameter = "Is Highlighted";

  Handle<UIChallenge> challengeTemplate;
  Handle<ui::Text> starCount;
  Handle<GameObject> popup;
  std::string starsNeededTerm;
  std::string lastLevelTerm;
  Handle<ui::Button> closeButton;
  Handle<ui::ScrollRect> scrollRect;
  Handle<ui::RectTransform> contentPanel;
  std::vector<Handle<UIChallenge>> challengeInstances;

  void Initialize(UIScreen& context) override;
  void OnPush() override;
  void OnPop() override;

  UIChallenge* FindCurrentChallenge();
  UIChallenge* FindFirstIncompleteChallenge();
  void ScrollToChallenge(UIChallenge* challenge);
  /// The press of the entry of level `index`.
  void Start(int32_t index);

  static void Describe(TypeBuilder<UIChallenges>& t);

 private:
  UIChallenge* Entry(int32_t index) const;
  void ShowPopupMessage(const std::string& message);
  void RefreshLabel();
};

/// The congratulation screen once every level has a star; its content and
/// buttons are all scene data.
class UIFinishAllChallenge : public IScreen {
 public:
  static constexpr const char* kScreenName = "UIFinishAllChallenge";
  void Initialize(UIScreen&) override {}
  static void Describe(TypeBuilder<UIFinishAllChallenge>&) {}
};

}  // namespace hf
