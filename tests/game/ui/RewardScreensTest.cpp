// The reward screens on the shipped menu scene: free coins through the
// sandbox advertisement, the prize wheel's payout on the 2D world, the time
// fetch's countdown against a loopback time server, the seasonal event
// message, the credits' scroll, and the menu's online-only buttons following
// a loopback connectivity endpoint that goes down and comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/net/WebClient.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/TimeFetch.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMediation.h"
#include "game/services/BackendChecker.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/PointerScript.h"
#include "game/ui/SpinToWinScript.h"
#include "game/ui/TimeGetScript.h"
#include "game/ui/UICredits.h"
#include "game/ui/UIEventMessage.h"
#include "game/ui/UIFreeCoins.h"
#include "game/ui/UIFreeSpin.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UIWheel.h"
#include "game/ui/VersionNumber.h"
#include "game/ui/shop/UIBundleOffer.h"
#include "tests/game/support/EventCounter.h"
#include "tests/game/support/GameWorld.h"
#include "tests/game/support/LoopbackServer.h"
#include "tests/game/support/ObjectPath.h"

namespace hf::test {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

/// The wheel's clock is waiting for an answer (false without a clock).
bool ClockAsking() {
  TimeGetScript* clock = TimeGetScript::TryGet();
  return clock && clock->RequestInFlight();
}

// No world exists until a test calls Begin, so W() and the path helpers may not be used before it.
// Begin may be called repeatedly, and each call ends the previous world first. The probe setting
// is kept outside the world and lasts until TearDown or the next AdvertisementReady.
class RewardScreensTest : public DataFolderTest {
 protected:
  // The world ends first, while the probe address is still set, so requests being finished do not
  // see it change. Clearing the wheel's seed last keeps a test with a seeded spin from fixing the
  // outcome of spins in later tests.
  void TearDown() override {
    End();
    probe_.reset();
    SpinToWinScript::Seed(std::nullopt);
  }
  /// A fresh world with the shipped menu screens (tests with a table of cases restart here).
  void Begin() {
    End();
    world_ = std::make_unique<GameWorld>("ui/fixtures/menus");
    // As the game starts: the start screen's scene loads with its screens hidden.
    W().Manager().Open("UIMainMenu", true);
    W().runner.RunFrames(2);
    ASSERT_TRUE(W().OnStack("UIMainMenu"));
  }
  void End() {
    // Begin calls this before the first world exists, and TearDown calls it even when a test never
    // began one, so having no world is an ordinary case.
    if (!world_) return;
    // Requests still on the wire finish here, not in the next case.
    auto limit = steady_clock::now() + 10s;
    // Queued requests count as well as running ones, since a queued one would otherwise start
    // later and answer into the next world. The limit of ten real seconds keeps a stuck request
    // from hanging the run.
    while ((WebClient::Shared().InFlight() > 0 || WebClient::Shared().Queued() > 0) &&
           steady_clock::now() < limit)
      std::this_thread::sleep_for(1ms);
    // Finished requests may have left work for the main thread. It is run here, before the reset,
    // while the objects it is meant for still exist.
    MainThreadDispatcher::Main().Pump();
    world_.reset();
  }

