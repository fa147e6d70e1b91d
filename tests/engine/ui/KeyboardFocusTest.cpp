// The keyboard's focus on small screens built in code: Tab order, pressing
// and stepping the focused widget, the ring giving way to the pointer, and
// pop-ups holding the focus while they are open.
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace hf::ui::test {
namespace {

class KeyboardFocusTest : public UiTest {
 protected:
  InputSystem& input = engine.GetOrCreateSystem<InputSystem>();
  Canvas* screen = MakeCanvas("Screen", 0);
  Transform& root = screen->gameObject().transform();

  void Press(Key key, bool shift = false) {
    if (shift) input.KeyDown(Key::LeftShift);
    input.KeyDown(key);
    runner.Step();
    input.KeyUp(key);
    if (shift) input.KeyUp(Key::LeftShift);
    runner.Step();
  }
  std::string Focused() {
    Selectable* s = events.focus().visibleFocus();
    return s ? s->gameObject().name() : "(none)";
  }
};

// Reading order is by rows from the top, each row from the left; a widget a
// little off its row's line still belongs to it. Hidden and disabled widgets
// are skipped; Tab wraps, Shift+Tab goes back; focusOrder comes first.
TEST_F(KeyboardFocusTest, TabFollowsReadingOrderAndSkipsWhatCannotBePressed) {
  MakeButton("A", root, {300, 900}, {200, 100});
  MakeButton("B", root, {900, 880}, {200, 100});  // 20 below the row's line
  MakeButton("C", root, {1500, 900}, {200, 100});
  Button* d = MakeButton("D", root, {1500, 600}, {200, 100});
  MakeButton("E", root, {300, 600}, {200, 100});
  MakeButton("Disabled", root, {900, 600}, {200, 100})->interactable = false;
  MakeButton("Hidden", root, {600, 600}, {200, 100})->gameObject().SetActive(false);
  runner.Step();

  struct Step {
    bool shift;
    const char* focused;
  };
  auto walk = [&](std::initializer_list<Step> steps) {
    int i = 0;
    for (Step s : steps) {
      Press(Key::Tab, s.shift);
      EXPECT_EQ(Focused(), s.focused) << "step " << i++;
    }
  };
  walk({{false, "A"},
        {false, "B"},
        {false, "C"},
        {false, "E"},
        {false, "D"},
        {false, "A"},
        {true, "D"},
        {true, "E"}});
  d->focusOrder = -1;  // from E, Tab wraps to D, now the first
  walk({{false, "D"}, {false, "A"}, {false, "B"}, {false, "C"}, {false, "E"}});
}

// Enter and Space press the focused widget; the key is then no shortcut.
// Left and Right step a slider. Pointer use hides the ring, and the first
// key after it only shows the ring again.
TEST_F(KeyboardFocusTest, EnterAndSpacePressTheFocusedWidgetOnceTheRingShows) {
  Button* play = MakeButton("Play", root, {400, 800}, {300, 100});
  Button* next = MakeButton("Next", root, {1400, 800}, {300, 100});
  next->shortcut = "return";
  GameObject* toggleBox = MakeBox("Sound", root, {400, 400}, {300, 100});
  toggleBox->AddComponent<Image>();
  auto* toggle = toggleBox->AddComponent<Toggle>();
  GameObject* sliderBox = MakeBox("Volume", root, {1400, 400}, {400, 60});
  sliderBox->AddComponent<Image>();
  auto* slider = sliderBox->AddComponent<Slider>();
  slider->SetValue(0.5f);
  int plays = 0, nexts = 0;
  play->AddClickListener([&] { ++plays; });
  next->AddClickListener([&] { ++nexts; });
  runner.Step();

  Press(Key::Tab);
  ASSERT_EQ(Focused(), "Play");
  Press(Key::Return);
  Press(Key::Space);
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(nexts, 0) << "Enter went to the focused button, not to the shortcut";

  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "Sound");
  Press(Key::Space);
  EXPECT_FALSE(toggle->isOn);
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "Volume");
  Press(Key::Right);
  EXPECT_NEAR(slider->value, 0.6f, 1e-5f);
  Press(Key::Left);
  Press(Key::Left);
  EXPECT_NEAR(slider->value, 0.4f, 1e-5f);

  Frame({50, 50}, false);  // the mouse moves
  EXPECT_EQ(Focused(), "(none)") << "the pointer hides the ring";
  Press(Key::Right);
  EXPECT_NEAR(slider->value, 0.4f, 1e-5f) << "the first key only shows the ring";
  EXPECT_EQ(Focused(), "Volume");
  Frame({60, 60}, false);
  Press(Key::Return);
  EXPECT_EQ(nexts, 1) << "with the ring hidden Enter is the shortcut's";
}

// A pop-up whose shade covers the screen holds the focus: it starts on the
// pop-up's main action, Tab stays within it, and when it closes the focus
// goes back to where it was. A dropdown's list does the same.
TEST_F(KeyboardFocusTest, APopUpHoldsTheFocusUntilItCloses) {
  MakeButton("Settings", root, {400, 800}, {300, 100});
  MakeButton("Shop", root, {1400, 800}, {300, 100});
  runner.Step();
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "Shop");

  Canvas* popup = MakeCanvas("Popup", 5);
  Transform& p = popup->gameObject().transform();
  MakeBox("Shade", p, {960, 540}, {1920, 1080})->AddComponent<Image>();
  MakeButton("Cancel", p, {760, 400}, {300, 100});
  MakeButton("OK", p, {1160, 400}, {300, 100})->mainAction = true;
  GameObject* languageBox = MakeBox("Language", p, {960, 700}, {400, 80});
  languageBox->AddComponent<Image>();
  auto* language = languageBox->AddComponent<Dropdown>();
  language->AddOptions({"English", "Deutsch", "Français"});
  language->SetValueWithoutNotify(1);
  runner.Step();
  EXPECT_EQ(Focused(), "OK") << "the pop-up's main action";
  for (const char* expected : {"Language", "Cancel", "OK", "Language"}) {
    Press(Key::Tab);
    EXPECT_EQ(Focused(), expected) << "Tab stays within the pop-up";
  }

  Press(Key::Return);
  ASSERT_TRUE(language->IsExpanded());
  Selectable* chosen = events.focus().visibleFocus();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->gameObject().transform().GetSiblingIndex(), 1) << "on the chosen item";
  Press(Key::Tab);
  Press(Key::Return);
  EXPECT_FALSE(language->IsExpanded());
  EXPECT_EQ(language->value, 2);
  runner.Step();
  EXPECT_EQ(Focused(), "Language") << "back on the dropdown once its list closed";
  Press(Key::Return);
  Press(Key::Escape);
  EXPECT_FALSE(language->IsExpanded()) << "Escape closes the list";
  EXPECT_EQ(language->value, 2);

  popup->gameObject().SetActive(false);
  runner.Step();
  EXPECT_EQ(Focused(), "Shop") << "back where it was before the pop-up";
}

}  // namespace
}  // namespace hf::ui::test
