// The screen manager: frame timing of opens, the notice order of pushes and
// closes, sorting orders, and the cases that must leave the stack alone.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ui/UILoading.h"
#include "tests/game/ui/UiTestFixture.h"

namespace hf::test {

HF_TYPE_OF(RecordingScreen, IScreen);

TEST_F(UiTest, OpenWaitsForItsSceneAndShowsOnlyTheRequestedScreen) {
  Manager().Open("B", true);
  Manager().Open("C", true);  // waits for the same load
  EXPECT_TRUE(Stack().empty()) << "a scene that must load completes on a later frame";
  runner.Step();
  EXPECT_EQ(Stack(), (Log{"B", "C"}));
  int stackScenes = 0;
  for (int i = 0; i < engine.scenes().sceneCount(); ++i)
    stackScenes += engine.scenes().GetSceneAt(i)->name() == "Stack";
  EXPECT_EQ(stackScenes, 1) << "two opens waiting for one scene load it once";
  EXPECT_TRUE(Shown(Screen("B")));
  EXPECT_FALSE(Shown(Screen("A"))) << "freshly loaded screens start hidden";
  EXPECT_FALSE(Shown(Screen("Bare")));

  Manager().Open("A", false);  // scene loaded now: within the call
  EXPECT_EQ(Stack(), (Log{"B", "C", "A"}));
  EXPECT_TRUE(Shown(Screen("A")));
  EXPECT_TRUE(Screen("A")->childrenCanvas.size() == 1 && Screen("A")->childrenCanvas[0]->enabled());
}

TEST_F(UiTest, PushAndCloseNoticesComeInOrder) {
  LoadStack();
  NoticeLog().clear();
  for (const char* s : {"A", "B", "C"}) Manager().Open(s, false);
  EXPECT_EQ(NoticeLog(), (Log{"A OnPush", "A OnOver", "B OnPush", "B OnOver", "A OnUnder",
                              "C OnPush", "C OnOver", "B OnUnder"}));

  NoticeLog().clear();
  Manager().Open("A", false);  // already on the stack: moves to the top
  EXPECT_EQ(Stack(), (Log{"B", "C", "A"}));
  EXPECT_EQ(NoticeLog(), (Log{"A OnPush", "A OnOver", "C OnUnder"}));

  NoticeLog().clear();
  Manager().Close("C");  // from the middle: the top hears OnOver anyway
  EXPECT_EQ(NoticeLog(), (Log{"C OnPop", "A OnOver"}));
  EXPECT_FALSE(Shown(Screen("C")));

  NoticeLog().clear();
  Manager().Open("C", false);
  Manager().CloseAll();  // B, A, C from the bottom
  EXPECT_EQ(NoticeLog(), (Log{"C OnPush", "C OnOver", "A OnUnder", "C OnPop", "A OnOver", "A OnPop",
                              "B OnOver", "B OnPop"}));
  EXPECT_TRUE(Stack().empty());
}

TEST_F(UiTest, BackAndClosesThatFindNothing) {
  LoadStack();
  Manager().Back();  // empty stack: nothing happens
  Manager().Close("A");
  Manager().Close(5);
  EXPECT_TRUE(Stack().empty());

  Manager().Open("A", false);
  NoticeLog().clear();
  Manager().Back();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(NoticeLog(), (Log{"A OnPop"})) << "nobody is left to hear OnOver";

  Manager().Open("Bare", false);  // no controller: opens and closes normally
  EXPECT_EQ(Stack(), (Log{"Bare"}));
  EXPECT_TRUE(Shown(Screen("Bare")));
  Manager().Close("Bare");
  EXPECT_FALSE(Shown(Screen("Bare")));
}

TEST_F(UiTest, SortingOrdersFollowTheStackExceptForTheLoadingScreen) {
  LoadStack();
  engine.scenes().LoadSceneAsync("Loading");
  runner.Step();
  Manager().Open("A", false);
  Manager().Open("UILoading", false);
  Manager().Open("B", false);
  Manager().Open("C", false);
  std::vector<int> orders;
  for (auto& h : Manager().screens) orders.push_back(h->Canvas()->sortingOrder);
  EXPECT_EQ(orders, (std::vector<int>{0, UILoading::kSortOrder, 2, 3}));
}

TEST_F(UiTest, NamesThatCannotOpenLeaveTheStackAlone) {
  LoadStack();
  Manager().Open("A", false);
  QuietLog log;
  Manager().Open("Nope", true);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "<color=red>[UIManager] Unable to find 'Nope' in UIConfig. Do you need to "
                      "re-bake UIConfig?</color>"),
            1);
  Manager().Open("Ghost", true);  // listed, but its scene holds no such screen
  Manager().Open("Lost", true);   // listed, but its scene file does not exist
  runner.RunFrames(3);
  EXPECT_EQ(Stack(), (Log{"A"}));
  EXPECT_GE(log.Errors(), 3);
}

TEST_F(UiTest, DestroyedScreensAreDroppedFromTheStack) {
  LoadStack();
  Manager().Open("A", false);
  Manager().Open("B", false);
  engine.scenes().UnloadSceneAsync("Stack");
  runner.Step();
  QuietLog log;
  Manager().Close("A");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "[UIManager] null screen found!"), 2);
}

}  // namespace hf::test