  GameWorld& W() { return *world_; }
  GameObject* Find(const std::string& path) { return FindByPath(W().engine, path); }
  template <class T>
  T* Get(const std::string& path) {
    GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool Shown(const std::string& path) {
    GameObject* o = Find(path);
    // Parents count here: a button inside a hidden panel is not shown. The tests of the online
    // buttons depend on this, because they check the panel and not each button's own flag.
    return o && o->activeInHierarchy();
  }
  /// A press as a player makes it: only on a shown, usable button.
  bool Press(const std::string& path) {
    auto* b = Get<ui::Button>(path);
    // A missing, hidden or disabled button gives false and no click. Tests can therefore also use
    // the result to show that something cannot be pressed at the moment.
    if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
    b->Click();
    return true;
  }
  int32_t Coins() { return ServiceLocator::Locate<Player>().Coins().Value(); }
  SandboxAdsMediationClient& Ads() {
    return *PlatformServices::Get().Sandbox<SandboxAdsMediationClient>();
  }
  /// Online (a loopback endpoint answers the connectivity check), with the
  /// advertisement manager set up and an advertisement loaded.
  void AdvertisementReady(LoopbackServer& endpoint) {
    // The address has to be in place before the wait below, or the connectivity check would not
    // ask this server. The emplace call ends an earlier case's setting before making the new one.
    // Begin must have run already, because the wait steps the world.
    probe_.emplace("HOOPFLING_PROBE_URL", endpoint.Url("/probe").c_str());
    AdsManager::Instance();
    ASSERT_TRUE(RunUntil([] { return *BackendChecker::hasInternet; }));
    // Loading takes game time, so the frames are run for the sandbox's own delay plus 0.2 seconds
    // to be clear of the exact moment.
    W().runner.RunSeconds(Ads().loadDelaySeconds + 0.2);
    ASSERT_TRUE(AdsMediation::IsRewardedAdsReady->Value());
  }
  /// Runs frames, giving the network thread time to answer, until `done` (bounded).
  bool RunUntil(const std::function<bool()>& done) {
    // The limit is real time, while each step moves game time on by one frame. The amount of game
    // time that passes here therefore depends on the machine and the network thread, and exact
    // timing checks use RunSeconds instead.
    auto limit = steady_clock::now() + 10s;
    while (!done() && steady_clock::now() < limit) {
      W().runner.Step();
      std::this_thread::sleep_for(1ms);
    }
    // The condition is asked once more, so a success on the very last step before the limit still
    // counts.
    return done();
  }

  std::unique_ptr<GameWorld> world_;
  std::optional<ScopedEnv> probe_;
};

TEST_F(RewardScreensTest, ShippedMenuScreensAreWiredAndTranslated) {
  // The log is watched before Begin loads the scene, so errors and warnings from loading are
  // counted together with those of the first frames.
  QuietLog log;
  Begin();
  W().runner.RunFrames(3);
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  auto controller = [&](const char* name) {
    auto* s = Get<UIScreen>(name);
    return s ? s->screen.get() : nullptr;
  };
  auto* coins = dynamic_cast<UIFreeCoins*>(controller("UIFreeCoins"));
  ASSERT_NE(coins, nullptr);
  EXPECT_TRUE(coins->freeCoinsConfirmationButton && coins->confirmButton && coins->receivedButton &&
              coins->freeCoinsConfirmationPopup && coins->receivedPopup && coins->recievedText);
  auto* spin = dynamic_cast<UIFreeSpin*>(controller("UIFreeSpin"));
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->freeSpinConfirmationButton && spin->confirmWheelButton && spin->freeSpinPopup);
  auto* menu = dynamic_cast<UIMainMenu*>(controller("UIMainMenu"));
  ASSERT_NE(menu, nullptr);
  // The same button is referred to by both the menu and the screen it opens. Comparing the two
  // references catches a scene in which each side points at a valid button, but not at the same
  // one.
  EXPECT_EQ(menu->freeCoinsButton.Get(), coins->freeCoinsConfirmationButton.Get())
      << "the menu's button opens the free coins";
  EXPECT_EQ(menu->spinWheelButton.Get(), spin->freeSpinConfirmationButton.Get());
  auto* wheel = Get<SpinToWinScript>("UIWheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->spinButton && wheel->winningsPanel && wheel->acceptButton && wheel->wheelBody);
  auto* credits = dynamic_cast<UICredits*>(controller("UICredits"));
  ASSERT_NE(credits, nullptr);
  EXPECT_TRUE(credits->closeButton && credits->eventTrigger && credits->scrollingAnimation);
  auto* message = dynamic_cast<UIEventMessage*>(controller("UIEventMessage"));
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->bundleOfferAcceptButton && message->bundleOfferAnimation);
  EXPECT_NE(Get<ui::Text>("UIMainMenu/Version")->text.find(VersionNumber::ApplicationVersion()),
            std::string::npos);

