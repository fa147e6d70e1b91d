/*
 * Builds the challenge list by copying a template entry for each configured level, and starts or
 * refuses the level that is clicked. Initialize fills challengeInstances in level order, and the
 * other methods look entries up there by level index. Start either loads the level's scene or
 * explains the refusal in the pop-up and scrolls to a level that can help. OnPush chooses the
 * current level, announces it to the entries through the message broker and scrolls to it, so
 * Initialize has to run before it.
 */
#include "game/ui/UIChallenges.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/FastForwardConfig.h"
#include "game/level/Level.h"
#include "game/level/LevelConfig.h"
#include "game/player/Player.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UIChallenges, IScreen);
HF_TYPE_OF(UIFinishAllChallenge, IScreen);

void UIChallenges::Describe(TypeBuilder<UIChallenges>& t) {
  t.Field("challengeTemplate", &UIChallenges::challengeTemplate)
      .Field("starCount", &UIChallenges::starCount)
      .Field("popup", &UIChallenges::popup)
      .Field("starsNeededTerm", &UIChallenges::starsNeededTerm)
      .Field("lastLevelTerm", &UIChallenges::lastLevelTerm)
      .Field("closeButton", &UIChallenges::closeButton)
      .Field("scrollRect", &UIChallenges::scrollRect)
      .Field("contentPanel", &UIChallenges::contentPanel);
}

namespace {

const ChallengeConfig* Challenges() {
  return UIChallenge::Challenges();
}

// Goes depth first and takes the object's own button before its children's, so buttons nested at
// any depth are collected.
void CollectButtons(Transform& t, std::vector<ui::Button*>& out) {
  if (auto* b = t.gameObject().GetComponent<ui::Button>()) out.push_back(b);
  for (Transform* child : t.children()) CollectButtons(*child, out);
}

}  // namespace

void UIChallenges::Initialize(UIScreen& context) {
  UIChallenge* original = challengeTemplate.Get();
  // Without a template nothing is set up: no entries, no label updates and no pop-up buttons.
  if (!original) return;
  // Counted before anything reads it: the label shows this total, and each copy's lock is decided
  // by it.
  ServiceLocator::Locate<Level>().UpdateStarCount();
  RefreshLabel();
  // Writing the label every frame lets it follow the star total without a notification of its own.
  // The subscription ends with the screen.
  Observable<int64_t>::EveryUpdate()
      .Subscribe([this](const int64_t&) { RefreshLabel(); })
      .AddTo(context);

  auto config = Challenges();
  int32_t count = config ? static_cast<int32_t>(config->challenges.size()) : 0;
  Transform* parent = original->transform().parent();
  for (int32_t i = 0; i < count; ++i) {
    GameObject* copyObject = Instantiate(original->gameObject(), parent);
    UIChallenge* copy = copyObject ? copyObject->GetComponent<UIChallenge>() : nullptr;
    if (!copy) continue;
    // Switched on whatever the template's own state is, so that a hidden template still gives
    // visible rows.
    copyObject->SetActive(true);
    copyObject->SetName("Challenge " + std::to_string(i + 1));
    copy->Initialize(i);
    // The index is captured by value, so each row's click keeps its own level.
    copy->OnStartClick().Subscribe([this, i] { Start(i); }).AddTo(context);
    Handle<UIChallenge> self(copy);
    MessageBroker::Default()
        .Receive<Event::CurrentChallengeFound>()
        .Subscribe([self](const Event::CurrentChallengeFound& found) {
          UIChallenge* entry = self.Get();
          Animator* animator = entry ? entry->animator() : nullptr;
          if (!animator) return;
          animator->SetEnabled(true);
          // The entries are compared by address, so the announced one gains the highlight and the
          // others lose it in the same round.
          animator->SetBool(kHighlightParameter, found.currentChallenge == entry);
        })
        .AddTo(*copy);
    challengeInstances.push_back(self);
  }
  // The template stays behind as a hidden row and is not part of challengeInstances, so no level
  // index refers to it.
  original->gameObject().SetActive(false);

  // Any button on the pop-up dismisses it.
  if (GameObject* box = popup.Get()) {
    Handle<GameObject> popupHandle(box);
    std::vector<ui::Button*> buttons;
    CollectButtons(box->transform(), buttons);
    for (ui::Button* b : buttons) {
      b->ObserveClick()
          .Subscribe([popupHandle] {
            if (GameObject* o = popupHandle.Get()) o->SetActive(false);
          })
          .AddTo(context);
    }
  }
}

