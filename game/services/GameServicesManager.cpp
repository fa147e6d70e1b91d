/*
 * Opens the achievements and leaderboards overlays, signing the player in first when needed. A
 * Show call made while signed out hands itself to SignIn as the pending action. OnSignedInChanged
 * ends the attempt and, on success, runs that action, which leads back into the same Show call.
 */
#include "game/services/GameServicesManager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/services/PlatformServices.h"
#include "game/services/SharedInstance.h"

namespace hf {

HF_COMPONENT(GameServicesManager);

Handle<GameServicesManager> GameServicesManager::instance_;

GameServicesManager& GameServicesManager::Get() {
  return *FindOrCreateInstance(instance_, "GameServicesManager");
}

void GameServicesManager::Awake() {
  if (ClaimInstance(instance_, this)) gameObject().DontDestroyOnLoad();
}

void GameServicesManager::ShowAchievements() {
  auto& library = PlatformServices::Get().achievements();
  if (library.IsSignedIn()) {
    library.ShowAchievements();
    return;
  }
  SignIn([this] { ShowAchievements(); });
}

void GameServicesManager::ShowLeaderboards() {
  auto& library = PlatformServices::Get().achievements();
  if (library.IsSignedIn()) {
    library.ShowLeaderboards();
    return;
  }
  SignIn([this] { ShowLeaderboards(); });
}

void GameServicesManager::SignIn(std::function<void()> onSignedIn) {
  auto& library = PlatformServices::Get().achievements();
  // Listen once: a repeated request only replaces the action.
  if (handlerId_ == 0)
    handlerId_ =
        library.AddSignedInChanged([this](bool isSignedIn) { OnSignedInChanged(isSignedIn); });
  onSignedInAction_ = std::move(onSignedIn);
  // The listener and the action are both set by now, so even an immediate answer finds them.
  library.SignIn();
}

void GameServicesManager::OnSignedInChanged(bool isSignedIn) {
  if (handlerId_ != 0) PlatformServices::Get().achievements().RemoveSignedInChanged(handlerId_);
  handlerId_ = 0;
  // The listener and the stored action are cleared before the action runs, so an action that calls
  // SignIn again starts a fresh attempt whose state is not wiped afterwards.
  auto action = std::move(onSignedInAction_);
  onSignedInAction_ = nullptr;
  if (isSignedIn && action) action();
}

// The listener captures this, so it must not outlive the component.
void GameServicesManager::OnDestroy() {
  if (handlerId_ != 0)
    if (auto* services = Engine::Get().GetSystem<PlatformServices>())
      services->achievements().RemoveSignedInChanged(handlerId_);
  handlerId_ = 0;
}

}  // namespace hf