  Localization& locale = Localization::Get();
  // These two terms sit in fields of the scripts and not in LocalizedText components, so the sweep
  // after this loop would miss them.
  for (const std::string& term : {coins->coinsReceived, wheel->coinIncrementTerm})
    EXPECT_TRUE(locale.HasTerm(term)) << term;
  for (LocalizedText* t : W().engine.FindObjectsOfType<LocalizedText>(true))
    EXPECT_TRUE(locale.HasTerm(t->term)) << t->term;
}

TEST_F(RewardScreensTest, FreeCoinsPayExactlyTenForAWatchedAdvertisementAndNothingOtherwise) {
  struct Case {
    const char* name;
    bool watchToTheEnd;
    int32_t coinsAfter;
    bool receivedShown;
  };
  for (const Case& c :
       {Case{"watched to the end", true, 15, true}, Case{"closed early", false, 5, false}}) {
    SCOPED_TRACE(c.name);
    Begin();
    LoopbackServer endpoint;
    AdvertisementReady(endpoint);
    // Starting from 5 tells adding from overwriting. A watched advertisement gives 5 + 10 = 15,
    // and one closed early must leave the 5 alone.
    ServiceLocator::Locate<Player>().Coins().SetValue(5);
    ASSERT_TRUE(Press("UIMainMenu/Rewards/Free Coins Button"));
    EXPECT_TRUE(W().OnStack("UIFreeCoins"));
    EXPECT_TRUE(Shown("UIFreeCoins/Confirm Popup"));
    ASSERT_TRUE(Press("UIFreeCoins/Confirm Popup/Watch Button"));
    ASSERT_TRUE(Ads().overlayOpen()) << "the sandbox advertisement covers the screen";
    EXPECT_EQ(W().Logged("Main Screen Free Coins|Click Count|1"), 1);
    // The full case runs 0.2 seconds past the advertisement's length. The other closes it after
    // one second, before the reward is due, and the confirmation pop-up is then still open with
    // nothing paid.
    W().runner.RunSeconds(c.watchToTheEnd ? Ads().adLengthSeconds + 0.2 : 1.0);
    Ads().CloseOverlay();
    W().runner.RunSeconds(0.5);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Shown("UIFreeCoins/Received Popup"), c.receivedShown);
    EXPECT_EQ(Shown("UIFreeCoins/Confirm Popup"), !c.receivedShown);
    if (c.receivedShown) {
      EXPECT_EQ(Get<ui::Text>("UIFreeCoins/Received Popup/Message")->text,
                "You received 10 coins!");
      ASSERT_TRUE(Press("UIFreeCoins/Received Popup/OK Button"));
      W().runner.RunSeconds(0.5);
      EXPECT_FALSE(W().OnStack("UIFreeCoins")) << "the pop-up's closing move closes the screen";
      EXPECT_FALSE(Shown("UIFreeCoins/Received Popup"));
    }
    // A second confirmation in the same run counts on.
    W().runner.RunSeconds(Ads().loadDelaySeconds + 0.2);
    ASSERT_TRUE(Press("UIMainMenu/Rewards/Free Coins Button"));
    ASSERT_TRUE(Press("UIFreeCoins/Confirm Popup/Watch Button"));
    EXPECT_EQ(W().Logged("Main Screen Free Coins|Click Count|2"), 1);
  }
}

TEST_F(RewardScreensTest, FreeSpinOpensTheWheelOnlyAfterItsReward) {
  Begin();
  LoopbackServer endpoint;
  AdvertisementReady(endpoint);
  ASSERT_TRUE(Press("UIMainMenu/Rewards/Free Spin Button"));
  // No frame has run since the press, and the pop-up takes its state from the screen in a frame
  // update, so checking it without this step would be too early.
  W().runner.Step();  // the pop-up follows its screen from the next frame
  EXPECT_TRUE(Shown("UIFreeSpin/Popup"));
  ASSERT_TRUE(Press("UIFreeSpin/Popup/Watch Button"));
  W().runner.RunSeconds(1);
  EXPECT_TRUE(W().OnStack("UIFreeSpin"));
  EXPECT_FALSE(W().OnStack("UIWheel")) << "nothing before the reward";
  // Together with the second already run, this goes one second past the advertisement's end. The
  // overlay is not closed here, so the reward alone has to swap the offer for the wheel.
  W().runner.RunSeconds(Ads().adLengthSeconds);
  EXPECT_FALSE(W().OnStack("UIFreeSpin"));
  EXPECT_TRUE(W().OnStack("UIWheel"));
  EXPECT_FALSE(Shown("UIFreeSpin/Popup")) << "the offer's pop-up goes with its screen";
  EXPECT_EQ(W().Logged("Main Screen Free Spin|Click Count|1"), 1);
}

