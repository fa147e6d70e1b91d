#include "engine/services/TimeFetch.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/services/ServiceSettings.h"

namespace hf {

std::optional<TimeFetch::TimePoint> TimeFetch::ParseHttpDate(std::string_view text) {
  // IMF-fixdate only, the form every current server sends.
  char weekday[4] = {}, month[4] = {}, zone[4] = {};
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  std::string s(text);
  if (std::sscanf(s.c_str(), "%3s, %d %3s %d %d:%d:%d %3s", weekday, &day, month, &year, &hour,
                  &minute, &second, zone) != 8)
    return std::nullopt;
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  unsigned m = 0;
  while (m < kMonths.size() && std::strcmp(kMonths[m], month) != 0) ++m;
  if (m == kMonths.size() || std::strcmp(zone, "GMT") != 0) return std::nullopt;
  using namespace std::chrono;
  year_month_day date{std::chrono::year(year), std::chrono::month(m + 1), std::chrono::day(day)};
  if (!date.ok() || hour > 23 || minute > 59 || second > 60 || hour < 0 || minute < 0 || second < 0)
    return std::nullopt;
  return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

void TimeFetch::Fetch(Done done, WebClient* client) {
  if (!client) client = &WebClient::Shared();
  std::string url = ServiceSettings::Current().timeUrl;
  client->Get(url, [done = std::move(done)](const WebResponse& response) {
    std::optional<TimePoint> time;
    if (!response.error.empty()) {
      HF_LOG_WARNING("time fetch: no answer: {}", response.error);
    } else if (auto date = response.Header("Date")) {
      time = ParseHttpDate(*date);
      if (!time) HF_LOG_WARNING("time fetch: the answer's Date header is unreadable: {}", *date);
    } else {
      HF_LOG_WARNING("time fetch: the answer has no Date header");
    }
    if (done) done(time);
  });
}

}  // namespace hf
