// AnalyticsManager: the one door through which the game reports player
// behaviour to the analytics service. When created it starts the client's
// dependency check; until the check reports success every logging call is
// dropped (not queued), and after a failed check they stay dropped for the
// run. Event and parameter names go to the service exactly as given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/AnalyticsClient.h"
#include "game/core/PerRun.h"

namespace hf {

class AnalyticsManager : public Component {
 public:
  /// The shared manager: the known one, else one found in the loaded scenes, else a new
  /// object "AnalyticsManager".

  /// The shared instance, made (on its own object) when there is none. Never null.
  static AnalyticsManager& Get();
  static AnalyticsManager* Instance() { return &Get(); }

  /// Retries pressed during this run of the program (the retry buttons raise it).
  static inline PerRun<int> RetryClickCount{0};

  bool isAnalyticsReady() const { return isAnalyticsReady_; }

  void LogEventNoParam(std::string_view name);
  void LogEventWithInt(std::string_view name, std::string_view parameter, int32_t value);
  void LogEventWithLong(std::string_view name, std::string_view parameter, int64_t value);
  void LogEventWithFloat(std::string_view name, std::string_view parameter, double value);
  void LogEventWithString(std::string_view name, std::string_view parameter,
                          std::string_view value);
  void LogEventParameters(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

  /// The coin report of a finished shot: "Challenge" with "Coins Obtained" (the absolute
  /// change since the level started) and "Total Current Player Coins"; nothing when the
  /// coins did not change.
  void LogCoinStats();

  void Awake() override;

 private:
  static Handle<AnalyticsManager> instance_;
  bool isAnalyticsReady_ = false;
};

}  // namespace hf