/// The amount written on the segment under the pointer, from the wheel's turn alone.
int32_t AmountUnderThePointer(GameObject& wheel) {
  // The wheel is read here from its angles, apart from the pointer's own result, so that the two
  // can be compared. The body's rotation is added to each segment's local angle, which gives the
  // place where that segment came to rest.
  const float turn = wheel.GetComponent<Rigidbody2D>()->rotation();
  Transform& t = wheel.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    Transform* segment = t.GetChild(i);
    // Segments carry their label as first child. Children of the wheel without one hold no amount
    // and are passed over.
    if (segment->childCount() == 0) continue;
    // The pointer sits at 90 degrees, so this is the segment's distance from it, brought into 0 to
    // 360. A segment at 0 on a wheel turned by 100 gives 10 and is under the pointer. One at 315
    // with a turn of 130 gives 355, also a hit. One at 45 with a turn of 20 gives -25, then 335,
    // and is not.
    float off = std::fmod(segment->localEulerAngles().z + turn - 90.0f, 360.0f);
    if (off < 0) off += 360;
    // A segment reaches 22.5 degrees to either side of its middle. The second half of the test
    // catches those just short of a full circle. A wheel stopped exactly on an edge matches
    // neither neighbour and ends in -1.
    if (off < 22.5f || off > 337.5f) {
      int32_t amount = -1;
      PointerScript::ParseAmount(segment->GetChild(0)->gameObject().GetComponent<ui::Text>()->text,
                                 amount);
      return amount;
    }
  }
  return -1;
}

TEST_F(RewardScreensTest, TheWheelPaysTheSegmentUnderThePointerOnceOnAcceptAndRepeatsWithASeed) {
  struct Spin {
    int32_t won;
    float turn;
  };
  auto spin = [&](uint32_t seed) -> Spin {
    // The seed is set before the new world begins, so each spin starts from the same state: a
    // fresh wheel and the same random sequence.
    SpinToWinScript::Seed(seed);
    Begin();
    W().Manager().Open("UIWheel", true);
    W().runner.RunFrames(2);
    SpinToWinScript* wheel = Get<SpinToWinScript>("UIWheel");
    EXPECT_TRUE(Press("UIWheel/Panel/Spin Button"));
    EXPECT_TRUE(wheel->isSpun);
    W().runner.RunSeconds(1);
    EXPECT_FALSE(Press("UIWheel/Panel/Spin Button")) << "no second spin while one runs";
    EXPECT_FALSE(Shown("UIWheel/Winnings"));
    EXPECT_TRUE(W().runner.RunUntil([&] { return Shown("UIWheel/Winnings"); }, 60 * 10));
    EXPECT_FALSE(wheel->isSpun);
    EXPECT_TRUE(Get<ui::Button>("UIWheel/Panel/Spin Button")->IsInteractable());
    GameObject* body = Find("UIWheel/Panel/Wheel");
    PointerScript* pointer = PointerScript::TryGet();
    EXPECT_NE(pointer, nullptr);
    // The lambda returns a value, so it cannot use fatal assertions. The guard keeps a missing
    // pointer from being dereferenced, and the -1 carries the failure into the comparisons.
    const int32_t won = pointer ? pointer->winnings : -1;
    EXPECT_EQ(won, AmountUnderThePointer(*body)) << "the pointer read the segment it stopped on";
    EXPECT_EQ(Get<ui::Text>("UIWheel/Winnings/Box/Reward")->text,
              "You won " + std::to_string(won) + " coins!");
    EXPECT_EQ(Coins(), 0) << "nothing is paid before the accept button";
    EXPECT_TRUE(Press("UIWheel/Winnings/Accept Button"));
    // Click is called directly because Press would refuse: the screen has already closed by now.
    // This reaches the handler itself, which must not pay again.
    Get<ui::Button>("UIWheel/Winnings/Accept Button")->Click();  // a second press gets nothing
    EXPECT_EQ(Coins(), won);
    EXPECT_FALSE(W().OnStack("UIWheel"));
    // The turn is returned along with the amount, because several stopping angles lie within one
    // segment and the amount alone could hide a difference.
    return {won, body->GetComponent<Rigidbody2D>()->rotation()};
  };
  Spin first = spin(7);
  Spin again = spin(7);
  EXPECT_EQ(again.won, first.won);
  EXPECT_FLOAT_EQ(again.turn, first.turn) << "a seeded spin repeats exactly";
  Spin other = spin(8);
  // Only the turn is compared for the other seed. Two different spins may well end on the same
  // amount, so requiring different winnings could fail without a fault.
  EXPECT_NE(other.turn, first.turn);
}