void UIChallenges::RefreshLabel() {
  ui::Text* label = starCount.Get();
  if (!label) return;
  auto config = Challenges();
  size_t levels = config ? config->challenges.size() : 0;
  // Counts three stars per level: with 40 levels and 57 stars the label reads "57 / 120".
  label->SetText(std::to_string(ServiceLocator::Locate<Level>().starCount) + " / " +
                 std::to_string(3 * levels));
}

// Null for an index outside the list and also for an entry that no longer exists, so callers must
// test the result.
UIChallenge* UIChallenges::Entry(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(challengeInstances.size())) return nullptr;
  return challengeInstances[index].Get();
}

void UIChallenges::Start(int32_t index) {
  Level& level = ServiceLocator::Locate<Level>();
  // Mode and index are set before the scene load is started, so that code in the loaded scene can
  // find them.
  level.mode = Level::Mode::Challenge;
  level.lastLoadedChallenge = index;
  if (FastForwardConfig* speed = FastForwardConfig::Instance()) speed->SetToFastForwardSpeed();
  auto config = Challenges();
  if (!config || index < 0 || index >= static_cast<int32_t>(config->challenges.size())) return;
  const ChallengeConfig::Challenge& challenge = config->challenges[index];

  if (UIChallenge::checkUnlock(index)) {
    // If the configuration cannot be loaded, a default-constructed one supplies the environment
    // scene's name.
    auto loader = Resources::LoadConfig<SceneLoaderConfig>();
    std::string environment =
        loader ? loader->EnvironmentSceneName() : SceneLoaderConfig{}.EnvironmentSceneName();
    SceneLoader::Run({challenge.scene, environment}, {}, 0);
    MessageBroker::Default().Publish(UIMainMenu::Event::RequestHidePreview{});
    UIMainMenu::HideFreeCoinsParticle();
    return;
  }

  Localization& locale = Localization::Get();
  // A locked level has one of two causes. If the stars suffice, it is the player's progress that
  // holds it back, and lastLevelTerm says so. Otherwise the message gives the shortfall, which is
  // then at least 1: 30 stars required with 27 held gives 3.
  bool starsSuffice = level.starCount >= challenge.starsRequired;
  if (!ServiceLocator::Locate<Player>().CanStartChallenge(index) && starsSuffice) {
    ShowPopupMessage(locale.Translate(lastLevelTerm));
    return;
  }
  ShowPopupMessage(locale.Plural(starsNeededTerm, challenge.starsRequired - level.starCount));
  // A level with stars still to win is the first choice, since it can make up the shortfall;
  // failing that, the list goes to the current level.
  UIChallenge* target = FindFirstIncompleteChallenge();
  ScrollToChallenge(target ? target : FindCurrentChallenge());
}

void UIChallenges::ShowPopupMessage(const std::string& message) {
  GameObject* box = popup.Get();
  if (!box) return;
  box->SetActive(true);
  Transform& t = box->transform();
  // The message belongs in the third child, index 2. A pop-up with fewer children still opens,
  // with its text unchanged.
  if (t.childCount() < 3) return;
  if (auto* text = t.GetChild(2)->gameObject().GetComponentInChildren<ui::Text>(true)) {
    text->SetText(message);
  }
}

