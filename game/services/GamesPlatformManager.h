// GamesPlatformManager: the platform's games service. Init configures,
// initialises and activates it and authenticates the local user; the
// overlays open only for an authenticated user, otherwise they start the
// authentication again and show nothing. The connection flag is process-wide.
#pragma once

#include <string_view>
#include "game/core/PerRun.h"

namespace hf {

class GamesPlatformManager {
 public:
  /// True after a successful authentication.
  static inline PerRun<bool> IsConnectedToGamesPlatform{false};

  static void Init();
  static void ConnectToGamesPlatform();
  static void ShowLeaderboardsUI();
  static void ShowLeaderboardsUI(std::string_view leaderboardId);
  static void ShowAchievements();
};

}  // namespace hf
