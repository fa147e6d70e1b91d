// Every shipped screen laid out in every language at the two common window
// sizes and at every text size the player can choose: each text fits its
// rectangle (shrinking, then wrapping), and no text runs into another widget
// of its screen. The messages that code writes are
// given their longest realistic content. Pop-ups are checked as they open,
// each on its own over its screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/LeftHandedLayout.h"
#include "game/ui/UIScreen.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {
namespace {

using ui::Graphic;
using ui::RectTransform;
using ui::Text;

std::string PathOf(GameObject& o) {
  std::string path = o.name();
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

bool IsAncestor(GameObject& above, GameObject& below) {
  for (Transform* t = below.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &above) return true;
  return false;
}

// The widget a graphic belongs to: its nearest selectable (a button's label
// and icon are parts of the button), else the graphic's own object.
GameObject* WidgetOf(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<ui::Selectable>()) return &t->gameObject();
  return &o;
}

// The rectangle the text's lines cover, as aligned in its own rectangle.
Rect DrawnRect(const Text& text) {
  Rect r = text.rectTransform().canvasRect();
  Vec2 size = text.ShownSize();
  Rect out{r.x, r.y, std::min(size.x, r.width), std::min(size.y, r.height)};
  if (text.align == HAlign::Center) out.x = r.x + (r.width - out.width) / 2;
  if (text.align == HAlign::Right) out.x = r.x + r.width - out.width;
  if (text.valign == VAlign::Middle) out.y = r.y + (r.height - out.height) / 2;
  if (text.valign == VAlign::Top) out.y = r.y + r.height - out.height;
  return out;
}

float Overlap(const Rect& a, const Rect& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return std::min(w, h);
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

class ScreenLayoutTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    world_ = std::make_unique<GameWorld>("ui/fixtures");
    world_->Load("MenuScreens");
    world_->Load("LevelScreens");
    world_->Load("ShopScreens");
    world_->runner.Step();
  }
  void TearDown() override {
    world_.reset();
    Localization::Get().SetCurrentLanguage("en");
    ui::Text::SetSizeScale(1);
    DataFolderTest::TearDown();
  }

  /// What code writes into the texts that the scene data leaves empty or
  /// holding a format, at its longest.
  void FillCodeTexts() {
    Localization& l = Localization::Get();
    const std::map<std::string, std::string> texts = {
        {"UIChallenges/Locked Popup/Message", l.Plural("Challenges/StarsNeeded", 12)},
        {"UISuccess/Reward Popup/Text",
         l.Format("Result/Reward",
                  {l.Plural("Result/PowerupReward", 3, {l.Translate("Powerup/Trajectory")})})},
        {"UIFailure/Buy Popup/Box/Message", l.Plural("Result/ContinuePrompt", 200)},
        {"UILevelHUD/Level Badge/Level", l.Format("Level/Title", {"10"})},
        {"UIChallenges/Panel/Total/Count", "30 / 30"},
    };
    for (auto& [path, value] : texts) {
      GameObject* o = world_->engine.Find(path.substr(0, path.find('/')));
      Transform* t = o ? o->transform().Find(path.substr(path.find('/') + 1)) : nullptr;
      Text* text = t ? t->gameObject().GetComponent<Text>() : nullptr;
      ASSERT_NE(text, nullptr) << path;
      text->SetText(value);
    }
  }

  /// The faults of the active part of `root`, one line each.
  std::vector<std::string> Check(GameObject& root) {
    std::vector<std::string> faults;
    std::vector<Graphic*> graphics;
    for (Graphic* g : root.GetComponentsInChildren<Graphic>(false))
      if (g->isActiveAndEnabled() && g->color.a > 0) graphics.push_back(g);
    Rect whole = RectTransform::Of(root).canvasRect();
    for (Graphic* g : graphics) {
      auto* text = dynamic_cast<Text*>(g);
      if (!text || text->text.empty()) continue;
      GameObject& mine = text->gameObject();
      if (!text->Fits()) faults.push_back(PathOf(mine) + " overflows: \"" + text->text + "\"");
      Rect drawn = DrawnRect(*text);
      for (Graphic* other : graphics) {
        GameObject& theirs = other->gameObject();
        if (&theirs == &mine || IsAncestor(theirs, mine) || IsAncestor(mine, theirs)) continue;
        if (WidgetOf(theirs) == WidgetOf(mine)) continue;
        Rect r = other->rectTransform().canvasRect();
        // Backdrops and shades behind a whole screen or pop-up are no widgets.
        if (r.width >= whole.width * 0.9f && r.height >= whole.height * 0.9f) continue;
        auto* otherText = dynamic_cast<Text*>(other);
        if (otherText && otherText->text.empty()) continue;
        Rect against = otherText ? DrawnRect(*otherText) : r;
        // A plain image wholly behind the text is what it is written on.
        bool plain = !otherText && !theirs.GetComponent<ui::Selectable>();
        if (plain && Contains(against, drawn)) continue;
        if (Overlap(drawn, against) > 1)
          faults.push_back(PathOf(mine) + " (\"" + text->text + "\") overlaps " + PathOf(theirs));
      }
    }
    return faults;
  }

  std::unique_ptr<GameWorld> world_;
};

