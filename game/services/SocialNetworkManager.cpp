/*
 * Claims the shared instance, starts the social library once and turns its visibility reports into
 * time scale changes.
 */
#include "game/services/SocialNetworkManager.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/services/PlatformServices.h"
#include "game/services/ServiceLinks.h"
#include "game/services/SharedInstance.h"

namespace hf {

HF_COMPONENT(SocialNetworkManager);

Handle<SocialNetworkManager> SocialNetworkManager::instance_;

void SocialNetworkManager::Awake() {
  bool claimed = ClaimInstance(instance_, this);
  gameObject().DontDestroyOnLoad();
  if (!claimed) return;
  auto& library = PlatformServices::Get().social();
  // The library may already be running from an earlier instance. The callback is static, so it
  // does not depend on this component staying alive.
  if (!library.IsInitialized()) library.Init(nullptr, &SocialNetworkManager::OnVisibilityChanged);
}

void SocialNetworkManager::OnVisibilityChanged(bool isGameShown) {
  // With no speed link set, the game returns at normal speed, 1.
  Time::SetTimeScale(isGameShown ? ServiceLinks::Read(ServiceLinks::Get().fastForwardSpeed, 1.0f)
                                 : 0.0f);
}

}  // namespace hf
