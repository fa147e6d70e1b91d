// Which widget the pointer reaches, and the rules of a click and a drag.
#include <functional>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace hf::ui::test {
namespace {

class PointerRoutingTest : public UiTest {
 protected:
  // Moves a widget into a new canvas that fills its old parent, keeping its place.
  static void Nest(Component* widget, int order, bool overrideSorting) {
    Transform* parent = widget->transform().parent();
    GameObject* nested = GameObject::Create("Nested");
    nested->transform().SetParent(parent, false);
    RectTransform::Of(*nested).SetStretch();
    auto* c = nested->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->overrideSorting = overrideSorting;
    widget->transform().SetParent(&nested->transform(), false);
  }
};

// Two buttons on the same spot: `under` on a canvas of order 0, `over` on a
// canvas of order 1. Each case changes the set-up; the tap goes to one of
// them or to none.
TEST_F(PointerRoutingTest, TopmostInteractableWidgetGetsTheClick) {
  struct Setup {
    Canvas* lowCanvas;
    Canvas* highCanvas;
    Button* under;
    Button* over;
  };
  struct Case {
    const char* name;
    std::function<void(Setup&)> change;
    const char* want;  // "under", "over" or "none"
  } cases[] = {
      {"the higher canvas covers the lower", [](Setup&) {}, "over"},
      {"sorting order, not creation order, decides",
       [](Setup& s) { s.lowCanvas->sortingOrder = 5; }, "under"},
      {"a disabled canvas gets nothing", [](Setup& s) { s.highCanvas->SetEnabled(false); },
       "under"},
      {"an inactive object gets nothing", [](Setup& s) { s.over->gameObject().SetActive(false); },
       "under"},
      {"a non-interactable button still covers", [](Setup& s) { s.over->SetInteractable(false); },
       "none"},
      {"a non-interactable group still covers",
       [](Setup& s) {
         s.highCanvas->gameObject().AddComponent<CanvasGroup>()->interactable = false;
       },
       "none"},
      {"a group that blocks no raycasts lets the pointer through",
       [](Setup& s) {
         s.highCanvas->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       "under"},
      {"ignoreParentGroups restores blocking below a pass-through group",
       [](Setup& s) {
         s.highCanvas->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         auto* g = s.over->gameObject().AddComponent<CanvasGroup>();
         g->ignoreParentGroups = true;
       },
       "over"},
      {"a nested canvas draws with its parent's order", [](Setup& s) { Nest(s.under, 5, false); },
       "over"},
      {"a nested canvas with overrideSorting uses its own order",
       [](Setup& s) { Nest(s.under, 5, true); }, "under"},
      {"an image that is not a raycast target is not hit",
       [](Setup& s) { s.over->gameObject().GetComponent<Image>()->raycastTarget = false; },
       "under"},
  };
  // Every case gets its own pair of canvases and its own spot on the screen.
  std::vector<std::vector<std::string>> clicks(std::size(cases));
  std::vector<Vec2> spots;
  for (size_t i = 0; i < std::size(cases); ++i) {
    Vec2 spot{100 + 160 * float(i), 500};
    spots.push_back(spot);
    Setup s;
    s.lowCanvas = MakeCanvas("Low", 0);
    s.highCanvas = MakeCanvas("High", 1);
    // Created after the high canvas, so only the sorting order puts it below.
    s.under = MakeButton("Under", s.lowCanvas->gameObject().transform(), spot, {80, 80});
    s.over = MakeButton("Over", s.highCanvas->gameObject().transform(), spot, {80, 80});
    s.under->AddClickListener([&clicks, i] { clicks[i].push_back("under"); });
    s.over->AddClickListener([&clicks, i] { clicks[i].push_back("over"); });
    cases[i].change(s);
  }
  runner.Step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    Tap(spots[i]);
    std::vector<std::string> want;
    if (std::string(cases[i].want) != "none") want.push_back(cases[i].want);
    EXPECT_EQ(clicks[i], want) << cases[i].name;
  }
}

// A key presses the topmost button that names it and that a press at its
// centre would reach: not one covered by a pop-up's shade, not one switched
// off, and only one button per key.
TEST_F(PointerRoutingTest, AShortcutKeyPressesTheTopmostUncoveredButtonNamingIt) {
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  Canvas* screen = MakeCanvas("Screen", 0);
  Button* back = MakeButton("Back", screen->gameObject().transform(), {200, 900}, {100, 100});
  Button* next = MakeButton("Next", screen->gameObject().transform(), {900, 200}, {200, 100});
  back->shortcut = "escape";
  next->shortcut = "return";
  int backs = 0, nexts = 0, oks = 0;
  back->AddClickListener([&] { ++backs; });
  next->AddClickListener([&] { ++nexts; });
  auto press = [&](Key key) {
    input.KeyDown(key);
    runner.Step();
    input.KeyUp(key);
    runner.Step();
  };
  press(Key::Escape);
  press(Key::Return);
  press(Key::Space);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(nexts, 1);

  // A pop-up over the screen: its shade covers both, its button takes both keys.
  Canvas* popup = MakeCanvas("Popup", 5);
  MakeBox("Shade", popup->gameObject().transform(), {960, 540}, {1920, 1080})
      ->AddComponent<Image>();
  Button* ok = MakeButton("OK", popup->gameObject().transform(), {960, 540}, {200, 100});
  ok->shortcut = "return escape";
  ok->AddClickListener([&] { ++oks; });
  press(Key::Escape);
  press(Key::Return);
  EXPECT_EQ(oks, 2);
  EXPECT_EQ(backs, 1) << "covered by the shade";
  EXPECT_EQ(nexts, 1);

  ok->interactable = false;
  press(Key::Return);
  EXPECT_EQ(oks, 2) << "a button switched off takes no key";
  popup->gameObject().SetActive(false);
  press(Key::Escape);
  EXPECT_EQ(backs, 2) << "the pop-up gone, the screen's button takes it again";
}

TEST_F(PointerRoutingTest, LaterSiblingsAndChildrenAreOnTopWithinACanvas) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* first = MakeButton("First", canvas->gameObject().transform(), {500, 500}, {200, 200});
  Button* second = MakeButton("Second", canvas->gameObject().transform(), {500, 500}, {200, 200});
  // A label inside the first button: hit, but it hands the click up to its button.
  GameObject* label = MakeBox("Label", first->gameObject().transform(), {100, 100}, {50, 50});
  label->AddComponent<Image>();
  int firstClicks = 0, secondClicks = 0;
  first->AddClickListener([&] { ++firstClicks; });
  second->AddClickListener([&] { ++secondClicks; });