TEST_F(ScreenLayoutTest, EveryScreenFitsInEveryLanguageAtBothSizes) {
  auto* ui = world_->engine.GetSystem<ui::UISystem>();
  ASSERT_NE(ui, nullptr);
  std::vector<UIScreen*> screens = world_->engine.FindObjectsOfType<UIScreen>(true);
  ASSERT_GE(screens.size(), 9u);
  Localization& locale = Localization::Get();
  for (int percent : DisplaySettings::kTextSizes) {
    DisplaySettings::SetTextSize(percent);
    ASSERT_FLOAT_EQ(Text::SizeScale(), percent / 100.0f);
    for (const std::string& language : locale.LanguageNames()) {
      ASSERT_TRUE(locale.SetCurrentLanguage(language));
      FillCodeTexts();
      for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
        ui->SetScreenSize(size);
        const std::string where = language + " " + std::to_string(int(size.x)) + "x" +
                                  std::to_string(int(size.y)) + " text " + std::to_string(percent) +
                                  "%: ";
        for (UIScreen* screen : screens) {
          GameObject& root = screen->gameObject();
          root.SetActive(true);
          // As the screen opens, then with each of its pop-ups open over it.
          std::vector<GameObject*> popups;
          for (Transform* child : root.transform().children())
            if (child->gameObject().name().find("Popup") != std::string::npos &&
                !child->gameObject().activeSelf())
              popups.push_back(&child->gameObject());
          ui->RebuildLayouts();
          for (const std::string& fault : Check(root)) ADD_FAILURE() << where << fault;
          for (GameObject* popup : popups) {
            popup->SetActive(true);
            ui->RebuildLayouts();
            for (const std::string& fault : Check(*popup)) ADD_FAILURE() << where << fault;
            popup->SetActive(false);
          }
        }
      }
    }
  }
}

// What the player has won shows where they look for it: the best endless
// score on the main menu and on the endless failure screen, kept current.
TEST_F(ScreenLayoutTest, TheBestEndlessScoreShowsOnTheMenuAndTheFailureScreen) {
  Player& player = ServiceLocator::Locate<Player>();
  player.EndlessScore().SetValue(14);
  for (const char* path : {"UIMainMenu/Best/Amount", "UIFailure/Panel/Best/Amount"}) {
    GameObject* root =
        world_->engine.Find(std::string(path).substr(0, std::string(path).find('/')));
    ASSERT_NE(root, nullptr) << path;
    Transform* t =
        root->transform().Find(std::string(path).substr(std::string(path).find('/') + 1));
    ASSERT_NE(t, nullptr) << path;
    EXPECT_EQ(t->gameObject().GetComponent<Text>()->text, "14") << path;
  }
}

// The left-handed layout, on the shipped HUD: the one-handed controls swap
// sides at once when the setting changes (pause in the far corner on either
// side), the tilt buttons keep theirs, the layout still passes the check at
// the largest text size, and switching back gives the authored layout.
TEST_F(ScreenLayoutTest, TheLeftHandedLayoutMirrorsTheHudAtOnceAndBack) {
  auto* ui = world_->engine.GetSystem<ui::UISystem>();
  GameObject* hud = world_->engine.Find("UILevelHUD");
  ASSERT_NE(hud, nullptr);
  hud->SetActive(true);
  ui->SetScreenSize(Vec2{1920, 1080});
  const char* kMirrored[] = {"Top Bar/Pause Button", "Top Bar/Retry Button", "Level Badge",
                             "Powerups"};
  const char* kKept[] = {"Tilt Left", "Tilt Right"};
  auto rectOf = [&](const char* path) {
    Transform* t = hud->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? RectTransform::Of(t->gameObject()).canvasRect() : Rect{};
  };
  ui->RebuildLayouts();
  const float width = RectTransform::Of(*hud).canvasRect().width;
  std::map<std::string, Rect> authored;
  for (const char* path : kMirrored) authored[path] = rectOf(path);
  for (const char* path : kKept) authored[path] = rectOf(path);
  ASSERT_GT(authored["Top Bar/Pause Button"].x, authored["Top Bar/Retry Button"].x);

  DisplaySettings::SetLeftHanded(true);
  DisplaySettings::SetTextSize(150);
  ui->RebuildLayouts();
  for (const char* path : kMirrored) {
    const Rect was = authored[path], now = rectOf(path);
    EXPECT_NEAR(now.x, width - was.x - was.width, 0.5f) << path;
    EXPECT_NEAR(now.y, was.y, 0.5f) << path;
  }
  EXPECT_LT(rectOf("Top Bar/Pause Button").x, rectOf("Top Bar/Retry Button").x);
  for (const char* path : kKept) EXPECT_NEAR(rectOf(path).x, authored[path].x, 0.5f) << path;
  for (const std::string& fault : Check(*hud)) ADD_FAILURE() << "left-handed: " << fault;

  DisplaySettings::SetLeftHanded(false);
  ui->RebuildLayouts();
  for (const char* path : kMirrored) EXPECT_NEAR(rectOf(path).x, authored[path].x, 0.5f) << path;
}

// A HUD made while the setting is on starts mirrored.
TEST_F(ScreenLayoutTest, AHudMadeWhileLeftHandedStartsMirrored) {
  world_.reset();
  SettingsStore::Get().SetInt(DisplaySettings::kLeftHandedKey, 1);
  world_ = std::make_unique<GameWorld>("ui/fixtures");
  world_->Load("LevelScreens");
  world_->runner.Step();
  GameObject* hud = world_->engine.Find("UILevelHUD");
  ASSERT_NE(hud, nullptr);
  auto* layout = hud->GetComponent<LeftHandedLayout>();
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->isMirrored());
  Transform* pause = hud->transform().Find("Top Bar");
  ASSERT_NE(pause, nullptr);
  EXPECT_FLOAT_EQ(RectTransform::Of(pause->gameObject()).anchorMin.x, 0);
}

}  // namespace
}  // namespace hf::test
