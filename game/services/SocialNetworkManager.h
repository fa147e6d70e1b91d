// SocialNetworkManager: initialises the social network's client library and
// stops the game while that library's screens cover it: hidden sets the time
// scale to 0, shown sets it to the level's fast-forward speed (not to the
// scale it had before, so a game paused before comes back running). One
// shared instance that survives scene loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

class SocialNetworkManager : public Component {
 public:
  /// The registered instance, or null when there is none.
  static SocialNetworkManager* TryGet() { return instance_.Get(); }
  static SocialNetworkManager* Instance() { return TryGet(); }

  void Awake() override;

 private:
  static void OnVisibilityChanged(bool isGameShown);
  static Handle<SocialNetworkManager> instance_;
};

}  // namespace hf
