// The tutorials as a first-time player meets them, on a fresh data folder
// with scripted input: level 1 shows the drag gesture until the launch, then
// the stars card, and tutorial 0 is saved seen; the shop's first visit sells
// the first powerup for nothing, one only, and saves tutorial 1 seen, after
// which the store connects; a new start on the same data replays neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Transform.h"
#include "engine/storage/DataDirectory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/devtools/KnownShots.h"
#include "game/level/PauseManager.h"
#include "game/level/Powerup.h"
#include "game/player/Player.h"
#include "game/services/Purchaser.h"
#include "game/ui/shop/UIPowerupShopItem.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

class TutorialRunTest : public PlaythroughTest {
 protected:
  static GameObject* At(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* root = Engine::Get().Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }
  static bool Shown(const std::string& path) {
    GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  static std::string SaveFile() {
    std::ifstream in(DataDirectory::Path() / "PlayerSave");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void OpenLevelOne() {
    ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
    ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 1"))
        << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  }
};

TEST_F(TutorialRunTest, FirstThrowThenTheShopsFreePowerupThenTheStoreAndNoReplay) {
  Start();
  Player& player = ServiceLocator::Locate<Player>();
  OpenLevelOne();
  Ragdoll* ragdoll = WaitForRagdoll();
  ASSERT_NE(ragdoll, nullptr) << Driver().failure();
  Driver().Frames(3);
  EXPECT_TRUE(Shown("Tutorial/Canvas/Hand")) << "the drag gesture from the ragdoll";
  EXPECT_TRUE(Shown("Tutorial/Canvas/Drag Caption"));
  EXPECT_FALSE(player.IsTutorialSeen(0));

  auto win = KnownShots::ChallengeWin(0);
  ASSERT_TRUE(win.has_value());
  Shoot(*ragdoll, win->drag);
  Driver().Frames(2);
  EXPECT_FALSE(Shown("Tutorial/Canvas/Hand")) << "gone with the launch";
  EXPECT_TRUE(Shown("Tutorial/Canvas/Stars Card"));
  EXPECT_TRUE(player.IsTutorialSeen(0));
  player.FlushPendingSave();
  EXPECT_NE(SaveFile().find("\"tutorialsSeen\":[0]"), std::string::npos) << SaveFile();

  // The card's own button puts it away; the tutorial never held the game.
  ASSERT_TRUE(Driver().Click("Tutorial/Canvas/Stars Card/Box/Button")) << Driver().failure();
  EXPECT_FALSE(Shown("Tutorial/Canvas/Stars Card"));
  EXPECT_FALSE(ServiceLocator::Locate<PauseManager>().IsPaused());
  ASSERT_TRUE(Driver().WaitForScreen("UISuccess")) << Driver().failure() << " the stored win";
  ASSERT_TRUE(Driver().Click("UISuccess/Panel/Menu Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();

  Purchaser* purchaser = Purchaser::Instance();
  ASSERT_NE(purchaser, nullptr) << "the start scene keeps one";
  Driver().Seconds(1);
  EXPECT_FALSE(purchaser->InitializationDone().Value()) << "no store before tutorials 0 and 1";

  // The shop: its tutorial offers the flight preview for nothing, one only.
  int coins = player.Coins().Value();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Shop Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIShop")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitUntil(
      "the shop tutorial's card", [] { return Shown("Tutorial Shop/Canvas/Card"); }, 5));
  const std::string items = "UIShop/Panel/Powerups/Scroll/Content/";
  auto* slam = At(items + "Slam")->GetComponent<ui::Button>();
  ASSERT_NE(slam, nullptr);
  EXPECT_FALSE(slam->interactable) << "only the tutorial's powerup can be clicked";
  ASSERT_TRUE(Driver().Click(items + "Preview")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitUntil(
      "the quantity pop-up", [] { return Shown("UIShop/Powerup Popup"); }, 5));
  EXPECT_TRUE(Shown("Tutorial Shop/Canvas/Hand Buy")) << "the hand follows to the buy button";
  auto* add = At("UIShop/Powerup Popup/Box/Add Button")->GetComponent<ui::Button>();
  EXPECT_FALSE(add->interactable) << "a free tutorial unit is one unit";
  ASSERT_TRUE(Driver().Click("UIShop/Powerup Popup/Box/OK Button")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIShop/Confirm Popup/Box/Yes Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitUntil(
      "tutorial 1 seen", [&] { return player.IsTutorialSeen(1); }, 5));
  EXPECT_EQ(player.Coins().Value(), coins) << "bought for nothing";
  EXPECT_EQ(player.GetOwnedCount(PowerupType::Trajectory), 1);
  EXPECT_TRUE(slam->interactable) << "every entry clickable again";
  EXPECT_TRUE(add->interactable);
  EXPECT_FALSE(Shown("Tutorial Shop/Canvas/Card"));
  player.FlushPendingSave();
  EXPECT_NE(SaveFile().find("\"tutorialsSeen\":[0,1]"), std::string::npos) << SaveFile();
  EXPECT_TRUE(Driver().WaitUntil(
      "the store connection", [&] { return purchaser->InitializationDone().Value(); }, 10))
      << "tutorials 0 and 1 seen: the store connects";

  // A new start on the same record: the tutorials seen are not played again.
  Quit();
  Start();
  OpenLevelOne();
  ASSERT_NE(WaitForRagdoll(), nullptr) << Driver().failure();
  Driver().Frames(3);
  EXPECT_FALSE(Shown("Tutorial/Canvas/Hand"));
  EXPECT_FALSE(Shown("Tutorial/Canvas/Drag Caption"));
}

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

// The pause screen opened in the middle of the drag gesture covers the
// tutorial as it covers the HUD: the hand and caption are not drawn over the
// pause panel, and come back as they were when the game resumes.
TEST_F(TutorialRunTest, ThePauseScreenHidesTheFirstThrowGestureUntilItCloses) {
  Start();
  OpenLevelOne();
  ASSERT_NE(WaitForRagdoll(), nullptr) << Driver().failure();
  Driver().Frames(3);
  auto* canvas = At("Tutorial/Canvas")->GetComponent<ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(Shown("Tutorial/Canvas/Hand"));
  EXPECT_TRUE(canvas->enabled());

  ASSERT_TRUE(Driver().Click("UILevelHUD/Top Bar/Pause Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UILevelSettings")) << Driver().failure();
  Driver().Frames(1);
  EXPECT_FALSE(canvas->enabled()) << "no hand or caption over the pause panel";
  EXPECT_TRUE(Shown("Tutorial/Canvas/Hand")) << "the gesture's own state is kept";

  ASSERT_TRUE(Driver().Click("UILevelSettings/Panel/Resume Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  Driver().Frames(1);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(Shown("Tutorial/Canvas/Hand"));
  EXPECT_TRUE(Shown("Tutorial/Canvas/Drag Caption"));
}

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

// A player who has thrown once and owns a powerup: the level points at its
// button and holds the game, with the pause screen out of reach; the card's
// own button lets the player go on, and nothing of the step is left behind.
TEST_F(TutorialRunTest, TheFirstUsablePowerupPausesUntilItsCardIsClosed) {
  Start();
  Player& player = ServiceLocator::Locate<Player>();
  player.SetTutorialSeen(0);
  player.Give(PowerupType::Trajectory);
  OpenLevelOne();
  ASSERT_NE(WaitForRagdoll(), nullptr) << Driver().failure();
  ASSERT_TRUE(Driver().WaitUntil(
      "the powerup card", [] { return Shown("Tutorial Powerup/Canvas/Card"); }, 5));
  PauseManager& pause = ServiceLocator::Locate<PauseManager>();
  EXPECT_TRUE(pause.IsPaused());
  EXPECT_TRUE(Shown("Tutorial Powerup/Canvas/Hand Trajectory"));
  EXPECT_FALSE(Shown("Tutorial Powerup/Canvas/Hand FreezeTime")) << "only the usable one";
  auto* pauseButton = At("UILevelHUD/Top Bar/Pause Button")->GetComponent<ui::Button>();
  EXPECT_FALSE(pauseButton->interactable);

  ASSERT_TRUE(Driver().Click("Tutorial Powerup/Canvas/Card/Box/Button")) << Driver().failure();
  Driver().Frames(2);
  EXPECT_FALSE(pause.IsPaused());
  EXPECT_EQ(pause.pauseCounter, 0);
  EXPECT_TRUE(pauseButton->interactable);
  EXPECT_FALSE(Shown("Tutorial Powerup/Canvas/Hand Trajectory"));
  EXPECT_TRUE(player.IsTutorialSeen(2));
  EXPECT_EQ(player.GetOwnedCount(PowerupType::Trajectory), 1) << "declined, not spent";
}

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

// Leaving the shop in the middle of its tutorial gives the shop back as it
// was and marks nothing; the next visit starts the tutorial over.
TEST_F(TutorialRunTest, LeavingTheShopMidTutorialRestoresItAndTheNextVisitStartsOver) {
  Start();
  Player& player = ServiceLocator::Locate<Player>();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Shop Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIShop")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitUntil(
      "the shop tutorial's card", [] { return Shown("Tutorial Shop/Canvas/Card"); }, 5));
  auto* slam = At("UIShop/Panel/Powerups/Scroll/Content/Slam")->GetComponent<ui::Button>();
  auto* preview =
      At("UIShop/Panel/Powerups/Scroll/Content/Preview")->GetComponent<UIPowerupShopItem>();
  ASSERT_TRUE(slam && preview);
  EXPECT_FALSE(slam->interactable);
  EXPECT_EQ(preview->EffectivePrice(), 0);

  ASSERT_TRUE(Driver().Click("UIShop/Panel/Close Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();
  Driver().Frames(2);
  EXPECT_TRUE(slam->interactable);
  EXPECT_EQ(preview->EffectivePrice(), preview->GetPowerup()->Price());
  EXPECT_FALSE(Shown("Tutorial Shop/Canvas/Card"));
  EXPECT_FALSE(player.IsTutorialSeen(1));

  ASSERT_TRUE(Driver().Click("UIMainMenu/Shop Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIShop")) << Driver().failure();
  EXPECT_TRUE(Driver().WaitUntil(
      "the shop tutorial's card again", [] { return Shown("Tutorial Shop/Canvas/Card"); }, 5));
  EXPECT_EQ(preview->EffectivePrice(), 0);
}

}  // namespace
}  // namespace hf::test
