/*
 * Passes the game's events to the platform's analytics client once the client's dependency check
 * has answered Available. Awake starts that check, and its callback sets isAnalyticsReady_, the
 * gate in front of the logging calls. The typed calls forward their arguments unchanged, while
 * LogCoinStats builds its event from the coin counts in ServiceLinks and passes the same gate
 * through LogEventParameters.
 */
#include "game/services/AnalyticsManager.h"

#include <cstdlib>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "game/services/ServiceLinks.h"
#include "game/services/SharedInstance.h"

namespace hf {

HF_COMPONENT(AnalyticsManager);

Handle<AnalyticsManager> AnalyticsManager::instance_;

AnalyticsManager& AnalyticsManager::Get() {
  return *FindOrCreateInstance(instance_, "AnalyticsManager");
}

void AnalyticsManager::Awake() {
  // An instance that is still alive keeps the shared place; one already being destroyed gives way
  // to this one.
  if (!instance_ || instance_->IsDestroying()) instance_ = this;
  // The answer may arrive after this component is gone, so the callback holds a handle and tests
  // it instead of capturing this.
  Handle<AnalyticsManager> self(this);
  PlatformServices::Get().analytics().CheckDependencies([self](AnalyticsStatus status) {
    if (!self) return;
    if (status == AnalyticsStatus::Available) {
      self->isAnalyticsReady_ = true;
    } else {
      HF_LOG_ERROR(
          "analytics: the client's dependencies are not available (status {}); "
          "events of this run are dropped",
          static_cast<int>(status));
    }
  });
}

void AnalyticsManager::LogEventNoParam(std::string_view name) {
  if (isAnalyticsReady_) PlatformServices::Get().analytics().LogEvent(name);
}

void AnalyticsManager::LogEventWithInt(std::string_view name, std::string_view parameter,
                                       int32_t value) {
  if (isAnalyticsReady_) PlatformServices::Get().analytics().LogEventInt(name, parameter, value);
}

void AnalyticsManager::LogEventWithLong(std::string_view name, std::string_view parameter,
                                        int64_t value) {
  if (isAnalyticsReady_) PlatformServices::Get().analytics().LogEventLong(name, parameter, value);
}

void AnalyticsManager::LogEventWithFloat(std::string_view name, std::string_view parameter,
                                         double value) {
  if (isAnalyticsReady_) PlatformServices::Get().analytics().LogEventDouble(name, parameter, value);
}

void AnalyticsManager::LogEventWithString(std::string_view name, std::string_view parameter,
                                          std::string_view value) {
  if (isAnalyticsReady_) PlatformServices::Get().analytics().LogEventString(name, parameter, value);
}

void AnalyticsManager::LogEventParameters(std::string_view name,
                                          const std::vector<AnalyticsParameter>& parameters) {
  if (isAnalyticsReady_) PlatformServices::Get().analytics().LogEventParameters(name, parameters);
}

void AnalyticsManager::LogCoinStats() {
  auto& links = ServiceLinks::Get();
  // Both counts are held in 64 bits before the subtraction, so the difference of two 32-bit values
  // cannot overflow.
  int64_t current = ServiceLinks::Read(links.coins, 0);
  int64_t before = ServiceLinks::Read(links.coinsBeforePlay, 0);
  // The size of the change counts, not its direction: going from 300 to 250 gives 50, and so does
  // going from 250 to 300.
  int64_t delta = std::llabs(current - before);
  if (delta == 0) return;
  LogEventParameters("Challenge",
                     {{"Coins Obtained", delta}, {"Total Current Player Coins", current}});
}

}  // namespace hf
