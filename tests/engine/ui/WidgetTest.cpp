// Value streams of sliders, toggles and drop-downs, driven by the pointer.
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace hf::ui::test {
namespace {

class WidgetTest : public UiTest {
 protected:
  // A slider 1000 units wide from x = 400 to 1400 at y = 500, with a fill area
  // inset 50 at each end (so the value runs from x = 450 to 1350) and a handle.
  Slider* MakeSlider(float min, float max, bool whole) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeBox("Slider", canvas->gameObject().transform(), {900, 500}, {1000, 40});
    go->AddComponent<Image>();
    GameObject* area = GameObject::Create("Handle Area");
    area->transform().SetParent(&go->transform(), false);
    RectTransform::Of(*area).SetStretch({50, 0}, {50, 0});
    GameObject* fill = GameObject::Create("Fill");
    fill->transform().SetParent(&area->transform(), false);
    fill->AddComponent<Image>();
    RectTransform::Of(*fill).sizeDelta = {0, 0};
    GameObject* handle = GameObject::Create("Handle");
    handle->transform().SetParent(&area->transform(), false);
    handle->AddComponent<Image>();
    auto* s = go->AddComponent<Slider>();
    s->minValue = min;
    s->maxValue = max;
    s->wholeNumbers = whole;
    s->fillRect = &RectTransform::Of(*fill);
    s->handleRect = &RectTransform::Of(*handle);
    RectTransform::Of(*handle).sizeDelta = {30, 0};
    return s;
  }
};

TEST_F(WidgetTest, SliderFollowsPressAndDragAndReportsEachChangeOnce) {
  Slider* s = MakeSlider(0, 10, false);
  std::vector<float> stream, observed;
  s->AddValueListener([&](float v) { stream.push_back(v); });
  Disposable sub = s->ObserveValue().Subscribe([&](const float& v) { observed.push_back(v); });

  Frame({675, 500}, true);   // a quarter along the fill area
  Frame({1125, 500}, true);  // dragged to three quarters
  Frame({1125, 500}, true);  // no movement: no report
  Frame({2000, 500}, true);  // past the end: clamped
  Frame({2000, 500}, false);
  ASSERT_EQ(stream.size(), 3u);
  EXPECT_NEAR(stream[0], 2.5f, 1e-4f);
  EXPECT_NEAR(stream[1], 7.5f, 1e-4f);
  EXPECT_NEAR(stream[2], 10.0f, 1e-4f);

  // The fill covers the value's fraction and the handle sits at its end.
  s->SetValueWithoutNotify(2.5f);
  EXPECT_EQ(stream.size(), 3u) << "no report without notify";
  Rect fill = s->fillRect->canvasRect();
  EXPECT_NEAR(fill.x, 450, 0.01f);
  EXPECT_NEAR(fill.width, 225, 0.01f);
  EXPECT_NEAR(s->handleRect->canvasRect().Center().x, 675, 0.01f);

  s->SetValue(2.5f);  // same value: nothing
  s->SetValue(-3);    // clamped to the minimum
  EXPECT_EQ(stream.back(), 0.0f);
  EXPECT_EQ(stream.size(), 4u);
  EXPECT_EQ(observed, stream) << "the stream carries what the listeners get";
}

TEST_F(WidgetTest, ClickStreamCompletesWhenTheButtonIsDestroyed) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* b = MakeButton("Button", canvas->gameObject().transform(), {300, 300}, {200, 100});
  int clicks = 0;
  bool completed = false;
  Disposable sub =
      b->ObserveClick().Subscribe([&](const Unit&) { ++clicks; }, [&] { completed = true; });
  Tap({300, 300});
  b->Click();
  EXPECT_EQ(clicks, 2);
  Destroy(b->gameObject());
  runner.Step();
  EXPECT_TRUE(completed);
  Tap({300, 300});
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, WholeNumberSliderRoundsAndSkipsRepeats) {
  Slider* s = MakeSlider(0, 4, true);
  std::vector<float> stream;
  s->AddValueListener([&](float v) { stream.push_back(v); });
  // 450 + 900 * t: t = 0.3 -> 1.2 -> 1; 0.35 -> 1.4 -> 1 (no report); 0.9 -> 3.6 -> 4.
  Frame({720, 500}, true);
  Frame({765, 500}, true);
  Frame({1260, 500}, true);
  Frame({1260, 500}, false);
  EXPECT_EQ(stream, (std::vector<float>{1, 4}));
}

