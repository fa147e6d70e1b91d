// Scroll views moved by drags and from code; layout groups and size fitters.
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace hf::ui::test {
namespace {

// A vertical list: a 400x300 viewport at (200..600, 300..600) whose content
// holds ten 100-high buttons in a column (1000 high), hanging from the top.
class ScrollTest : public UiTest {
 protected:
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Button*> items;

  void SetUp() override {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* view =
        MakeBox("Scroll View", canvas->gameObject().transform(), {400, 450}, {400, 300});
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    GameObject* c = GameObject::Create("Content");
    c->transform().SetParent(&view->transform(), false);
    content = &RectTransform::Of(*c);
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* group = c->AddComponent<VerticalLayoutGroup>();
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    c->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
      Button* b = MakeButton("Item", c->transform(), {0, 0}, {100, 100});
      items.push_back(b);
    }
    scroll->content = content;
    runner.Step();  // layout
  }
};

TEST_F(ScrollTest, LayoutStacksTheItemsAndFitsTheContent) {
  EXPECT_NEAR(content->size().y, 1000, 0.01f);
  Rect first = items[0]->gameObject().GetComponent<RectTransform>()->canvasRect();
  Rect third = items[2]->gameObject().GetComponent<RectTransform>()->canvasRect();
  EXPECT_NEAR(first.width, 400, 0.01f) << "children fill the width";
  EXPECT_NEAR(first.y + first.height, 600, 0.01f) << "the first item at the top";
  EXPECT_NEAR(third.y, 300, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsLimitsAndCancelsClicks) {
  int clicks = 0;
  for (Button* b : items) b->AddClickListener([&] { ++clicks; });
  std::vector<Vec2> positions;
  scroll->AddValueListener([&](Vec2 p) { positions.push_back(p); });

  DragGesture({400, 400}, {400, 600});  // pull the list up by 200 pixels
  EXPECT_NEAR(content->anchoredPosition.y, 200, 0.01f);
  EXPECT_EQ(clicks, 0) << "the drag began on a button but belongs to the scroll view";
  EXPECT_FALSE(positions.empty());
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 700.0f, 1e-4f);

  DragGesture({400, 310}, {400, 1070});  // far past the end: clamped
  EXPECT_NEAR(content->anchoredPosition.y, 700, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  DragGesture({400, 590}, {400, -300});  // back past the top
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);

  // Items scrolled out of the viewport are clipped away from the pointer too.
  Tap({400, 250});  // below the viewport, where item 3 would be without clipping
  EXPECT_EQ(clicks, 0);
  Tap({400, 550});  // the first item, a plain tap
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, PositionCanBeSetFromCodeInUnitsOrFractions) {
  ui.SetScreenSize(Vec2{960, 540});  // half scale: a drag of 100 pixels is 200 units
  DragGesture({200, 250}, {200, 350});
  EXPECT_NEAR(content->anchoredPosition.y, 200, 0.01f);

  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition.y, 350, 0.01f);
  scroll->SetContentAnchoredPosition({0, 5000});
  EXPECT_NEAR(content->anchoredPosition.y, 700, 0.01f);
}

// Tab reaches every item of the list, those out of view too, and scrolls
// each into view as it takes the focus (back to the top when Tab wraps).
TEST_F(ScrollTest, TabReachesEveryItemAndScrollsItIntoView) {
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  const Rect view = scroll->gameObject().GetComponent<RectTransform>()->screenRect();
  for (int i = 0; i <= 10; ++i) {
    input.KeyDown(Key::Tab);
    runner.Step();
    input.KeyUp(Key::Tab);
    runner.Step();
    Button* want = items[size_t(i % 10)];
    ASSERT_EQ(events.focus().visibleFocus(), want) << "Tab " << i;
    Rect r = want->gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(r.y, view.y - 0.01f) << "item " << i % 10 << " shows whole";
    EXPECT_LE(r.y + r.height, view.y + view.height + 0.01f) << "item " << i % 10;
  }
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "wrapped to the top";
}

TEST_F(ScrollTest, InertiaCarriesTheContentOnAndSlowsDown) {
  scroll->inertia = true;
  DragGesture({400, 400}, {400, 480}, 4);  // 20 units a frame when released
  float atRelease = content->anchoredPosition.y;
  runner.RunFrames(10);
  float later = content->anchoredPosition.y;
  EXPECT_GT(later, atRelease);
  float speed = scroll->velocity().y;
  EXPECT_GT(speed, 0);
  EXPECT_LT(speed, 20 * 60.0f);
  runner.RunFrames(600);
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST(LayoutGroupTest, PaddingSpacingAlignmentAndIgnoredChildren) {
  Engine engine;
  engine.GetOrCreateSystem<UISystem>().SetScreenSize(Vec2{1920, 1080});
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* row = GameObject::Create("Row");
  row->transform().SetParent(&canvas->transform(), false);
  RectTransform::Of(*row).SetFixed({0, 0}, {100, 100}, {1000, 200});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 20, 30, 40};
  group->spacing = 5;
  group->childAlignment = Alignment::MiddleCenter;
  std::vector<RectTransform*> kids;
  for (float w : {100.0f, 200.0f, 50.0f}) {
    GameObject* k = GameObject::Create("Kid");
    k->transform().SetParent(&row->transform(), false);
    auto& rt = RectTransform::Of(*k);
    rt.sizeDelta = {w, 60};
    kids.push_back(&rt);
  }
  GameObject* badge = GameObject::Create("Badge");
  badge->transform().SetParent(&row->transform(), false);
  badge->AddComponent<LayoutElement>()->ignoreLayout = true;
  auto& badgeRt = RectTransform::Of(*badge);
  Vec2 badgeBefore = badgeRt.anchoredPosition;

  LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*row));
  // Inner box: x 110..1080 (970 wide), y 140..270 (130 high). Block: 100+5+200+5+50 = 360,
  // centred: starts at 110 + (970 - 360) / 2 = 415; each 60 high, centred at y 205.
  float xs[] = {415, 520, 725};
  for (int i = 0; i < 3; ++i) {
    Rect r = kids[size_t(i)]->canvasRect();
    EXPECT_NEAR(r.x, xs[i], 0.01f) << i;
    EXPECT_NEAR(r.Center().y, 205, 0.01f) << i;
  }
  EXPECT_EQ(badgeRt.anchoredPosition, badgeBefore);
  EXPECT_NEAR(group->PreferredSize().x, 10 + 360 + 20, 0.01f);
  EXPECT_NEAR(group->PreferredSize().y, 30 + 60 + 40, 0.01f);
}

}  // namespace
}  // namespace hf::ui::test
