// SandboxAnalyticsClient: an analytics service that stays on this machine.
// The dependency check completes after `checkDelaySeconds` of real time with
// `checkResult`. Every event is appended as one JSON line to the file
// kEventFile in the data directory:
//   {"event":"Challenge","parameters":[{"name":"Coins Obtained","type":"long","value":5}]}
// with "type" one of "int", "long", "double", "string" (an event without
// parameters has an empty list). Main thread only.
#pragma once

#include "engine/assets/Json.h"
#include "engine/services/AnalyticsClient.h"

namespace hf {

class SandboxClock;

class SandboxAnalyticsClient : public AnalyticsClient {
 public:
  static constexpr const char* kEventFile = "analytics-events.jsonl";

  explicit SandboxAnalyticsClient(SandboxClock& clock) : clock_(clock) {}

  double checkDelaySeconds = 0.5;
  AnalyticsStatus checkResult = AnalyticsStatus::Available;

  void CheckDependencies(CheckDone done) override;
  void LogEvent(std::string_view name) override;
  void LogEventInt(std::string_view name, std::string_view parameter, int32_t value) override;
  void LogEventLong(std::string_view name, std::string_view parameter, int64_t value) override;
  void LogEventDouble(std::string_view name, std::string_view parameter, double value) override;
  void LogEventString(std::string_view name, std::string_view parameter,
                      std::string_view value) override;
  void LogEventParameters(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) override;

  /// Every event written to the data directory so far, oldest first (for tests and tools).
  static std::vector<Json> ReadEvents();

 private:
  void Write(std::string_view name, Json parameters);

  SandboxClock& clock_;
};

}  // namespace hf