TEST_F(WidgetTest, NonInteractableSliderIgnoresThePointer) {
  Slider* s = MakeSlider(0, 1, false);
  s->SetInteractable(false);
  DragGesture({500, 500}, {1300, 500});
  EXPECT_EQ(s->value, 0.0f);
}

TEST_F(WidgetTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> stream;
  for (int i = 0; i < 3; ++i) {
    GameObject* go =
        MakeBox("Toggle", canvas->gameObject().transform(), {200 + 300.0f * i, 500}, {100, 100});
    go->AddComponent<Image>();
    GameObject* check = MakeBox("Check", go->transform(), {50, 50}, {60, 60});
    auto* mark = check->AddComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    t->graphic = mark;
    t->SetIsOnWithoutNotify(i == 0);
    t->group = group;
    group->Register(t);
    t->AddValueListener(
        [&stream, i](bool on) { stream.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(t);
  }
  Tap({500, 500});  // the second one
  // The group turns the old one off before the new one reports.
  EXPECT_EQ(stream, (std::vector<std::string>{"0 off", "1 on"}));
  EXPECT_EQ(group->ActiveToggle(), toggles[1]);
  EXPECT_TRUE(toggles[1]->graphic->enabled());
  EXPECT_FALSE(toggles[0]->graphic->enabled());

  stream.clear();
  Tap({500, 500});  // the one that is on cannot be clicked off in this group
  EXPECT_TRUE(stream.empty());
  group->allowSwitchOff = true;
  Tap({500, 500});
  EXPECT_EQ(stream, (std::vector<std::string>{"1 off"}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

class DropdownTest : public UiTest {
 protected:
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  std::vector<int> stream;

  void SetUp() override {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeBox("Dropdown", canvas->gameObject().transform(), {400, 800}, {300, 60});
    go->AddComponent<Image>();
    GameObject* label = MakeBox("Label", go->transform(), {150, 30}, {280, 60});
    caption = label->AddComponent<Text>();
    dropdown = go->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->itemHeight = 50;
    dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
    dropdown->AddValueListener([this](int v) { stream.push_back(v); });
    runner.Step();
  }
  // Centre of item i of the open list (it hangs below the drop-down).
  Vec2 Item(int i) { return {400, 770 - 25 - 50.0f * i}; }
};

TEST_F(DropdownTest, OpensAListAndChoosingAnItemReportsIt) {
  EXPECT_EQ(caption->text, "Low");
  Tap({400, 800});
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap(Item(2));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value, 2);
  EXPECT_EQ(caption->text, "High");
  EXPECT_EQ(stream, std::vector<int>{2});

  // Choosing the current item again reports nothing.
  Tap({400, 800});
  Tap(Item(2));
  EXPECT_EQ(stream, std::vector<int>{2});
}

TEST_F(DropdownTest, ClickingOutsideClosesWithoutAChange) {
  Tap({400, 800});
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap({1500, 200});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(stream.empty());
  // While the list was open, the blocker kept that tap from anything beneath.
}

TEST_F(DropdownTest, OptionsCanBeReplacedFromCode) {
  dropdown->SetValue(1);
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value, 0);
  EXPECT_EQ(caption->text, "");
  dropdown->AddOptions(std::vector<std::string>{"English", "Deutsch"});
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text, "Deutsch");
  dropdown->options[1].text = "Français";
  dropdown->RefreshShownValue();
  EXPECT_EQ(caption->text, "Français");
  dropdown->SetValue(7);  // past the end: the last option
  EXPECT_EQ(dropdown->value, 1);
  EXPECT_EQ(stream, (std::vector<int>{1}));
}

}  // namespace
}  // namespace hf::ui::test
