// AchievementsClient: a cross-platform achievements library with sign-in.
// Unlocking is fire-and-forget and idempotent (unlocking an unlocked
// achievement does nothing). Sign-in is asynchronous: SignIn() returns at
// once and every handler added with AddSignedInChanged hears the outcome on
// the main thread in a later frame (true: signed in). Handlers may remove
// themselves while being called. The overlays are the library's own screens.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace hf {

class AchievementsClient {
 public:
  using SignedInHandler = std::function<void(bool isSignedIn)>;

  virtual ~AchievementsClient() = default;

  virtual void Unlock(std::string_view achievementId) = 0;
  virtual bool IsSignedIn() const = 0;
  /// Starts a sign-in that also loads the player's cloud data.
  virtual void SignIn() = 0;
  virtual uint64_t AddSignedInChanged(SignedInHandler handler) = 0;
  virtual void RemoveSignedInChanged(uint64_t id) = 0;
  virtual void ShowAchievements() = 0;
  /// Shows every leaderboard.
  virtual void ShowLeaderboards() = 0;
};

}  // namespace hf
