// The result screens and the star tally on a fixture screen scene (the
// success screen with its tally and reward pop-ups, the endless failure
// screen with its coin pop-up), a challenge list of 21 levels with rewards on
// the 19th to 21st, and two small level scenes; plus the shipped screen
// scene's wiring.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameSessionCounter.h"
#include "game/endless/Endless.h"
#include "game/gameplay/Hoop.h"
#include "game/level/Level.h"
#include "game/level/PauseManager.h"
#include "game/player/Skin.h"
#include "game/player/Trail.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMediation.h"
#include "game/services/BackendChecker.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/UIFailure.h"
#include "game/ui/UILevelHUD.h"
#include "game/ui/UILevelSettings.h"
#include "game/ui/UIStars.h"
#include "game/ui/UISuccess.h"
#include "tests/game/support/EventCounter.h"
#include "tests/game/support/GameWorld.h"
#include "tests/game/support/ObjectPath.h"

namespace hf::test {
namespace {

/// A press as the pointer gives it: nothing while the button is off.
void Press(ui::Button* b) {
  // A fatal assertion ends just the function it stands in, so with a missing button Press returns
  // and the calling test still runs on. A button that is off is skipped silently, so a test that
  // depends on the click has to check its outcome.
  ASSERT_NE(b, nullptr);
  if (b->IsInteractable()) b->Click();
}

// Scenes, player data and services live in world_, which SetUp replaces. The helpers look their
// objects up by path on each call and keep no pointers, so they keep working after a test has
// called SetUp again. Pointers a test took from the earlier world do not.
class ResultScreensTest : public DataFolderTest {
 protected:
  /// A fresh world (tests with a table of cases start each case here).
  void SetUp() override {
    // The reset comes first because assigning to world_ alone would build the new world while the
    // old one still stood, and destroy the old one afterwards.
    world_.reset();
    world_ = std::make_unique<GameWorld>("ui/fixtures/results");
    // A tally reads this key when it is created, so a value left by an earlier case would count as
    // a scored hoop. The stopped tallies further down do leave a 2 behind. The key therefore has
    // to go before the scene with the tally loads.
    SettingsStore::Get().DeleteKey(UIStars::kShotKey);
    world_->Load("Results");
    // The level being played: its scene is the active one.
    world_->Load("LevelA", true);
    world_->Load("Env");
  }
  void TearDown() override { world_.reset(); }

  GameWorld& W() { return *world_; }
  /// An object by its path from a screen ("UISuccess/Reward/OK"), hidden ones too.
  GameObject* Find(const std::string& path) { return FindByPath(W().engine, path); }
  template <class C>
  C* Get(const std::string& path) {
    // Null covers both a path that leads nowhere and an object without the component. Callers that
    // dereference the result directly rely on the fixture scene having both.
    GameObject* o = Find(path);
    return o ? o->GetComponent<C>() : nullptr;
  }
  // This reads the object's own flag and ignores its parents, so a star can count as shown while
  // the screen around it is closed. A path that leads nowhere reads as hidden.
  bool Shown(const char* path) {
    GameObject* o = Find(path);
    return o && o->activeSelf();
  }
  ui::Button* Button(const char* path) { return Get<ui::Button>(path); }
  std::string TextOf(const char* path) {
    ui::Text* t = Get<ui::Text>(path);
    // The placeholder turns a missing text into a readable mismatch in the comparison, where a
    // null pointer would end the whole run.
    return t ? t->text : "<no text>";
  }
  template <class C>
  C& Controller(const char* screen) {
    // The cast is to a reference, so a screen holding another controller type throws std::bad_cast
    // at once and no null pointer travels on into the test.
    return dynamic_cast<C&>(*Get<UIScreen>(screen)->screen);
  }
  UISuccess& Success() { return Controller<UISuccess>("UISuccess"); }
  UIFailure& Failure() { return Controller<UIFailure>("UIFailure"); }
  UIStars& Stars() { return *Get<UIStars>("UISuccess"); }
  /// Which of the three tally stars are up.
  std::array<bool, 3> StarsShown() {
    return {Shown("UISuccess/Stars/Star 1"), Shown("UISuccess/Stars/Star 2"),
            Shown("UISuccess/Stars/Star 3")};
  }
  Player& ThePlayer() { return ServiceLocator::Locate<Player>(); }
  Level& TheLevel() { return ServiceLocator::Locate<Level>(); }
  // The challenge is set before the screen opens, because opening is the moment at which the
  // screen hands out the reward and counts the stars for it. Set afterwards, it would leave the
  // screen working with the previous challenge.
  void OpenSuccess(int challenge) {
    TheLevel().lastLoadedChallenge = challenge;
    W().Manager().Open("UISuccess", false);
  }
  /// The hoop of that star index scored (what Hoop::ShowParticle reports).
  static void HoopScored(int starIndex) {
    // The index is stored before the event goes out, so a listener that reads the key in its
    // handler finds the new hoop's value and not the one before.
    SettingsStore::Get().SetInt(UIStars::kShotKey, starIndex);
    Publish(Hoop::Event::ShotHoop{});
  }

