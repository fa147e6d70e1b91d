/*
 * Ties one screen object to its controller and to the shared stack. Awake hands the object to the
 * controller; later UIManager calls the Dispatch methods as it pushes and closes, and each passes
 * the notice on only if the controller implements that handler. Calls from buttons go the other
 * way, through Open, Close and Back into UIManager.
 */
#include "game/ui/UIScreen.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/UIAudioManager.h"
#include "game/core/ServiceLocator.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameServicesManager.h"
#include "game/ui/IScreenHandlers.h"
#include "game/ui/UIManager.h"

namespace hf {

HF_COMPONENT(UIScreen);

void UIScreen::Describe(TypeBuilder<UIScreen>& t) {
  t.Field("screen", &UIScreen::screen)
      .Field("childrenCanvas", &UIScreen::childrenCanvas)
      .Method("Open", &UIScreen::Open)
      .Method("Close", &UIScreen::Close)
      .Method("Back", &UIScreen::Back)
      .Method("ShowAchievements", &UIScreen::ShowAchievements)
      .Method("SetChildCanvasesEnabled", &UIScreen::SetChildCanvasesEnabled);
}

ui::Canvas* UIScreen::Canvas() {
  // An empty handle triggers a fresh lookup, so a canvas added later is still found.
  if (!canvas_) canvas_ = gameObject().GetComponent<ui::Canvas>();
  return canvas_.Get();
}

UIManager& UIScreen::Manager() {
  return ServiceLocator::Locate<UIManager>();
}

void UIScreen::Awake() {
  // Without a controller the collection below is skipped too, so childrenCanvas gains nothing
  // here.
  if (!screen) return;
  // Runs before the collection, so canvases that Initialize creates below this object are picked
  // up as well.
  screen->Initialize(*this);
  ui::Canvas* own = Canvas();
  for (ui::Canvas* c : gameObject().GetComponentsInChildren<ui::Canvas>(true))
    if (c != own) childrenCanvas.emplace_back(c);
}

void UIScreen::DispatchPush() {
  // The cast yields null for an absent controller too, so no separate check is needed.
  if (auto* h = dynamic_cast<IScreenPushHandler*>(screen.get())) h->OnPush();
}
void UIScreen::DispatchPop() {
  if (auto* h = dynamic_cast<IScreenPopHandler*>(screen.get())) h->OnPop();
}
void UIScreen::DispatchOver() {
  if (auto* h = dynamic_cast<IScreenOverHandler*>(screen.get())) h->OnOver();
}
void UIScreen::DispatchUnder() {
  if (auto* h = dynamic_cast<IScreenUnderHandler*>(screen.get())) h->OnUnder();
}

namespace {

// Called before the open is attempted, so an event is logged even if the screen then fails to
// open. A pause counts as "Endless" only on an exact scene name, as "Challenge" when the name
// contains "Level", and is otherwise not logged.
void LogOpenAnalytics(const std::string& screenName) {
  if (screenName == "UILevelSettings") {
    Scene* active = Engine::Get().scenes().GetActiveScene();
    std::string scene = active ? active->name() : std::string();
    if (scene == "Endless")
      AnalyticsManager::Get().LogEventWithString("Endless", "Pause", "Click");
    else if (scene.find("Level") != std::string::npos)
      AnalyticsManager::Get().LogEventWithString("Challenge", "Pause", "Click");
  } else if (screenName == "UIShop") {
    SettingsStore& settings = SettingsStore::Get();
    if (settings.GetInt("First Time Shop", 0) == 0) {
      AnalyticsManager::Get().LogEventNoParam("Shop First Visit");
      settings.SetInt("First Time Shop", 1);
    } else {
      // The first visit ever skips this count: visit two logs 1, visit three logs 2. After a
      // restart the next visit logs 1 again.
      ++*UIScreen::shopVisitCount;
      AnalyticsManager::Get().LogEventWithInt("Shop", "Revisit", *UIScreen::shopVisitCount);
    }
  } else if (screenName == "UISettings") {
    AnalyticsManager::Get().LogEventNoParam("Main Screen Settings");
  }
}

}  // namespace

void UIScreen::Open(std::string screenName) {
  LogOpenAnalytics(screenName);
  Manager().Open(screenName, true);
}

void UIScreen::Close(std::string screenName) {
  Manager().Close(screenName);
}

void UIScreen::Back() {
  if (UIAudioManager* audio = UIAudioManager::TryGet()) audio->playCloseSFX();
  Manager().Back();
}

void UIScreen::ShowAchievements() {
  GameServicesManager::Get().ShowAchievements();
}

void UIScreen::SetChildCanvasesEnabled(bool isEnabled) {
  for (Handle<ui::Canvas>& c : childrenCanvas)
    if (c) c->SetEnabled(isEnabled);
}

}  // namespace hf
