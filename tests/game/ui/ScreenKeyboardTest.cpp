// Every shipped screen under the keyboard: Tab reaches each of its widgets
// (list entries and widgets that only some states show included), and each
// pop-up holds the focus while it is open, starting on its main action when
// it has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {
namespace {

std::string PathOf(GameObject& o) {
  std::string path = o.name();
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

bool IsUnder(GameObject& o, GameObject& root) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

class ScreenKeyboardTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    world_ = std::make_unique<GameWorld>("ui/fixtures");
    input_ = &world_->engine.GetOrCreateSystem<InputSystem>();
    events_ = &world_->engine.GetOrCreateSystem<ui::EventSystem>();
    for (const char* scene : {"MenuScreens", "LevelScreens", "ShopScreens"}) world_->Load(scene);
    world_->runner.Step();
  }
  void TearDown() override {
    world_.reset();
    DataFolderTest::TearDown();
  }

  void Tab() {
    input_->KeyDown(Key::Tab);
    world_->runner.Step();
    input_->KeyUp(Key::Tab);
  }
  /// The widgets Tab visits in one round from where the focus is, in order.
  std::vector<ui::Selectable*> Round(size_t most) {
    std::vector<ui::Selectable*> seen;
    for (size_t i = 0; i <= most; ++i) {
      Tab();
      ui::Selectable* f = events_->focus().visibleFocus();
      if (!f || (!seen.empty() && f == seen.front())) break;
      seen.push_back(f);
    }
    return seen;
  }
  /// The widgets under `root` a player can work now.
  static std::set<ui::Selectable*> Widgets(GameObject& root) {
    std::set<ui::Selectable*> out;
    for (ui::Selectable* s : root.GetComponentsInChildren<ui::Selectable>(false))
      if (s->isActiveAndEnabled() && s->navigable && s->IsInteractable()) out.insert(s);
    return out;
  }

  std::unique_ptr<GameWorld> world_;
  InputSystem* input_ = nullptr;
  ui::EventSystem* events_ = nullptr;
};

TEST_F(ScreenKeyboardTest, TabReachesEveryWidgetOfEveryScreenAndPopUpsHoldTheFocus) {
  // Each screen on its own: the screens, the tutorials' cards, the notices.
  std::vector<GameObject*> screens;
  for (ui::Canvas* c : world_->engine.FindObjectsOfType<ui::Canvas>(true)) {
    Transform* t = &c->gameObject().transform();
    while (t->parent()) t = t->parent();
    if (std::find(screens.begin(), screens.end(), &t->gameObject()) == screens.end())
      screens.push_back(&t->gameObject());
  }
  ASSERT_GE(screens.size(), 15u);
  for (GameObject* s : screens) s->SetActive(false);
  for (GameObject* screen : screens) {
    GameObject& root = *screen;
    SCOPED_TRACE(root.name());
    root.SetActive(true);
    // The parts of the screen that open later: pop-ups, and widgets that
    // show in some states (an offer's button, a list entry's extra).
    std::vector<GameObject*> parts;
    for (Transform* t : root.GetComponentsInChildren<Transform>(true))
      if (!t->gameObject().activeSelf() &&
          !t->gameObject().GetComponentsInChildren<ui::Selectable>(true).empty())
        parts.push_back(&t->gameObject());
    world_->runner.Step();

    auto check = [&](GameObject& part, bool holdsFocus) {
      SCOPED_TRACE(PathOf(part));
      std::set<ui::Selectable*> want = Widgets(holdsFocus ? part : root);
      std::vector<ui::Selectable*> round = Round(want.size() + 2);
      std::set<ui::Selectable*> seen(round.begin(), round.end());
      EXPECT_EQ(seen.size(), round.size()) << "a widget came twice in one round";
      for (ui::Selectable* w : want)
        EXPECT_TRUE(seen.count(w)) << PathOf(w->gameObject()) << " is never focused";
      for (ui::Selectable* w : seen)
        EXPECT_TRUE(IsUnder(w->gameObject(), holdsFocus ? part : root))
            << PathOf(w->gameObject()) << " is focused from outside";
    };
    check(root, false);
    for (GameObject* part : parts) {
      // A part inside another opens with it.
      std::vector<GameObject*> opened;
      for (Transform* t = &part->transform(); &t->gameObject() != &root; t = t->parent())
        if (!t->gameObject().activeSelf()) {
          t->gameObject().SetActive(true);
          opened.push_back(&t->gameObject());
        }
      world_->runner.Step();
      const bool popup = PathOf(*part).find("Popup") != std::string::npos;
      if (popup) {
        bool hasMain = false;
        for (ui::Selectable* w : Widgets(*part)) hasMain = hasMain || w->mainAction;
        ui::Selectable* f = events_->focus().visibleFocus();
        if (hasMain) {
          EXPECT_TRUE(f && f->mainAction && IsUnder(f->gameObject(), *part))
              << "a pop-up opens with the focus on its main action";
        }
      }
      check(*part, popup);
      for (GameObject* o : opened) o->SetActive(false);
    }
    root.SetActive(false);
  }
}

}  // namespace
}  // namespace hf::test
