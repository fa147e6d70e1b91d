// The keyboard and the mouse wheel on the shipped screens: Escape backs out
// of the top screen and pauses (and resumes) a level, Enter presses a
// pop-up's main button, and the wheel scrolls the challenge list between its
// two ends, which also bound where the list opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/level/ChallengeConfig.h"
#include "game/player/Player.h"
#include "game/ui/UIChallenge.h"
#include "game/ui/UIScreen.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

constexpr const char* kScroll = "UIChallenges/Panel/Scroll";

class KeyboardAndWheelTest : public PlaythroughTest {
 protected:
  std::string Top() {
    UIScreen* top = Driver().TopScreen();
    return top ? top->gameObject().name() : "";
  }
  /// The list against its scroll view, in pixels (y up): `topGap` is how far
  /// the first row's top sits below the view's top (negative: clipped), and
  /// `endGap` how far the content's end sits above the view's bottom
  /// (positive: scrolled past the end).
  struct Ends {
    float topGap, endGap;
  };
  Ends ListEnds() {
    auto viewTop = Driver().PointOf(kScroll, {0.5f, 1}),
         viewBottom = Driver().PointOf(kScroll, {0.5f, 0});
    std::string content = std::string(kScroll) + "/Content";
    auto first = Driver().PointOf(content + "/Challenge 1", {0.5f, 1});
    auto end = Driver().PointOf(content, {0.5f, 0});
    EXPECT_TRUE(viewTop && viewBottom && first && end);
    if (!viewTop || !viewBottom || !first || !end) return {};
    return {viewTop->y - first->y, end->y - viewBottom->y};
  }
  void OpenList() {
    ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
    Driver().Frames(2);
  }
};

TEST_F(KeyboardAndWheelTest, TheChallengeListOpensAndScrollsWithinItsEnds) {
  struct Case {
    const char* what;
    int levelsDone;  // with three stars each; -1 for all of them
  };
  for (Case c : {Case{"a first start", 0}, Case{"level 1 done", 1}, Case{"every level done", -1}}) {
    SCOPED_TRACE(c.what);
    Start();
    int levels = int(UIChallenge::Challenges()->challenges.size());
    Player& player = ServiceLocator::Locate<Player>();
    for (int i = 0; i < (c.levelsDone < 0 ? levels : c.levelsDone); ++i)
      player.CompleteChallenge(i, 3);
    // The first open lays the rows out; a later one finds them laid out.
    for (int open = 1; open <= 2; ++open) {
      SCOPED_TRACE("open " + std::to_string(open));
      if (open == 2) {
        ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Close Button")) << Driver().failure();
        ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();
      }
      OpenList();
      Ends ends = ListEnds();
      if (ends.topGap < 0) {
        // Scrolled down the list: a whole row is out of view, none half.
        auto row = Driver().PointOf(std::string(kScroll) + "/Content/Challenge 1", {0.5f, 0});
        auto viewTop = Driver().PointOf(kScroll, {0.5f, 1});
        ASSERT_TRUE(row && viewTop);
        EXPECT_GE(row->y, viewTop->y - 1) << "no row is cut at the top";
      }
      EXPECT_LE(ends.endGap, 0.5f) << "not scrolled past the end";
    }

    ASSERT_TRUE(Driver().Wheel(kScroll, -100));  // towards the player: down the list
    Ends bottom = ListEnds();
    EXPECT_NEAR(bottom.endGap, 0, 0.5f) << "the list's end rests on the view's bottom";
    ASSERT_TRUE(Driver().Wheel(kScroll, -3));
    EXPECT_NEAR(ListEnds().endGap, bottom.endGap, 0.5f) << "no further";
    ASSERT_TRUE(Driver().Wheel(kScroll, 1));
    EXPECT_LT(ListEnds().endGap, bottom.endGap - 10) << "one notch back up";
    ASSERT_TRUE(Driver().Wheel(kScroll, 100));
    EXPECT_GT(ListEnds().topGap, 0);
    EXPECT_LT(ListEnds().topGap, 20) << "back at the top, within the list's padding";
    Quit();
  }
}

TEST_F(KeyboardAndWheelTest, EscapeBacksOutAndPausesEnterPressesThePopupsButton) {
  Start();
  Driver().PressKey(Key::Escape);
  EXPECT_EQ(Top(), "UIMainMenu") << "nothing to back out of";
  OpenList();
  Driver().PressKey(Key::Escape);
  EXPECT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();

  // A locked level's explanation: Enter dismisses it and leaves the list open.
  OpenList();
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 3"))
      << Driver().failure();
  ASSERT_NE(Driver().FindShown("UIChallenges/Locked Popup"), nullptr);
  Driver().PressKey(Key::Return);
  EXPECT_EQ(Driver().FindShown("UIChallenges/Locked Popup"), nullptr);
  EXPECT_EQ(Top(), "UIChallenges");
  // Escape on the pop-up closes the pop-up, not the list behind it.
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 3"))
      << Driver().failure();
  Driver().PressKey(Key::Escape);
  EXPECT_EQ(Driver().FindShown("UIChallenges/Locked Popup"), nullptr);
  EXPECT_EQ(Top(), "UIChallenges");

  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 1"))
      << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  Ragdoll* ragdoll = WaitForRagdoll();
  ASSERT_NE(ragdoll, nullptr) << Driver().failure();
  Vec3 anchor = ragdoll->AnchorPoint();
  ASSERT_TRUE(Driver().WaitForClear({anchor.x, anchor.y})) << "the loading screen has gone";
  Driver().PressKey(Key::Escape);
  ASSERT_TRUE(Driver().WaitForScreen("UILevelSettings")) << Driver().failure();
  EXPECT_EQ(Time::TimeScale(), 0) << "paused";
  Driver().PressKey(Key::Escape);
  ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  EXPECT_GT(Time::TimeScale(), 0) << "resumed";
  // The developer key B is no shortcut: it opens no screen.
  Driver().PressKey(Key::B);
  EXPECT_EQ(Top(), "UILevelHUD");
}

}  // namespace
}  // namespace hf::test