TEST(TimeGetScriptCountdown, CountsDownTheDayFromTheLastSpin) {
  struct Case {
    seconds sinceSpin;
    const char* text;
  };
  // The time left is 24 hours less the whole minutes since the spin, so started minutes do not
  // count. After 119 seconds one minute has passed and 23:59 is shown, and after 30 seconds it is
  // still 24:00. Hours carry no leading zero, minutes do. A spin stored in the future counts as
  // one made just now.
  const Case cases[] = {
      {90min, "22:30"},      {61min, "22:59"}, {1min, "23:59"},       {119s, "23:59"},
      {0s, "24:00"},         {30s, "24:00"},   {23h + 55min, "0:05"}, {24h, "0:00"},
      {24h + 1min, "-1:59"}, {-5min, "24:00"},  // a stored time ahead of the server's
  };
  // Both times come from this fixed moment, so the result depends on the difference alone and not
  // on the day the test runs.
  const sys_seconds now = sys_days(2026y / December / 24) + 18h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TimeGetScript::CountdownBetween(now - c.sinceSpin, now).text, c.text);
  }
}

TEST_F(RewardScreensTest, WheelScreenCountsDownFromTheServersTimeAndIgnoresBadDates) {
  LoopbackServer server;
  const sys_seconds serverNow = sys_days(2026y / December / 24) + 18h;
  server.SetDate(TimeFetch::FormatHttpDate(serverNow));
  // The address is set before the world begins, so no request can go anywhere but to this server.
  ScopedEnv time("HOOPFLING_TIME_URL", server.Url("/time").c_str());
  Begin();
  QuietLog log;
  SettingsStore& settings = SettingsStore::Get();
  // The last spin is stored 90 minutes before the server's time, which leaves 24:00 - 1:30 =
  // 22:30. The machine's own clock plays no part.
  settings.SetString(TimeGetScript::kLastSpinKey, TimeFetch::FormatHttpDate(serverNow - 90min));
  W().Manager().Open("UIWheel", true);
  ui::Text* shown = Get<ui::Text>("UIWheel/Panel/Time");
  // The text stays empty until the first answer arrives, so a filled text is the sign that the
  // time is known.
  ASSERT_TRUE(RunUntil([&] { return !shown->text.empty(); }));
  EXPECT_EQ(shown->text, "Next daily spin in 22:30");
  EXPECT_EQ(server.timeRequests.load(), 1);

  // Stored and received dates that are not dates: one line each, no countdown, no crash.
  settings.SetString(TimeGetScript::kLastSpinKey, "yesterday");
  W().runner.RunSeconds(1.1);  // the countdown is looked at once a second
  EXPECT_EQ(shown->text, "");
  // The text is looked at every second, so a warning for each look would flood the log. The same
  // count is checked again further down, after more than two minutes of looking.
  EXPECT_EQ(log.Count(LogLevel::Warning, "yesterday"), 1);
  // The five-digit year makes this a date that cannot be read, although it has the shape of a good
  // one.
  server.SetDate("Tue, 22 Dec 99999 21:07:53 GMT");
  W().runner.RunSeconds(TimeGetScript::kRefreshSeconds + 1);
  ASSERT_TRUE(RunUntil([&] {
    // Both conditions are needed. The server counts a request as it comes in, which is before the
    // game has dealt with the answer, so the count alone could end the wait too soon.
    return server.timeRequests.load() == 2 && !ClockAsking();
  }));
  // A second bad answer is needed to show that the warning does not come back with each refresh.
  W().runner.RunSeconds(TimeGetScript::kRefreshSeconds + 1);
  ASSERT_TRUE(RunUntil([&] {
    return server.timeRequests.load() == 3 && !ClockAsking();
  }));
  EXPECT_EQ(log.Count(LogLevel::Warning, "unreadable"), 1) << "a bad answer is logged once";
  EXPECT_EQ(log.Count(LogLevel::Warning, "yesterday"), 1);

  // The last good answer still counts, and a finished spin stores a date that reads back.
  ASSERT_NE(TimeGetScript::TryGet(), nullptr);
  TimeGetScript::TryGet()->StoreLastSpin();
  auto stored = TimeFetch::ParseHttpDate(settings.GetString(TimeGetScript::kLastSpinKey));
  ASSERT_TRUE(stored.has_value());
  // Two refresh waits of a minute and a second each, plus the 1.1 seconds before them, come to
  // about 123 seconds of game time. The frames run while waiting for answers add a little, hence a
  // range of two to three minutes.
  EXPECT_GT(*stored, serverNow + 2min) << "the clock ran on from the last good answer";
  EXPECT_LT(*stored, serverNow + 3min);
  W().runner.RunFrames(2);
  EXPECT_EQ(shown->text, "Next daily spin in 24:00");
}

