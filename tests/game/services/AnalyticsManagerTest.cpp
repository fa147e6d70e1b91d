// The analytics manager: events dropped until the dependency check passes,
// dropped for good when it fails, the coin report.
#include <gtest/gtest.h>

#include "tests/game/services/ServicesFixture.h"

namespace hf {
namespace {

// Logs events through the analytics manager and reads them back from what the sandbox client
// stored. The manager begins its dependency check when Instance() first creates it, so a changed
// check result must be set earlier, and the runner has to pass the check delay before an event is
// kept. The stored events accumulate within a test, so the tests look at counts and positions in
// the whole list.
class AnalyticsManagerTest : public test::ServicesTest {
 protected:
  SandboxAnalyticsClient& Client() { return *services().Sandbox<SandboxAnalyticsClient>(); }
  std::vector<Json> Events() { return SandboxAnalyticsClient::ReadEvents(); }
};

TEST_F(AnalyticsManagerTest, EventsBeforeTheCheckCompletesAreDroppedNotQueued) {
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  EXPECT_EQ(analytics->gameObject().name(), "AnalyticsManager");
  EXPECT_EQ(AnalyticsManager::Instance(), analytics);
  analytics->LogEventNoParam("Title Screen");
  // Half the delay leaves the check open for the second early event; the full delay that follows
  // brings the total to one and a half, past its end.
  runner().RunSeconds(Client().checkDelaySeconds / 2);
  analytics->LogEventWithInt("Challenge", "Stars Obtained", 2);
  EXPECT_FALSE(analytics->isAnalyticsReady());
  runner().RunSeconds(Client().checkDelaySeconds);
  ASSERT_TRUE(analytics->isAnalyticsReady());
  EXPECT_TRUE(Events().empty()) << "nothing logged early turns up after the check";

  analytics->LogEventNoParam("Main Screen");
  analytics->LogEventWithInt("Challenge", "Retries", 3);
  analytics->LogEventWithLong("Endless", "Payout Score", 12);
  analytics->LogEventWithFloat("Shop", "Ratio", 0.5);
  analytics->LogEventWithString("Challenge", "Pause", "Click");
  auto events = Events();
  ASSERT_EQ(events.size(), 5u);
  // Compared as text, which also fixes the field order and the empty list for an event without
  // parameters.
  EXPECT_EQ(events[0].dump(), R"({"event":"Main Screen","parameters":[]})");
  EXPECT_EQ(events[1].dump(),
            R"({"event":"Challenge","parameters":[{"name":"Retries","type":"int","value":3}]})");
  EXPECT_EQ(events[2]["parameters"][0]["type"], "long");
  // A float is stored under the type double.
  EXPECT_EQ(events[3]["parameters"][0]["type"], "double");
  EXPECT_EQ(events[4]["parameters"][0]["value"], "Click");
}

TEST_F(AnalyticsManagerTest, FailedCheckIsLoggedOnceAndDropsEveryLaterEvent) {
  // Must precede Instance(), which starts the check that returns this result.
  Client().checkResult = AnalyticsStatus::UnavailableUpdateRequired;
  test::QuietLog log;
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  runner().RunSeconds(Client().checkDelaySeconds + 1);
  EXPECT_FALSE(analytics->isAnalyticsReady());
  // The log gives the status by its number, 5 for this result.
  EXPECT_EQ(log.Count(LogLevel::Error, "status 5"), 1);
  analytics->LogEventNoParam("Main Screen");
  EXPECT_TRUE(Events().empty());
}

// The change is reported without a sign: 100 to 40 gives 60, with 40 as the total, and 100 to 130
// gives 30 and 130. Equal amounts log nothing.
TEST_F(AnalyticsManagerTest, CoinReportGivesTheAbsoluteChangeAndSkipsNoChange) {
  struct Case {
    int before, now;
    bool logged;
  };
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  // Without this wait the reports would be dropped as too early.
  runner().RunSeconds(Client().checkDelaySeconds + 0.2);
  const Case cases[] = {{100, 130, true}, {100, 100, false}, {100, 40, true}, {0, 7, true}};
  // Counts the events stored so far, which is also the index of the next one; a case that logs
  // nothing leaves it alone, so it ends at 3.
  size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.now);
    player.coinsBeforePlay = c.before;
    player.record.coins = c.now;
    analytics->LogCoinStats();
    auto events = Events();
    ASSERT_EQ(events.size(), expected + (c.logged ? 1 : 0));
    if (!c.logged) continue;
    const Json& e = events[expected++];
    EXPECT_EQ(e["event"], "Challenge");
    ASSERT_EQ(e["parameters"].size(), 2u);
    EXPECT_EQ(e["parameters"][0]["name"], "Coins Obtained");
    EXPECT_EQ(e["parameters"][0]["value"], std::abs(c.now - c.before));
    EXPECT_EQ(e["parameters"][0]["type"], "long");
    EXPECT_EQ(e["parameters"][1]["name"], "Total Current Player Coins");
    EXPECT_EQ(e["parameters"][1]["value"], c.now);
  }
}

}  // namespace
}  // namespace hf
