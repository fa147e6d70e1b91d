/*
 * Plays a games service with sign-in and two overlays, holding its whole state in a few fields. A
 * sign-in succeeds only after Initialize and then Activate, and the overlays open only after a
 * sign-in has succeeded.
 */
#include "engine/services/SandboxGamesPlatformClient.h"
#include "engine/core/Fail.h"

#include "engine/core/Log.h"
#include "engine/services/SandboxClock.h"

namespace hf {

void SandboxGamesPlatformClient::Initialize(const GamesPlatformConfiguration&) {
  initialized_ = true;
}

void SandboxGamesPlatformClient::Activate() {
  HF_FAIL_IF(!initialized_, "games service: Activate before Initialize; call Initialize first");
  active_ = true;
}

void SandboxGamesPlatformClient::Authenticate(std::function<void(bool success)> done) {
  ++attempts_;
  // The flags are read when the delay ends, so Initialize and Activate may still follow the call.
  // With failAuthentications at 2, two attempts fail and count it down to 0, and the third
  // succeeds. Attempts made before activation fail without using up the count.
  clock_.After(authDelaySeconds, [this, done = std::move(done)] {
    bool success = initialized_ && active_ && failAuthentications <= 0;
    if (initialized_ && active_ && failAuthentications > 0) --failAuthentications;
    // Once signed in, a later failed attempt reports false but does not sign the player out.
    authenticated_ = authenticated_ || success;
    if (done) done(success);
  });
}

void SandboxGamesPlatformClient::ShowLeaderboards(std::string_view leaderboardId) {
  if (!authenticated_) return;
  overlay_ = Overlay::Leaderboards;
  leaderboard_ = std::string(leaderboardId);
}

void SandboxGamesPlatformClient::ShowAchievements() {
  if (!authenticated_) return;
  overlay_ = Overlay::Achievements;
  // Drops the id of a leaderboard shown earlier, so it does not linger beside this overlay.
  leaderboard_.clear();
}

}  // namespace hf