TEST_F(RewardScreensTest, TheTimeIsAskedOncePerMinuteWhileShownAndAgainOnOpening) {
  LoopbackServer server;
  server.SetDate(TimeFetch::FormatHttpDate(sys_days(2026y / December / 24)));
  ScopedEnv time("HOOPFLING_TIME_URL", server.Url("/time").c_str());
  Begin();
  W().runner.RunSeconds(5);
  EXPECT_EQ(server.timeRequests.load(), 0) << "nothing while the wheel is not shown";
  W().Manager().Open("UIWheel", true);
  ASSERT_TRUE(RunUntil([&] {
    TimeGetScript* clock = TimeGetScript::TryGet();
    return clock && clock->Now().has_value();
  }));
  TimeGetScript& clock = *TimeGetScript::TryGet();
  // The count is taken after the first answer, so later checks measure differences and do not
  // depend on how many requests the opening needed.
  const int sent = clock.RequestsSent();
  // At 30 seconds nothing new may be sent. With the 31 that follow, 61 seconds have passed and
  // exactly one more request has gone out. The clock's own count rises when it sends, so there is
  // no need to wait for the server.
  W().runner.RunSeconds(30);
  EXPECT_EQ(clock.RequestsSent(), sent) << "at most one a minute";
  W().runner.RunSeconds(31);
  EXPECT_EQ(clock.RequestsSent(), sent + 1);
  // The request from the minute refresh has to finish first, so that the one expected after
  // reopening is clearly a new one.
  ASSERT_TRUE(RunUntil([&] { return !clock.RequestInFlight(); }));
  W().Manager().Close("UIWheel");
  W().Manager().Open("UIWheel", true);
  EXPECT_EQ(clock.RequestsSent(), sent + 2) << "opening asks at once";
}

TEST_F(RewardScreensTest, TheEventMessageShowsUntilAcceptedAndThenAsksForTheBundleOffer) {
  Begin();
  EventCounter<UIBundleOffer::Event::BundleOffer> offers;
  SettingsStore& settings = SettingsStore::Get();
  // The first visit ends with the screen closed but not accepted, and the second must show it
  // again. After the loop the message is still open, which the press on the accept button needs.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    Publish(UIEventMessage::Event::EventMessage{true});
    W().runner.RunSeconds(0.5);
    EXPECT_TRUE(W().OnStack("UIEventMessage"));
    EXPECT_FALSE(settings.HasKey(UIEventMessage::kShownKey)) << "shown is not seen";
    if (visit == 0) W().Manager().Close("UIEventMessage");  // the player left without accepting
  }
  ASSERT_TRUE(Press("UIEventMessage/Panel/Accept Button"));
  EXPECT_EQ(settings.GetInt(UIEventMessage::kShownKey, 0), 1);
  EXPECT_EQ(offers.seen.size(), 1u) << "the bundle offer is asked for in the same moment";
  W().runner.RunSeconds(0.5);
  EXPECT_FALSE(W().OnStack("UIEventMessage")) << "its closing move closes it";
}

