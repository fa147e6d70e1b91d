// SandboxGamesPlatformClient: the platform's games service, on this machine.
// Authentication completes after `authDelaySeconds` of real time and fails
// for the next `failAuthentications` attempts, or always before Initialize
// and Activate ran. The overlay shown is headless state. Main thread only.
#pragma once

#include <string>

#include "engine/services/GamesPlatformClient.h"

namespace hf {

class SandboxClock;

class SandboxGamesPlatformClient : public GamesPlatformClient {
 public:
  enum class Overlay { None, Achievements, Leaderboards };

  explicit SandboxGamesPlatformClient(SandboxClock& clock) : clock_(clock) {}

  double authDelaySeconds = 0.5;
  int failAuthentications = 0;

  void Initialize(const GamesPlatformConfiguration& configuration) override;
  void Activate() override;
  void Authenticate(std::function<void(bool success)> done) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void ShowLeaderboards(std::string_view leaderboardId = {}) override;
  void ShowAchievements() override;

  bool initialized() const { return initialized_; }
  bool active() const { return active_; }
  int AuthenticationAttempts() const { return attempts_; }
  Overlay overlay() const { return overlay_; }
  /// The leaderboard the open leaderboards overlay shows; empty for all of them.
  const std::string& overlayLeaderboard() const { return leaderboard_; }
  void CloseOverlay() { overlay_ = Overlay::None; }

 private:
  SandboxClock& clock_;
  bool initialized_ = false;
  bool active_ = false;
  bool authenticated_ = false;
  int attempts_ = 0;
  Overlay overlay_ = Overlay::None;
  std::string leaderboard_;
};

}  // namespace hf
