// TimeFetch: the current date and time as an outside web server states it
// (the Date header of its answer), so a player cannot move a timed reward
// forward by changing the phone's clock. The server is the setting timeUrl
// (see ServiceSettings). The callback runs on the main thread with the time,
// or with none when the request failed or the answer had no readable Date.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace hf {

class WebClient;

class TimeFetch {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Done = std::function<void(std::optional<TimePoint>)>;

  /// Fetches the time from the configured server through `client` (the shared one by default).
  static void Fetch(Done done, WebClient* client = nullptr);

  /// Parses an HTTP date ("Tue, 22 Dec 2026 21:07:53 GMT"); none when malformed.
  static std::optional<TimePoint> ParseHttpDate(std::string_view text);
};

}  // namespace hf
