// AnalyticsClient: what the game asks of an analytics service. A client first
// checks (and where it can, repairs) what it depends on; the check completes
// later, on the main thread, with a status. Events are fire-and-forget: a
// name and no parameter, one typed parameter, or a list of 64-bit ones.
// A client drops nothing and queues nothing itself; deciding whether to log
// before the check succeeded is the caller's business.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

/// Outcome of the dependency check; Available (0) is the only success.
enum class AnalyticsStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

struct AnalyticsParameter {
  std::string name;
  int64_t value = 0;
};

class AnalyticsClient {
 public:
  using CheckDone = std::function<void(AnalyticsStatus)>;

  virtual ~AnalyticsClient() = default;

  /// Starts the dependency check; `done` runs once, on the main thread, in a later frame.
  virtual void CheckDependencies(CheckDone done) = 0;

  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEventInt(std::string_view name, std::string_view parameter, int32_t value) = 0;
  virtual void LogEventLong(std::string_view name, std::string_view parameter, int64_t value) = 0;
  virtual void LogEventDouble(std::string_view name, std::string_view parameter, double value) = 0;
  virtual void LogEventString(std::string_view name, std::string_view parameter,
                              std::string_view value) = 0;
  virtual void LogEventParameters(std::string_view name,
                                  const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace hf
