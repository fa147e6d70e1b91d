// The main menu's greeting requests on the shipped scenes: the event message
// on a first start, the bundle offer on the starts after the player has seen
// it, and the bundle offer half a second after the menu returns from every
// second level of a run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "game/ui/UIEventMessage.h"
#include "game/ui/shop/UIBundleOffer.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

class MenuGreetingTest : public PlaythroughTest {
 protected:
  void SetUp() override {
    MessageBroker& broker = MessageBroker::Default();
    keep_.push_back(broker.Receive<UIEventMessage::Event::EventMessage>().Subscribe(
        [this](const UIEventMessage::Event::EventMessage& e) { eventMessages += e.isAsked; }));
    keep_.push_back(broker.Receive<UIBundleOffer::Event::BundleOffer>().Subscribe(
        [this](const UIBundleOffer::Event::BundleOffer& e) { bundleOffers += e.isAsked; }));
  }
  void TearDown() override {
    PlaythroughTest::TearDown();
    for (Disposable& d : keep_) d.Dispose();
  }
  /// Waits for the menu's opening move to end (the greeting runs then).
  void WaitForGreeting() {
    ASSERT_TRUE(Driver().WaitUntil(
        "the menu's opening move", [] { return UIMainMenu::isMenuDoneTransition->Value(); }, 10));
    Driver().Frames(1);
  }
  /// One level started from the menu and left again through the pause screen.
  void PlayOneLevel() {
    ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Endless Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
    ASSERT_TRUE(Driver().Click("UILevelHUD/Top Bar/Pause Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UILevelSettings")) << Driver().failure();
    ASSERT_TRUE(Driver().Click("UILevelSettings/Panel/Menu Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();
  }

  int eventMessages = 0, bundleOffers = 0;
  std::vector<Disposable> keep_;
};

TEST_F(MenuGreetingTest, FirstStartAsksForTheEventMessageLaterStartsForTheBundleOffer) {
  seenEventMessage = false;
  Start();
  WaitForGreeting();
  EXPECT_EQ(eventMessages, 1);
  EXPECT_EQ(bundleOffers, 0);
  // What the event message screen stores once the player has seen it.
  SettingsStore::Get().SetInt(UIMainMenu::kEventShownKey, 1);
  Quit();

  eventMessages = 0;
  Start();
  WaitForGreeting();
  EXPECT_EQ(eventMessages, 0);
  EXPECT_EQ(bundleOffers, 1);
}

TEST_F(MenuGreetingTest, EverySecondLevelOfARunBringsTheBundleOfferBack) {
  Start();
  WaitForGreeting();
  const int greeted = bundleOffers;

  PlayOneLevel();
  Driver().Seconds(1.0);
  EXPECT_EQ(bundleOffers, greeted) << "after the first level";

  PlayOneLevel();
  Driver().Seconds(0.3);
  EXPECT_EQ(bundleOffers, greeted) << "the offer waits half a second";
  Driver().Seconds(0.4);
  EXPECT_EQ(bundleOffers, greeted + 1) << "after the second level";
}

}  // namespace
}  // namespace hf::test