TEST_F(RewardScreensTest, CreditsScrollWhileShownStandStillWhileHeldAndRestartAtTheTop) {
  Begin();
  GameObject* content = Find("UICredits/Panel/Viewport/Content");
  // The credits move by shifting their content upwards, so its local height serves as the measure
  // of how far they have rolled.
  auto scroll = [&] { return content->transform().localPosition().y; };
  ASSERT_TRUE(Get<ui::Button>("UISettings/Popup/Credits Button"));
  W().Manager().Open("UISettings", true);
  W().runner.Step();
  ASSERT_TRUE(Press("UISettings/Popup/Credits Button"));
  ASSERT_TRUE(W().OnStack("UICredits"));
  W().runner.RunSeconds(2);
  // The position reached is kept as the reference for the rest: holding must leave it unchanged,
  // and releasing must go beyond it and not start again from the top.
  const float moved = scroll();
  EXPECT_GT(moved, 50) << "the credits roll once opened";

  auto* area = Get<ui::EventTrigger>("UICredits/Panel/Viewport");
  ui::PointerEventData press;
  // The press is sent to the trigger and never released until the call further down, so the two
  // seconds between them are one long hold.
  area->OnPointerDown(press);
  W().runner.RunSeconds(2);
  EXPECT_FLOAT_EQ(scroll(), moved) << "a finger on them holds them";
  area->OnPointerUp(press);
  W().runner.RunSeconds(1);
  EXPECT_GT(scroll(), moved) << "and they go on from there";

  ASSERT_TRUE(Press("UICredits/Panel/Close Button"));
  EXPECT_FALSE(W().OnStack("UICredits"));
  ASSERT_TRUE(Press("UISettings/Popup/Credits Button"));
  W().runner.RunFrames(1);
  // One frame after reopening, the content may have moved a little already, so a small distance is
  // allowed. Going on from the earlier position would be above 50.
  EXPECT_LT(scroll(), 10) << "the next opening starts at the top";
}

TEST_F(RewardScreensTest, OnlineButtonsFollowALoopbackEndpointThatGoesDownAndComesBack) {
  // The server is declared before the address setting, so at the end of the test the setting is
  // withdrawn first and the server stops after it.
  LoopbackServer server;
  ScopedEnv probe("HOOPFLING_PROBE_URL", server.Url("/probe").c_str());
  Begin();
  W().runner.Step();
  EXPECT_FALSE(Shown("UIMainMenu/Rewards")) << "offline until the first answer";
  ASSERT_TRUE(RunUntil([] { return *BackendChecker::hasInternet; }));
  EXPECT_TRUE(Shown("UIMainMenu/Rewards"));
  server.Down();
  // The loss is noticed at a later check and not at the moment the server goes down, so the test
  // waits for the flag to change before looking at the buttons.
  ASSERT_TRUE(RunUntil([] { return !*BackendChecker::hasInternet; }));
  EXPECT_FALSE(Shown("UIMainMenu/Rewards"));
  // The button lies inside the panel that is now hidden, so the press is refused without the
  // button itself having been switched off.
  EXPECT_FALSE(Press("UIMainMenu/Rewards/Free Coins Button"));
  server.Up();
  // Coming back needs no restart and no new screen: the checks go on while offline, and the next
  // one answered brings the panel back.
  ASSERT_TRUE(RunUntil([] { return *BackendChecker::hasInternet; }));
  EXPECT_TRUE(Shown("UIMainMenu/Rewards"));
}

}  // namespace
}  // namespace hf::test
