// The time fetch against a loopback server, and HTTP date parsing.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/WebClient.h"
#include "engine/services/TimeFetch.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf {
namespace {

using namespace std::chrono;

// Each row pairs a text with the moment it stands for, or with nullopt where the parser must
// refuse it. Spaces around the date are allowed; anything else off the fixed form is not.
TEST(TimeFetch, ParsesHttpDates) {
  struct Case {
    const char* text;
    std::optional<sys_seconds> expected;
  };
  // sys_days gives midnight UTC, and the added time makes it 21:07:53 on 22 December.
  const sys_seconds christmasEve = sys_days(2026y / December / 22) + 21h + 7min + 53s;
  // Refused are another zone, a day the month lacks, an unknown month or weekday, hour 25, a
  // one-digit or signed day, and trailing text. A 64-bit count of nanoseconds from 1970 ends in
  // April 2262, so the last day of that year no longer fits.
  const Case cases[] = {
      {"Tue, 22 Dec 2026 21:07:53 GMT", christmasEve},
      {"Thu, 29 Feb 2024 00:00:00 GMT", sys_days(2024y / February / 29)},
      {"Tue, 22 Dec 2026 21:07:53 UTC", std::nullopt},
      {"Tue, 31 Feb 2026 21:07:53 GMT", std::nullopt},
      {"Tue, 22 Foo 2026 21:07:53 GMT", std::nullopt},
      {"Tue, 22 Dec 2026 25:07:53 GMT", std::nullopt},
      {"  Tue, 22 Dec 2026 21:07:53 GMT ", christmasEve},
      {"Tue, 2 Dec 2026 21:07:53 GMT", std::nullopt},
      {"Tue, 22 Dec 2026 21:07:53 GMT+1", std::nullopt},
      {"Tue, +2 Dec 2026 21:07:53 GMT", std::nullopt},
      {"Xyz, 22 Dec 2026 21:07:53 GMT", std::nullopt},
      // Years no server clock shows, some beyond what the clock type can hold.
      {"Fri, 01 Jan 1600 00:00:00 GMT", std::nullopt},
      {"Fri, 31 Dec 9999 23:59:59 GMT", std::nullopt},
      {"Fri, 31 Dec 2262 23:59:59 GMT", std::nullopt},
      {"Tue, 22 Dec 99999999999 21:07:53 GMT", std::nullopt},
      {"yesterday", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = TimeFetch::ParseHttpDate(c.text);
    // Comparing presence first means that both sides hold a value when they are dereferenced
    // below.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (parsed) {
      EXPECT_EQ(time_point_cast<seconds>(*parsed), *c.expected);
    }
  }
}

// Covers a leap day and the epoch, whose count of zero must not be mistaken for "no date".
TEST(TimeFetch, FormattedDatesReadBack) {
  for (sys_seconds t :
       {sys_seconds(sys_days(2026y / December / 22) + 21h + 7min + 53s),
        sys_seconds(sys_days(2024y / February / 29)), sys_seconds(sys_days(1970y / January / 1))}) {
    std::string text = TimeFetch::FormatHttpDate(t);
    SCOPED_TRACE(text);
    auto back = TimeFetch::ParseHttpDate(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(time_point_cast<seconds>(*back), t);
  }
  // A round trip alone would pass if both directions shared a mistake, so the exact text is
  // checked too.
  EXPECT_EQ(TimeFetch::FormatHttpDate(sys_days(2026y / December / 22) + 21h + 7min + 53s),
            "Tue, 22 Dec 2026 21:07:53 GMT");
}

// Pumps `dispatcher` until `done` holds; bounded so a hang fails instead of blocking.
template <class Pred>
bool PumpUntil(MainThreadDispatcher& dispatcher, Pred done) {
  // Real time, unlike the sandbox tests, because the answer comes over a real socket.
  auto limit = steady_clock::now() + 10s;
  while (!done() && steady_clock::now() < limit) {
    dispatcher.Pump();
    std::this_thread::sleep_for(1ms);
  }
  // Asks once more, so an answer that came in the last round still counts.
  return done();
}

TEST(TimeFetch, ReadsTheDateOfTheConfiguredServerAndGivesNoneWhenUnreachable) {
  httplib::Server server;
  server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
  server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    // A fixed date makes the result independent of the machine's clock.
    res.set_header("Date", "Tue, 22 Dec 2026 21:07:53 GMT");
    res.set_content("ok", "text/plain");
  });
  // The system picks a free port, and binding before the thread starts means the port is known for
  // the URL.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(1ms);

  // Declared before the client that uses it, and so destroyed after it.
  MainThreadDispatcher dispatcher;
  WebClient client(dispatcher);
  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  {
    test::ScopedEnv env("HOOPFLING_TIME_URL", url.c_str());
    std::optional<TimeFetch::Answer> result;
    // The callback writes to a local, so the pumping below must finish before this block ends.
    TimeFetch::Fetch([&](const TimeFetch::Answer& a) { result = a; }, &client);
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return result.has_value(); }));
    ASSERT_TRUE(result->time.has_value()) << result->problem;
    EXPECT_EQ(time_point_cast<seconds>(*result->time),
              sys_days(2026y / December / 22) + 21h + 7min + 53s);
    EXPECT_EQ(result->date, "Tue, 22 Dec 2026 21:07:53 GMT");
  }
  // Stopping the server makes listen_after_bind() return, so join() can finish. From here the same
  // URL has no listener, which sets up the unreachable case.
  server.stop();
  thread.join();
  {
    test::ScopedEnv env("HOOPFLING_TIME_URL", url.c_str());
    test::QuietLog log;
    std::optional<TimeFetch::Answer> result;
    TimeFetch::Fetch([&](const TimeFetch::Answer& a) { result = a; }, &client);
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return result.has_value(); }));
    // Failure also reaches the callback, as an answer without a time and with the problem in
    // words.
    EXPECT_FALSE(result->time.has_value());
    EXPECT_NE(result->problem.find("no answer"), std::string::npos);
    EXPECT_EQ(log.Entries().size(), 0u) << "the caller decides what to log";
  }
}

}  // namespace
}  // namespace hf
