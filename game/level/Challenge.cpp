#include "game/core/ReplayState.h"
#include "game/level/Challenge.h"

#include "engine/rx/MessageBroker.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/RagdollEvent.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"

namespace hf {

Challenge::Challenge() {
  platformHit_ = MessageBroker::Default().Receive<RagdollEvent::ChallengePlatformHit>().Subscribe(
      [this](const RagdollEvent::ChallengePlatformHit&) {
        if (!FailOnLand || isFailed || *ReplayState::playing) return;
        isFailed = true;
        ServiceLocator::Locate<UIManager>().Open(kFailureScreen, false);
        AnalyticsManager::Get().LogCoinStats();
        AdsManager::Get().HideBannerAd();
      });
}

}  // namespace hf