  std::unique_ptr<GameWorld> world_;
};

using Shown3 = std::array<bool, 3>;

// The lists of challenges 19 and 21 hold rewards as well, so the two neighbours show that being
// listed is not enough. For index 19 the payout is 3 portals, skin 4 and trail 1, and for indexes
// 18 and 20 it is nothing at all.
TEST_F(ResultScreensTest, OnlyTheTwentiethChallengeHandsOutItsRewardAndOnlyOnce) {
  // Challenges 19, 20 and 21 (indexes 18-20) all list a portal, skin and trail reward.
  for (int c : {18, 19, 20}) {
    SCOPED_TRACE(c);
    // The test framework has already run SetUp once for this test. Running it again for each case
    // matters because index 20 comes after index 19: portals, skin and trail still owned from
    // there would break its checks for nothing received.
    SetUp();
    const bool rewarded = c == 19;
    EventCounter<UISuccess::Event::SkinRewarded> skins;
    EventCounter<UISuccess::Event::TrailRewarded> trails;
    ThePlayer().CompleteChallenge(c, 1);
    OpenSuccess(c);

    EXPECT_EQ(Shown("UISuccess/Reward"), rewarded);
    EXPECT_EQ(Shown("UISuccess/Reward Glow"), rewarded);
    EXPECT_EQ(ThePlayer().GetOwnedCount(PowerupType::Portal), rewarded ? 3 : 0);
    EXPECT_EQ(ThePlayer().IsSkinOwned(4), rewarded);
    EXPECT_EQ(ThePlayer().IsTrailOwned(1), rewarded);
    EXPECT_EQ(skins.seen.size(), rewarded ? 1u : 0u);
    EXPECT_EQ(trails.seen.size(), rewarded ? 1u : 0u);
    // Each challenge has a stored flag of its own. It reads 1 after the payout and keeps its
    // default of 0 where nothing was given, so a refused reward leaves no mark.
    EXPECT_EQ(SettingsStore::Get().GetInt(UISuccess::RewardKey(c), 0), rewarded ? 1 : 0);
    // The tally waits for the pop-up to be put away.
    EXPECT_EQ(StarsShown(), (Shown3{!rewarded, false, false}));
    if (!rewarded) continue;

    // The pop-up names all three rewards, the powerups with their count, and
    // shows the last one's icon: the trail's.
    ASSERT_NE(trails.seen[0].trail, nullptr);
    EXPECT_EQ(trails.seen[0].trail->ID(), 1);
    EXPECT_EQ(skins.seen[0].skin->ID(), 4);
    EXPECT_EQ(TextOf("UISuccess/Reward/Text"),
              "You got " +
                  Localization::Get().Plural(UISuccess::kPowerupRewardTerm, 3, {"Portal"}) + ", " +
                  skins.seen[0].skin->Name() + ", " + trails.seen[0].trail->Name() + "!");
    // The expected sentence above is built with the same Plural call as the screen's, so a wrong
    // term would agree with itself. This line pins the wording separately: count 3 and name Portal
    // give "3 Portal powerups".
    EXPECT_EQ(Localization::Get().Plural(UISuccess::kPowerupRewardTerm, 3, {"Portal"}),
              "3 Portal powerups");
    ASSERT_NE(Get<ui::Image>("UISuccess/Reward/Icon"), nullptr);
    EXPECT_EQ(Get<ui::Image>("UISuccess/Reward/Icon")->sprite, trails.seen[0].trail->Icon());
    // In the unrewarded cases the first star is up as soon as the screen opens. Still seeing none
    // after a second and a half shows that the tally is really held back and not merely late.
    W().runner.RunSeconds(1.5);
    EXPECT_EQ(StarsShown(), (Shown3{false, false, false}));
    // No frame runs between this press and the checks after it, so the click itself has to hide
    // the pop-up and its glow and put up the first star.
    Press(Button("UISuccess/Reward/OK"));
    EXPECT_FALSE(Shown("UISuccess/Reward"));
    EXPECT_FALSE(Shown("UISuccess/Reward Glow"));
    EXPECT_EQ(StarsShown(), (Shown3{true, false, false}));

    // Winning the level again gives nothing and starts the tally at once.
    W().Manager().Close("UISuccess");
    // The world is kept this time, so the flag and the goods from the first win are still there.
    // The portal count staying at 3 and the single trail event rule out a second payout.
    OpenSuccess(c);
    EXPECT_FALSE(Shown("UISuccess/Reward"));
    EXPECT_EQ(ThePlayer().GetOwnedCount(PowerupType::Portal), 3);
    EXPECT_EQ(trails.seen.size(), 1u);
    EXPECT_EQ(StarsShown(), (Shown3{true, false, false}));
  }
}

// The number of recorded stars decides which of the two offers is shown, and the state of the
// advertisement decides whether the buttons can be used. The two offers are never up together in
// these cases, and the install offer stays hidden in each.
TEST_F(ResultScreensTest, AllThreeStarsOfferTheWheelElseTheAllStarsAdvertisement) {
  struct Case {
    const char* name;
    int recordedStars;
    bool online, adReady;
    bool wheel, usable;
  };
  // In the first three rows usable equals adReady. The last row breaks that pattern on purpose: no
  // advertisement is ready, yet the buttons stay usable, because offline the screen does not touch
  // them and the scene's own setting remains.
  const Case cases[] = {
      {"three stars, advertisement ready", 3, true, true, true, true},
      {"two stars, advertisement ready", 2, true, true, false, true},
      {"two stars, no advertisement", 2, true, false, false, false},
      {"offline: left as the scene had it", 1, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    *BackendChecker::hasInternet = c.online;
    AdsMediation::IsRewardedAdsReady->SetValue(c.adReady);
    // The stars are recorded before the screen opens, since it takes its count from the player's
    // record at that moment. Two recorded stars, for example, bring up the advertisement offer and
    // set the level's starCount to 2.
    ThePlayer().CompleteChallenge(0, c.recordedStars);
    OpenSuccess(0);
    EXPECT_EQ(Shown("UISuccess/Spin"), c.wheel);
    EXPECT_EQ(Shown("UISuccess/All Stars"), !c.wheel);
    EXPECT_FALSE(Shown("UISuccess/Install"));
    EXPECT_EQ(Button("UISuccess/Spin")->interactable, c.usable);
    EXPECT_EQ(Button("UISuccess/All Stars")->interactable, c.usable);
    EXPECT_EQ(TheLevel().starCount, c.recordedStars) << "the screen recounts the stars";
  }
}

TEST_F(ResultScreensTest, TheAllStarsAdvertisementRecordsThreeStarsAndCountsThemAtOnce) {
  QuietLog quiet;  // the fixture has no advertisement key
  ThePlayer().CompleteChallenge(0, 1);
  // The counter starts above zero so that the 0 expected later can come from nothing but the
  // reward resetting it.
  GameSessionCounter::SetGamesForAdsCount(2);
  OpenSuccess(0);
  // This lets the ordinary tally get under way, so the reward arrives with a star already up and
  // has to clear it and start over.
  W().runner.RunSeconds(0.2);
  Press(Button("UISuccess/All Stars"));
  EXPECT_FALSE(ThePlayer().IsStarAcquired(0, 2)) << "nothing before the reward";
  // The reward message is handed straight to the manager's callback. Pressing the button alone
  // must change nothing, because a player could close the advertisement early. Star index 2, the
  // third star, is recorded when this message arrives.
  AdsManager::Get().onAdEventReceived("REWARDAPPROVEDINFO|10");

  EXPECT_TRUE(ThePlayer().IsStarAcquired(0, 2));
  EXPECT_FALSE(Shown("UISuccess/All Stars"));
  EXPECT_TRUE(Shown("UISuccess/Spin"));
  EXPECT_EQ(GameSessionCounter::GamesForAdsCount(), 0);
  // The restart shows after one frame. The later stars follow about half a second apart: the
  // second is up 0.55 seconds on and the third at 1.05. The extra 0.05 keeps the checks off the
  // exact moment of change.
  W().runner.Step();
  EXPECT_EQ(StarsShown(), (Shown3{true, false, false})) << "cleared, then the first star";
  W().runner.RunSeconds(0.55);
  EXPECT_EQ(StarsShown(), (Shown3{true, true, false}));
  W().runner.RunSeconds(0.5);
  EXPECT_EQ(StarsShown(), (Shown3{true, true, true}));
}

// The next challenge's price is compared with the player's total. After challenge 0 with one star,
// challenge 1 needs 1 and opens. After challenge 1 with one star, challenge 2 needs 2 and stays
// shut. Index 20 is the end of the list, so its three stars lead nowhere.
TEST_F(ResultScreensTest, NextGoesOnWhenTheStarsSufficeElseBackToTheStartScreen) {
  struct Case {
    const char* name;
    int challenge;
    int stars;  // recorded for `challenge`
    bool goesOn;
  };
  // Challenge i needs i stars in total.
  const Case cases[] = {
      {"enough stars for the next", 0, 1, true},
      {"too few stars for the next", 1, 1, false},
      {"the last challenge", 20, 3, false},
  };
  QuietLog quiet;  // the fixture has no advertisement key
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EventCounter<UISuccess::Event::NextLevel> next;
    ThePlayer().CompleteChallenge(c.challenge, c.stars);
    OpenSuccess(c.challenge);
    Press(Button("UISuccess/Next"));
    // The event goes out in all three cases, even when no next level follows, because its
    // listeners, such as a running tally, have to stop either way.
    EXPECT_EQ(next.seen.size(), 1u);
    // The scene changes are given ten frames to finish before the checks below look at which
    // scenes are loaded.
    W().runner.RunFrames(10);

    SceneManager& scenes = W().engine.scenes();
    // Without a next level the challenge number must stay as it was. For the last challenge a
    // blind increase would give 21, which is past the end of the list.
    EXPECT_EQ(TheLevel().lastLoadedChallenge, c.goesOn ? c.challenge + 1 : c.challenge);
    EXPECT_EQ(scenes.GetSceneByName("LevelA"), nullptr) << "the level scene is unloaded";
    EXPECT_NE(scenes.GetSceneByName("Results"), nullptr) << "the screens stay";
    if (c.goesOn) {
      // This has to be fatal: if LevelB were missing, the next line could compare one null scene
      // with another and pass.
      ASSERT_NE(scenes.GetSceneByName("LevelB"), nullptr);
      EXPECT_EQ(scenes.GetActiveScene(), scenes.GetSceneByName("LevelB"));
      EXPECT_NE(scenes.GetSceneByName("Env"), nullptr);
      EXPECT_FALSE(W().OnStack("Start"));
    } else {
      // Going back to the start screen drops the surroundings together with the level, while going
      // on to another level keeps them loaded. The stack then holds Start alone, so the success
      // screen has been closed too.
      EXPECT_EQ(scenes.GetSceneByName("Env"), nullptr);
      EXPECT_EQ(W().Stack(), (std::vector<std::string>{"Start"}));
    }
  }
}

TEST_F(ResultScreensTest, TheSuccessScreenLeavesTheGameRunningTheFailureScreenHoldsIt) {
  PauseManager& pause = ServiceLocator::Locate<PauseManager>();
  OpenSuccess(0);
  EXPECT_FALSE(pause.IsPaused());
  W().Manager().Close("UISuccess");
  EXPECT_FALSE(pause.IsPaused());
  // The failure screen opens in the same world right after the success screen has closed, so the
  // pause seen here is its own doing. Closing it has to release the pause again, or play would
  // stay frozen.
  W().Manager().Open("UIFailure", false);
  EXPECT_TRUE(pause.IsPaused());
  W().Manager().Close("UIFailure");
  EXPECT_FALSE(pause.IsPaused());
}

// Stars come up one after another and stop at the scored index. With index 1 the first is up at
// once and the second by 1.05 seconds, and the third is still down at 3.15. Index 2 also sets off
// the burst at the very start.
TEST_F(ResultScreensTest, TheTallyCountsTheStarsOfTheLastScoringHoop) {
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    SetUp();
    HoopScored(index);
    Stars().PlayStars();
    EXPECT_EQ(StarsShown(), (Shown3{true, false, false}));
    EXPECT_EQ(Shown("UISuccess/Stars/Burst"), index == 2);
    W().runner.RunSeconds(1.05);
    EXPECT_EQ(StarsShown(), (Shown3{true, index >= 1, false}));
    EXPECT_EQ(SettingsStore::Get().GetInt(UIStars::kShotKey, -1), index == 0 ? 0 : index)
        << "kept until the tally ends";
    // The run has now lasted 3.15 seconds, long enough for the slowest tally to end. Ending sets
    // the key back to 0, so the same hoop is not counted again. The default of -1 tells a key set
    // to 0 from a missing one.
    W().runner.RunSeconds(2.1);
    EXPECT_EQ(StarsShown(), (Shown3{true, index >= 1, index >= 2}));
    EXPECT_EQ(SettingsStore::Get().GetInt(UIStars::kShotKey, -1), 0);
  }
}

TEST_F(ResultScreensTest, ARetryTheMenusOrTheNextLevelStopTheTally) {
  // The publishing calls are stored as functions because they must run in the middle of a tally.
  // Published while the table is being built, they would have nothing to stop.
  const std::pair<const char*, std::function<void()>> stops[] = {
      {"retry", [] { Publish(UILevelSettings::Event::Retry{}); }},
      {"exit", [] { Publish(UILevelSettings::Event::Exit{}); }},
      {"next level", [] { Publish(UISuccess::Event::NextLevel{}); }},
  };
  for (const auto& [name, stop] : stops) {
    SCOPED_TRACE(name);
    SetUp();
    HoopScored(2);
    Stars().PlayStars();
    W().runner.RunSeconds(0.5);
    stop();
    // Three more seconds would have brought up the second and third star if the tally were still
    // running. Stars already shown are taken down as well. The key still holds 2 because only a
    // tally that reaches its end resets it.
    W().runner.RunSeconds(3);
    EXPECT_EQ(StarsShown(), (Shown3{false, false, false}));
    EXPECT_FALSE(Shown("UISuccess/Stars/Burst"));
    EXPECT_EQ(SettingsStore::Get().GetInt(UIStars::kShotKey, -1), 2) << "the tally never ended";
  }
}

TEST_F(ResultScreensTest, AScreenMadeAfterTheHoopScoredStillCountsIt) {
  // The key is written without publishing the hoop event, so the new component can learn of the
  // hoop only by reading the store when it is made.
  SettingsStore::Get().SetInt(UIStars::kShotKey, 1);
  GameObject* late = GameObject::Create("Late Tally");
  auto* stars = late->AddComponent<UIStars>();
  EXPECT_EQ(stars->star, 1);
  EXPECT_EQ(UIStars::TryGet(), stars) << "the newest tally is the one screens reach";
}

class EndlessFailureTest : public ResultScreensTest {
 protected:
  void OpenFailure() { W().Manager().Open("UIFailure", false); }
  bool PayUsable() { return Button("UIFailure/Coins")->interactable; }
  std::string Cost() { return TextOf("UIFailure/Coins/Cost"); }
  /// Opens the screen and pays for one continue at its price.
  void BuyAContinue() {
    // The caller must leave the player enough coins for the current price. Otherwise the coin
    // button is off, Press does nothing and the pop-up assertion fails. A confirmed purchase
    // closes the screen, so each further call opens it afresh.
    OpenFailure();
    Press(Button("UIFailure/Coins"));
    ASSERT_TRUE(Shown("UIFailure/Buy"));
    Press(Button("UIFailure/Buy/Yes"));
  }
};

// The price climbs with each continue in the run. From 1000 coins, payments of 20, 50 and 100
// leave 980, 930 and 830.
TEST_F(EndlessFailureTest, PaidContinuesCostTwentyFiftyHundredThenOnlyAnAdvertisement) {
  ThePlayer().Coins().SetValue(1000);
  EventCounter<Endless::Event::TryAgain> tries;
  OpenFailure();
  EXPECT_TRUE(PayUsable());
  EXPECT_EQ(TextOf("UIFailure/Buy/Message"), "Continue for 20 coins?");
  Press(Button("UIFailure/Coins"));
  Press(Button("UIFailure/Buy/No"));
  EXPECT_FALSE(Shown("UIFailure/Buy"));
  EXPECT_EQ(ThePlayer().Coins().Value(), 1000) << "cancelled: nothing paid";

  int coins = 1000;
  for (int price : {20, 50, 100}) {
    SCOPED_TRACE(price);
    // The tries are emptied each round so that finding them full afterwards can be put down to the
    // continue just bought.
    Endless::Tries->SetValue(0);
    BuyAContinue();
    coins -= price;
    EXPECT_EQ(ThePlayer().Coins().Value(), coins);
    EXPECT_FALSE(Shown("UIFailure/Buy"));
    EXPECT_FALSE(W().OnStack("UIFailure"));
    EXPECT_EQ(Endless::Tries->Value(), Endless::kFullTries);
  }
  EXPECT_EQ(tries.seen.size(), 3u);
  // The price stays at its last step after the third purchase and is not raised or blanked. What
  // ends the paid continues is the button, which stays off although 830 coins would cover another
  // 100.
  EXPECT_EQ(Cost(), "100");
  OpenFailure();
  EXPECT_FALSE(PayUsable()) << "no fourth paid continue";
  EXPECT_EQ(TextOf("UIFailure/Buy/Message"), "Continue for 100 coins?");
  W().Manager().Close("UIFailure");

  // A retry begins a new run. The cost label must be back at 20 before the screen is opened again,
  // which is why it is read first.
  Publish(UILevelSettings::Event::Retry{});
  EXPECT_EQ(Cost(), "20");
  OpenFailure();
  EXPECT_TRUE(PayUsable());
}

// The start sum is 20 plus the amount to be left, so after the first purchase exactly that amount
// remains. Against the second price of 50, 20 and 49 are refused, and 50 is accepted because the
// limit includes the exact sum.
TEST_F(EndlessFailureTest, TheCoinButtonNeedsTheWholePrice) {
  // After one paid continue the next costs 50.
  for (int left : {20, 49, 50}) {
    SCOPED_TRACE(left);
    SetUp();
    ThePlayer().Coins().SetValue(20 + left);
    BuyAContinue();
    OpenFailure();
    EXPECT_EQ(PayUsable(), left >= 50);
  }
}

TEST_F(EndlessFailureTest, AContinueForAnAdvertisementNeedsItsReward) {
  QuietLog quiet;  // the fixture has no advertisement key
  *BackendChecker::hasInternet = true;
  AdsMediation::IsRewardedAdsReady->SetValue(false);
  // The button's state is checked right after each opening, so the screen is closed and opened
  // again once the advertisement has become ready.
  OpenFailure();
  EXPECT_FALSE(Button("UIFailure/Ads")->interactable);
  W().Manager().Close("UIFailure");

  AdsMediation::IsRewardedAdsReady->SetValue(true);
  GameSessionCounter::SetGamesForAdsCount(2);
  OpenFailure();
  // This is fatal because Press passes over a button that is off. The checks after it would then
  // fail for a misleading reason.
  ASSERT_TRUE(Button("UIFailure/Ads")->interactable);
  Press(Button("UIFailure/Ads"));
  EXPECT_TRUE(W().OnStack("UIFailure")) << "nothing before the reward";
  AdsManager::Get().onAdEventReceived("REWARDAPPROVEDINFO|10");
  EXPECT_FALSE(W().OnStack("UIFailure"));
  EXPECT_EQ(GameSessionCounter::GamesForAdsCount(), 0);
  // The step in price follows the number of continues, however they were paid for. This one was
  // the first, so the next costs 50 although no coins have been spent yet.
  EXPECT_EQ(Cost(), "50") << "an advertisement continue counts towards the price too";
}

// The values 4 and 5 sit on either side of the limit, so a best score of exactly 4 earns nothing.
// The score is set before the screen opens because the reward is decided on opening.
TEST_F(EndlessFailureTest, ABestScoreAboveFourEarnsTheRewardSkinOnce) {
  for (int best : {4, 5}) {
    SCOPED_TRACE(best);
    SetUp();
    EventCounter<UISuccess::Event::SkinRewarded> rewarded;
    ThePlayer().EndlessScore().SetValue(best);
    OpenFailure();
    const bool earns = best > 4;
    EXPECT_EQ(Shown("UIFailure/Reward"), earns);
    EXPECT_EQ(ThePlayer().IsSkinOwned(UIFailure::kRewardSkin), earns);
    ASSERT_EQ(rewarded.seen.size(), earns ? 1u : 0u);
    if (!earns) continue;
    ASSERT_NE(rewarded.seen[0].skin, nullptr);
    EXPECT_EQ(rewarded.seen[0].skin->ID(), UIFailure::kRewardSkin);
    EXPECT_EQ(Get<ui::Image>("UIFailure/Reward/Icon")->sprite, rewarded.seen[0].skin->Icon())
        << "the pop-up shows the skin received";
    Press(Button("UIFailure/Reward/OK"));
    EXPECT_FALSE(Shown("UIFailure/Reward"));
    W().Manager().Close("UIFailure");
    // The best score is still 5 at this point, so the score alone would earn the skin again. The
    // pop-up staying away shows that the reward is not repeated.
    OpenFailure();
    EXPECT_FALSE(Shown("UIFailure/Reward"));
    EXPECT_EQ(rewarded.seen.size(), 1u);
  }
}

// The shipped screen scene: every reference resolves, the HUD makes its
// buttons, and every text it asks to translate exists.
class ShippedLevelScreens : public DataFolderTest {};

TEST_F(ShippedLevelScreens, LoadWiredAndTranslated) {
  GameWorld world("ui/fixtures");
  // The log is watched from before the scene loads, so a reference that fails to resolve during
  // loading shows up in the counts below.
  QuietLog log;
  world.Load("LevelScreens");
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  auto controller = [&](const char* name) {
    GameObject* o = world.engine.Find(name);
    // Fatal assertions work only in functions returning void, so this lambda notes the failure and
    // returns null. The casts below turn null into null, and the assertion after each one stops
    // the test.
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<UIScreen>()->screen.get() : nullptr;
  };
  auto* hud = dynamic_cast<UILevelHUD*>(controller("UILevelHUD"));
  ASSERT_NE(hud, nullptr);
  for (PowerupType t : {PowerupType::Trajectory, PowerupType::FreezeTime, PowerupType::Portal,
                        PowerupType::DownwardSlam}) {
    UILevelHUDPowerup* b = hud->PowerupButton(t);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->Presenter()->iconImage->sprite.empty()) << "an icon for every powerup";
  }
  auto* success = dynamic_cast<UISuccess*>(controller("UISuccess"));
  ASSERT_NE(success, nullptr);
  EXPECT_TRUE(success->nextButton && success->allStarsButton && success->spinWheelButton &&
              success->menuButton && success->retryButton);
  ASSERT_FALSE(success->popupWindow.empty());
  ASSERT_NE(UIStars::TryGet(), nullptr);
  EXPECT_EQ(UIStars::TryGet()->stars.size(), 3u);
  auto* failure = dynamic_cast<UIFailure*>(controller("UIFailure"));
  ASSERT_NE(failure, nullptr);
  EXPECT_TRUE(failure->payCoinsButton && failure->adsButton && failure->buyPopup &&
              failure->confirmBuy && failure->cancelBuy && failure->popupText &&
              failure->costText && failure->menuButton);

  // What needs the internet hides while offline.
  auto* connectivity = world.engine.Find("Connectivity")->GetComponent<BackendChecker>();
  ASSERT_NE(connectivity, nullptr);
  // The size check has to be fatal, since the two entries are then read by index. The first is the
  // parent of the all-stars button, so its whole group disappears while offline. The second is the
  // failure screen's advertisement button itself.
  ASSERT_EQ(connectivity->backendObjects.size(), 2u);
  EXPECT_EQ(connectivity->backendObjects[0].Get(),
            &success->allStarsButton->transform().parent()->gameObject());
  EXPECT_EQ(connectivity->backendObjects[1].Get(), &failure->adsButton->gameObject());

  Localization& locale = Localization::Get();
  EXPECT_TRUE(locale.HasTerm(success->popupText));
  // The two screens keep their terms in different fields. On the failure screen popupText is a
  // scene reference, checked for presence above, and the term to translate is defaultPopupText.
  EXPECT_TRUE(locale.HasTerm(failure->defaultPopupText));
  for (LocalizedText* t : world.engine.FindObjectsOfType<LocalizedText>(true))
    EXPECT_TRUE(locale.HasTerm(t->term)) << t->term;
}

}  // namespace
}  // namespace hf::test
