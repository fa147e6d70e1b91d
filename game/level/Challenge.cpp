/*
 * Reacts to a failed challenge shot with the failure screen, coin statistics and banner removal;
 * the handler captures nothing, and failed_ keeps its subscription for the service.
 */
#include "game/level/Challenge.h"

#include "engine/rx/MessageBroker.h"
#include "game/core/ScreenRequests.h"
#include "game/core/ShotEvent.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

namespace hf {

Challenge::Challenge() {
  Shot::Current();  // the shot decides the failures this service acts on
  failed_ = MessageBroker::Default().Receive<ShotEvent::ChallengeFailed>().Subscribe(
      [](const ShotEvent::ChallengeFailed&) {
        ScreenRequests::Open(kFailureScreen, false);
        AnalyticsManager::Get().LogCoinStats();
        AdsManager::Get().HideBannerAd();
      });
}

}  // namespace hf
