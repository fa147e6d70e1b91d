// The visible screen of the sandbox overlays: it appears when one opens,
// shows its texts, and its buttons work with the pointer.
#include <gtest/gtest.h>

#include "engine/services/SandboxOverlayScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/services/SandboxFixture.h"

namespace hf {
namespace {

// Opens overlays through the store and advertisement clients and checks the screen object that
// displays them. Taps go in through the fixture's `pointer`, which the event system reads as its
// input, so changing it and stepping a frame makes a press or a release. The listener completes
// each purchase and counts it, which proves that a tap on the button reached the store.
struct CountingListener : StoreListener {
  int processed = 0;
  void OnInitialized(StoreClient&) override {}
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const Product&) override {
    ++processed;
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
};

class SandboxOverlayScreenTest : public test::SandboxTest {
 protected:
  // A fixed screen size gives the buttons the same rectangles on any machine.
  SandboxOverlayScreenTest() {
    Engine::Get().GetOrCreateSystem<ui::UISystem>().SetScreenSize(Vec2{1920, 1080});
    Engine::Get().GetOrCreateSystem<ui::EventSystem>().SetPointerSource([this] { return pointer; });
  }
  // Null until the first overlay opens; afterwards the screen is found even while hidden, which
  // the visible() checks rely on.
  SandboxOverlayScreen* Screen() {
    return Engine::Get().FindObjectOfType<SandboxOverlayScreen>(true);
  }
  // Press and release need a frame each, or the event system would never see the button held down.
  // The screen must already exist.
  void Tap(int button) {
    Rect r = ui::RectTransform::Of(Screen()->button(button)->gameObject()).screenRect();
    Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    pointer = {centre, true};
    runner().Step();
    pointer = {centre, false};
    runner().Step();
  }
  ui::PointerState pointer;
};

TEST_F(SandboxOverlayScreenTest, AppearsForAnOverlayAndItsButtonsAct) {
  EXPECT_EQ(Screen(), nullptr) << "no screen until an overlay opens";
  auto& store = *services().Sandbox<SandboxStoreClient>();
  CountingListener listener;
  store.Initialize(listener, {{"coins", ProductType::Consumable}});
  runner().RunSeconds(1);
  store.InitiatePurchase("coins");
  runner().Step();
  ASSERT_NE(Screen(), nullptr);
  // The first frame creates the screen; its texts are read after one more.
  runner().Step();
  EXPECT_TRUE(Screen()->visible());
  EXPECT_EQ(Screen()->title(), "Confirm your purchase");
  EXPECT_EQ(Screen()->body(), "coins\n" + store.WithId("coins")->localizedPriceString);
  EXPECT_EQ(Screen()->buttonLabel(0), "Buy");
  EXPECT_EQ(Screen()->buttonLabel(1), "Cancel");
  Tap(0);
  runner().Step();
  EXPECT_EQ(listener.processed, 1);
  EXPECT_FALSE(Screen()->visible());

  auto& ads = *services().Sandbox<SandboxAdsMediationClient>();
  ads.SetKey(std::string(86, 'k'));
  ads.Initialize();
  ads.LoadRewarded();
  runner().RunSeconds(ads.loadDelaySeconds + 0.2);
  ads.ShowRewarded();
  // The screen exists by now, so a single frame is enough to show the new overlay.
  runner().Step();
  EXPECT_TRUE(Screen()->visible());
  EXPECT_EQ(Screen()->body(), "Reward in 5 s");
  EXPECT_EQ(Screen()->buttonLabel(1), "") << "one button only";
  // Button 0 was "Buy" before; it now belongs to the advertisement.
  Tap(0);  // closed early
  EXPECT_FALSE(ads.overlayOpen());
  EXPECT_FALSE(Screen()->visible());
}

}  // namespace
}  // namespace hf
