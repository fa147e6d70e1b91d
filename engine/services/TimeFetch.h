// TimeFetch: the current date and time as an outside web server states it
// (the Date header of its answer), so a player cannot move a timed reward
// forward by changing the phone's clock. The server is the setting timeUrl
// (see ServiceSettings); the request has the web client's time-outs. The
// callback runs on the main thread with the answer: the time, or none with a
// line saying why (no answer, no Date header, an unreadable one). Nothing is
// logged here: a caller that asks again and again decides how often to say so.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hf {

class WebClient;

class TimeFetch {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  struct Answer {
    std::optional<TimePoint> time;
    std::string date;     ///< the Date header as received; empty without one
    std::string problem;  ///< why there is no time; empty when there is one
  };
  using Done = std::function<void(const Answer&)>;

  /// Dates outside these years are refused: far ones are no server's clock and do not fit the
  /// clock's range.
  static constexpr int kFirstYear = 1970;
  static constexpr int kLastYear = 2200;

  /// Fetches the time from the configured server through `client` (the shared one by default).
  static void Fetch(Done done, WebClient* client = nullptr);

  /// Parses an HTTP date in the IMF-fixdate form ("Tue, 22 Dec 2026 21:07:53 GMT"), with
  /// surrounding spaces allowed; none when malformed or outside kFirstYear..kLastYear.
  static std::optional<TimePoint> ParseHttpDate(std::string_view text);
  /// Writes `time` (to the second) in the IMF-fixdate form that ParseHttpDate reads back.
  static std::string FormatHttpDate(TimePoint time);
};

}  // namespace hf
