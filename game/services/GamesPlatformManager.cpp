/*
 * Connects the game to the platform's games service and opens its leaderboard and achievement
 * screens. Each Show method goes through CanShow, which needs both the service's own answer and
 * the flag set by the last authentication callback.
 */
#include "game/services/GamesPlatformManager.h"

#include "engine/services/PlatformServices.h"

namespace hf {


namespace {
// A refused request is not remembered: signing in starts here, but the player must ask again
// afterwards to see the screen.
bool CanShow() {
  if (PlatformServices::Get().gamesPlatform().IsAuthenticated() &&
      *GamesPlatformManager::IsConnectedToGamesPlatform)
    return true;
  GamesPlatformManager::ConnectToGamesPlatform();
  return false;
}
}  // namespace

void GamesPlatformManager::Init() {
  auto& service = PlatformServices::Get().gamesPlatform();
  service.Initialize(GamesPlatformConfiguration{});
  service.Activate();
  ConnectToGamesPlatform();
}

void GamesPlatformManager::ConnectToGamesPlatform() {
  PlatformServices::Get().gamesPlatform().Authenticate(
      [](bool success) { *IsConnectedToGamesPlatform = success; });
}

void GamesPlatformManager::ShowLeaderboardsUI() {
  if (CanShow()) PlatformServices::Get().gamesPlatform().ShowLeaderboards();
}

void GamesPlatformManager::ShowLeaderboardsUI(std::string_view leaderboardId) {
  if (CanShow()) PlatformServices::Get().gamesPlatform().ShowLeaderboards(leaderboardId);
}

void GamesPlatformManager::ShowAchievements() {
  if (CanShow()) PlatformServices::Get().gamesPlatform().ShowAchievements();
}

}  // namespace hf