UIChallenge* UIChallenges::FindCurrentChallenge() {
  Player& player = ServiceLocator::Locate<Player>();
  int32_t next = player.NextChallengeIndex();
  // The next index can lie past the end of the list: with 40 entries and a next index of 40, the
  // last entry, 39, is returned. An empty list gives null.
  if (next >= static_cast<int32_t>(challengeInstances.size())) {
    return challengeInstances.empty() ? nullptr : challengeInstances.back().Get();
  }
  auto config = Challenges();
  // The next level is taken only if the star total opens it. If not, an earlier level with stars
  // left to win is preferred, and when there is none the next level is returned although it is
  // still locked.
  if (config && next >= 0 && next < static_cast<int32_t>(config->challenges.size()) &&
      ServiceLocator::Locate<Level>().starCount >= config->challenges[next].starsRequired) {
    return Entry(next);
  }
  if (UIChallenge* incomplete = FindFirstIncompleteChallenge()) return incomplete;
  return Entry(next);
}

UIChallenge* UIChallenges::FindFirstIncompleteChallenge() {
  int32_t index = ServiceLocator::Locate<Player>().IncompleteStarsChallengeIndex();
  auto config = Challenges();
  if (index < 0 || !config || index >= static_cast<int32_t>(config->challenges.size())) {
    return nullptr;
  }
  // A level whose own star requirement is not met cannot supply the missing stars, so it is no
  // target.
  if (ServiceLocator::Locate<Level>().starCount < config->challenges[index].starsRequired) {
    return nullptr;
  }
  return Entry(index);
}

void UIChallenges::ScrollToChallenge(UIChallenge* challenge) {
  ui::RectTransform* content = contentPanel.Get();
  if (!challenge || !content) return;
  // The rows' places are needed now, on the frame the list opens.
  ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  // Canvas units, y up. The content hangs from the top of the scroll view, so
  // its anchored y is how far it is scrolled up. The row before the target
  // goes to the view's top, whole, so the player sees where they came from
  // and no row is cut; the scroll view keeps the list's end at the view's
  // bottom.
  UIChallenge* shown = challenge;
  // Finds the entry just before the target. The search starts at 1 because the first row has none
  // before it, and then shown stays the target itself.
  for (size_t i = 1; i < challengeInstances.size(); ++i)
    if (challengeInstances[i].Get() == challenge) shown = challengeInstances[i - 1].Get();
  // The row before may no longer exist; the target then takes its place.
  if (!shown) shown = challenge;
  Rect contentRect = content->canvasRect();
  Rect rowRect = ui::RectTransform::Of(shown->gameObject()).canvasRect();
  // Measures from the content's top edge down to the row's top edge. With y pointing up, a content
  // top at 900 and a row top at 700 give 200, the distance to scroll up.
  float depth = (contentRect.y + contentRect.height) - (rowRect.y + rowRect.height);
  if (shown == Entry(0)) depth = 0;  // the first row keeps the list's top padding
  Vec2 position{content->anchoredPosition.x, std::max(0.0f, depth)};
  if (ui::ScrollRect* scroll = scrollRect.Get()) {
    // Motion left over from an earlier scroll would carry the content away from the new position,
    // so it is stopped first.
    scroll->StopMovement();
    scroll->SetContentAnchoredPosition(position);
  } else {
    // Without a scroll view the position is set directly, with only the lower bound of 0 from
    // above.
    content->anchoredPosition = position;
  }
}

void UIChallenges::OnPush() {
  UIChallenge* current = FindCurrentChallenge();
  if (!current) return;
  // The keyboard's focus starts on the level to play next.
  for (auto& h : challengeInstances)
    if (UIChallenge* entry = h.Get())
      if (auto* b = entry->gameObject().GetComponent<ui::Button>())
        b->mainAction = entry == current;
  // The handlers subscribed in Initialize receive this and switch their animators on before
  // setting the highlight.
  MessageBroker::Default().Publish(Event::CurrentChallengeFound{current});
  ScrollToChallenge(current);
}

void UIChallenges::OnPop() {
  for (auto& entry : challengeInstances) {
    if (UIChallenge* e = entry.Get()) {
      // The animators rest while the list is closed; the announcement in the next OnPush switches
      // them on again.
      if (Animator* animator = e->animator()) animator->SetEnabled(false);
    }
  }
}

}  // namespace hf
