// GameServicesManager: signs the player in to the achievements library and
// shows its achievements and leaderboards overlays. Showing an overlay while
// signed out signs in first and shows it once the sign-in succeeds; a failed
// sign-in ends the attempt silently and the next request tries again. One
// pending action at a time: a second request before a sign-in completes
// replaces it. One shared instance that survives scene loads.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

class GameServicesManager : public Component {
 public:

  /// The shared instance, made (on its own object) when there is none. Never null.
  static GameServicesManager& Get();
  static GameServicesManager* Instance() { return &Get(); }

  void ShowAchievements();
  void ShowLeaderboards();
  /// Signs in and runs `onSignedIn` once the sign-in succeeds.
  void SignIn(std::function<void()> onSignedIn);
  void OnSignedInChanged(bool isSignedIn);

  void Awake() override;
  void OnDestroy() override;

 private:
  static Handle<GameServicesManager> instance_;
  std::function<void()> onSignedInAction_;
  uint64_t handlerId_ = 0;  // 0: not listening
};

}  // namespace hf
