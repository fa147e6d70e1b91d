/*
 * Asks a web server for a page and turns the Date header of the answer into a time point, passing
 * the caller either the time or a line saying why there is none. Parsing and formatting work on
 * the same fixed 29-character layout and share the name tables, whose order matters: a name's
 * index is its month or weekday number.
 */
#include "engine/services/TimeFetch.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/net/WebClient.h"
#include "engine/services/ServiceSettings.h"

namespace hf {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};

/// The `count` decimal digits at `at`, or -1 when any is not a digit.
int Digits(std::string_view s, size_t at, size_t count) {
  // Does no bounds check, so the caller must have checked the length first. "2026" builds up as 2,
  // 20, 202, 2026.
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    value = value * 10 + (s[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<TimeFetch::TimePoint> TimeFetch::ParseHttpDate(std::string_view text) {
  // IMF-fixdate only, the form every current server sends. It has a fixed
  // layout, so every field is read from its place and at most four digits
  // are ever read into a number.
  //   0         1         2
  //   01234567890123456789012345678
  //   Tue, 22 Dec 2026 21:07:53 GMT
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The length test comes first, so the fixed positions read below all lie inside the text.
  if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
      text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
    return std::nullopt;
  // The weekday only has to be one of the seven names; it is not compared with the date.
  bool weekday = false;
  for (std::string_view w : kWeekdays) weekday = weekday || text.substr(0, 3) == w;
  unsigned month = 0;
  while (month < kMonths.size() && kMonths[month] != text.substr(8, 3)) ++month;
  const int day = Digits(text, 5, 2), year = Digits(text, 12, 4);
  const int hour = Digits(text, 17, 2), minute = Digits(text, 20, 2), second = Digits(text, 23, 2);
  // A day of 0 or 32 passes here and is refused by date.ok() below, as is 31 Feb. Second 60 is let
  // through for leap seconds: 23:59:60 comes out as 00:00:00 of the next day.
  if (!weekday || month == kMonths.size() || day < 0 || year < kFirstYear || year > kLastYear ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
    return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(month + 1),
                            std::chrono::day(unsigned(day))};
  if (!date.ok()) return std::nullopt;
  return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

std::string TimeFetch::FormatHttpDate(TimePoint time) {
  using namespace std::chrono;
  // floor rounds down even before 1970, so the time of day left after taking off the whole days is
  // never negative.
  const auto secs = floor<seconds>(time);
  const auto days = floor<std::chrono::days>(secs);
  const year_month_day date{days};
  const hh_mm_ss clock{secs - days};
  char out[40];
  std::snprintf(out, sizeof out, "%s, %02u %s %04d %02d:%02d:%02d GMT",
                kWeekdays[weekday(days).c_encoding()].data(), unsigned(date.day()),
                kMonths[unsigned(date.month()) - 1].data(), int(date.year()),
                int(clock.hours().count()), int(clock.minutes().count()),
                int(clock.seconds().count()));
  return out;
}

void TimeFetch::Fetch(Done done, WebClient* client) {
  if (!client) client = &WebClient::Shared();
  WebRequest request;  // the web client's default time-outs: a slow server is no answer
  request.url = ServiceSettings::Current().timeUrl;
  // The callback is moved into the lambda because the answer may come after this call has
  // returned.
  client->Get(std::move(request), [done = std::move(done)](const WebResponse& response) {
    Answer answer;
    if (!response.error.empty()) {
      answer.problem = "no answer: " + response.error;
    } else if (auto date = response.Header("Date")) {
      answer.date = *date;
      // The raw header is kept even when it cannot be parsed, so the caller can still see what the
      // server sent.
      answer.time = ParseHttpDate(*date);
      if (!answer.time) answer.problem = "the answer's Date header is unreadable: " + *date;
    } else {
      answer.problem = "the answer has no Date header";
    }
    if (done) done(answer);
  });
}

}  // namespace hf