  Tap({500, 500});
  EXPECT_EQ(secondClicks, 1);
  EXPECT_EQ(firstClicks, 0);

  second->gameObject().transform().SetSiblingIndex(0);
  Tap({500, 500});
  EXPECT_EQ(firstClicks, 1) << "the label is hit and passes the click to its button";
  EXPECT_EQ(secondClicks, 1);
}

TEST_F(PointerRoutingTest, ClickNeedsPressAndReleaseOnTheSameWidget) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* a = MakeButton("A", canvas->gameObject().transform(), {300, 300}, {200, 200});
  Button* b = MakeButton("B", canvas->gameObject().transform(), {900, 300}, {200, 200});
  std::vector<std::string> clicks;
  a->AddClickListener([&] { clicks.push_back("A"); });
  b->AddClickListener([&] { clicks.push_back("B"); });

  DragGesture({300, 300}, {900, 300});  // pressed on A, released on B
  EXPECT_TRUE(clicks.empty());
  DragGesture({300, 300}, {1500, 900});  // released on nothing
  EXPECT_TRUE(clicks.empty());
  DragGesture({1500, 900}, {300, 300});  // pressed on nothing, released on A
  EXPECT_TRUE(clicks.empty());

  // Leaving the button and coming back before the release still clicks.
  Frame({300, 300}, true);
  Frame({900, 300}, true);
  Frame({310, 310}, true);
  Frame({310, 310}, false);
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

// A component that records every notice it gets, in order.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  std::vector<std::string> log;
  void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(const PointerEventData& e) override {
    log.push_back("drag " + std::to_string(int(e.delta.x)));
  }
  void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

TEST_F(PointerRoutingTest, DragNoticesFollowTheThresholdAndComeInOrder) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* area = MakeBox("Area", canvas->gameObject().transform(), {500, 500}, {600, 600});
  area->AddComponent<Image>();
  auto* rec = area->AddComponent<Recorder>();
  events.dragThreshold = 10;

  Frame({500, 500}, true);
  Frame({505, 500}, true);  // under the threshold: no drag yet
  Frame({520, 500}, true);  // past it: begin and the first drag
  Frame({520, 500}, true);  // no movement: nothing
  Frame({540, 500}, true);
  Frame({540, 500}, false);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag 15", "drag 20", "up",
                                                "click", "end"}));

  // A tap that never moves is a click without drag notices.
  rec->log.clear();
  Tap({500, 500});
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));

  // So is a tap that began and ended between two frames.
  rec->log.clear();
  pointer = {{500, 500}, false, true, true};
  runner.Step();
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerRoutingTest, ReportsWhetherThePressStartedOverTheUi) {
  Canvas* canvas = MakeCanvas("Canvas");
  MakeButton("Button", canvas->gameObject().transform(), {100, 100}, {100, 100});
  Frame({100, 100}, true);
  EXPECT_TRUE(events.IsPointerOverUI());
  EXPECT_TRUE(events.pressStartedOverUI());
  Frame({800, 800}, true);  // dragged off the button: still a press that began on it
  EXPECT_FALSE(events.IsPointerOverUI());
  EXPECT_TRUE(events.pressStartedOverUI());
  Frame({800, 800}, false);
  Frame({800, 800}, true);
  EXPECT_FALSE(events.pressStartedOverUI());
  EXPECT_TRUE(events.IsPointerOverUI({100, 100}));
  EXPECT_FALSE(events.IsPointerOverUI({300, 100}));
}

// Without a source of its own the event system reads the Input facade, and
// the UI lays out against the screen the input speaks of.
TEST(PointerFromInput, ScriptedTapsAndDragsReachTheUi) {
  Engine engine;
  Runner runner(engine);
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  auto& ui = engine.GetOrCreateSystem<UISystem>();
  engine.GetOrCreateSystem<EventSystem>();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("Button");
  go->transform().SetParent(&canvas->transform(), false);
  RectTransform::Of(*go).SetFixed({0.5f, 0.5f}, {0, 0}, {200, 100});  // the screen's centre
  go->AddComponent<Image>();
  int clicks = 0;
  go->AddComponent<Button>()->AddClickListener([&] { ++clicks; });

  auto script = std::make_shared<ScriptedInput>();
  script->screenSize = Vec2{960, 540};
  script
      ->Tap(0.1, {480, 270})                   // down and up within one frame
      .Drag(0.3, {480, 270}, {900, 500}, 0.2)  // leaves the button: no click
      .Tap(0.7, {100, 100});                   // beside it
  input.Play(script);
  runner.RunSeconds(1.0);
  EXPECT_EQ(ui.ScreenSize(), (Vec2{960, 540}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hf::ui::test
