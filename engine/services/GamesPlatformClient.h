// GamesPlatformClient: the platform's own games service (leaderboards and
// achievements of the phone's account). It is configured, initialised and
// activated once; authentication of the local user is asynchronous and its
// callback runs on the main thread in a later frame with the outcome.
#pragma once

#include <functional>
#include <string_view>

namespace hf {

/// The client configuration; the defaults are the service's own.
struct GamesPlatformConfiguration {
  bool enableSavedGames = false;
  bool requestEmail = false;
};

class GamesPlatformClient {
 public:
  virtual ~GamesPlatformClient() = default;

  virtual void Initialize(const GamesPlatformConfiguration& configuration) = 0;
  /// Makes this service the one the game's social calls go to.
  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  /// Every leaderboard when `leaderboardId` is empty, else that one.
  virtual void ShowLeaderboards(std::string_view leaderboardId = {}) = 0;
  virtual void ShowAchievements() = 0;
};

}  // namespace hf
