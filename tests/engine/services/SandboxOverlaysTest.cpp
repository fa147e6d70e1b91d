// What the sandbox screens show, their stacking order and their buttons.
#include <gtest/gtest.h>

#include "engine/services/SandboxOverlays.h"
#include "tests/engine/services/SandboxFixture.h"

namespace hf {
namespace {

// Checks how the state of the sandbox clients becomes a single view, and how a press given by
// button label reaches the overlay on top. An advertisement and a purchase dialogue are opened
// together to show the stacking: the dialogue hides the advertisement until it is answered. View()
// is asked again after each change, because a view already taken is a copy of an earlier moment.
struct QuietListener : StoreListener {
  bool ready = false;
  int processed = 0, failed = 0;
  void OnInitialized(StoreClient&) override { ready = true; }
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const Product&) override {
    ++processed;
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason) override { ++failed; }
};

class SandboxOverlaysTest : public test::SandboxTest {
 protected:
  OverlayView View() { return SandboxOverlays::Current(services()); }
};

TEST_F(SandboxOverlaysTest, AdvertisementCountsDownUnderAPurchaseDialogueAndButtonsAct) {
  auto& ads = *services().Sandbox<SandboxAdsMediationClient>();
  auto& store = *services().Sandbox<SandboxStoreClient>();
  EXPECT_EQ(View().kind, OverlayView::Kind::None);
  // With nothing open there is no button to press, and the call says so by returning false.
  EXPECT_FALSE(SandboxOverlays::Press(services(), "Close"));

  ads.SetKey(std::string(86, 'k'));
  ads.Initialize();
  ads.LoadRewarded();
  runner().RunSeconds(ads.loadDelaySeconds + 0.2);
  ads.ShowRewarded();
  EXPECT_EQ(View().kind, OverlayView::Kind::RewardedAd);
  EXPECT_EQ(View().lines, std::vector<std::string>{"Reward in 5 s"});
  // The extra 0.05 s moves the reading off the exact 2 s mark, where the displayed number could
  // fall on either side.
  runner().RunSeconds(2.05);
  EXPECT_EQ(View().lines, std::vector<std::string>{"Reward in 3 s"});

  QuietListener listener;
  store.Initialize(listener, {{"coins", ProductType::Consumable}});
  // Connects the store, and also takes a second off the advertisement, as both run on the same
  // frames.
  runner().RunSeconds(1);
  store.InitiatePurchase("coins");
  OverlayView dialog = View();
  EXPECT_EQ(dialog.kind, OverlayView::Kind::PurchaseDialog) << "the dialogue is on top";
  EXPECT_EQ(dialog.lines[0], "coins");
  EXPECT_EQ(dialog.buttons, (std::vector<std::string>{"Buy", "Cancel"}));
  // "Close" belongs to the advertisement below, so it is refused while the dialogue is on top.
  EXPECT_FALSE(SandboxOverlays::Press(services(), "Close"));
  EXPECT_TRUE(SandboxOverlays::Press(services(), "Buy"));
  runner().RunFrames(2);
  EXPECT_EQ(listener.processed, 1);

  // A full length on top of the time already run, so the countdown is surely over.
  runner().RunSeconds(ads.adLengthSeconds);
  EXPECT_EQ(View().lines, std::vector<std::string>{"Reward earned"});
  EXPECT_TRUE(SandboxOverlays::Press(services(), "Close"));
  EXPECT_EQ(View().kind, OverlayView::Kind::None);
}

TEST_F(SandboxOverlaysTest, AchievementsListShowsEachStateAndCloses) {
  auto& library = *services().Sandbox<SandboxAchievementsClient>();
  library.SetCatalog({{{"A", "First", ""}, {"B", "Second", ""}}});
  library.Unlock("A");
  // The list opens only for a signed-in player, so the delay must pass before ShowAchievements().
  library.SignIn();
  runner().RunSeconds(library.signInDelaySeconds + 0.2);
  library.ShowAchievements();
  OverlayView view = View();
  EXPECT_EQ(view.kind, OverlayView::Kind::Achievements);
  EXPECT_EQ(view.lines, (std::vector<std::string>{"First: unlocked", "Second: locked"}));
  EXPECT_TRUE(SandboxOverlays::Press(services(), "Close"));
  EXPECT_EQ(View().kind, OverlayView::Kind::None);
}

}  // namespace
}  // namespace hf
