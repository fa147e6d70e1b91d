// The cheats headless: the listener's key and fingers, the cheats screen's
// buttons (the shipped screen), and the K and L keys inside a level. The
// world: the result screens' fixture scenes (success screen with its tally,
// a start screen, two levels, an environment) and three challenges needing
// 0, 3 and 4 stars.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameSessionCounter.h"
#include "game/devtools/Cheat.h"
#include "game/devtools/CheatListener.h"
#include "game/devtools/MDebug.h"
#include "game/endless/Endless.h"
#include "game/level/Level.h"
#include "game/ui/UIStars.h"
#include "game/ui/UISuccess.h"
#include "tests/game/support/EventCounter.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {
namespace {

// Drives the cheats with simulated keys, fingers and real button clicks, then reads the outcome
// from the screen stack, the player's record and the loaded scenes. SetUp builds a whole world
// with challenge 0 in play, and the table tests call it again for each case so that no case
// inherits another's screens, coins or stars. Input and scene changes take effect over frames, so
// the runner has to step between an action and its check.
class CheatTest : public DataFolderTest {
 protected:
  void SetUp() override {
    // The old world must go before the next one is made. make_unique would finish building the new
    // GameWorld before the assignment destroyed the old one, so a repeated SetUp would have two
    // alive at once.
    world_.reset();
    MDebug::ResetForTests();
    world_ = std::make_unique<GameWorld>("ui/fixtures/results");
    Resources::AddSearchRoot(HF_TEST_DIR "/game/devtools/fixtures");  // searched first
    input_ = &W().engine.GetOrCreateSystem<InputSystem>();
    W().Load("Results");
    W().Load("LevelA", true);  // challenge 0 is being played
    W().Load("Env");
    // The level scene was loaded directly, so the mode and the challenge number that go with it
    // are set by hand.
    TheLevel().mode = Level::Mode::Challenge;
    TheLevel().lastLoadedChallenge = 0;
    GameObject* tools = GameObject::Create("Tools");
    tools->AddComponent<CheatListener>();
    tools->AddComponent<Cheat>();
    // Gives the new components a frame before a test sends them input.
    W().runner.Step();
  }
  void TearDown() override {
    world_.reset();
    MDebug::ResetForTests();
  }

  GameWorld& W() { return *world_; }
  Level& TheLevel() { return ServiceLocator::Locate<Level>(); }
  Player& ThePlayer() { return ServiceLocator::Locate<Player>(); }
  // One frame runs with the key down and one after its release, so two calls in a row count as two
  // separate presses.
  void Key(hf::Key k) {
    input_->KeyDown(k);
    W().runner.Step();
    input_->KeyUp(k);
    W().runner.Step();
  }
  // Counts the copies instead of looking for one, so a second screen opened over the first shows
  // up as 2.
  int CheatScreens() {
    int n = 0;
    for (const std::string& s : W().Stack()) n += s == "UICheats";
    return n;
  }
  // Splits at the first slash: "UICheats/Panel/Buttons" finds the object "UICheats", then
  // "Panel/Buttons" below it. The path needs a slash; without one, npos + 1 wraps to 0 and the
  // object would be sought beneath itself. Returns null when either part is not found.
  GameObject* Find(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* o = W().engine.Find(path.substr(0, slash));
    Transform* t = o ? o->transform().Find(path.substr(slash + 1)) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }

  QuietLog quiet_;  // the fixture has no advertisement key
  std::unique_ptr<GameWorld> world_;
  // Belongs to the current world's engine, so SetUp fetches it again for each new world.
  InputSystem* input_ = nullptr;
};

TEST_F(CheatTest, TheCKeyOrFourFingersOnATouchScreenOpenTheCheatsOnce) {
  struct Case {
    const char* name;
    bool touchScreen;
    int fingers;  // 0: the C key instead
    bool opens;
  };
  const Case cases[] = {
      {"the C key", false, 0, true},
      {"four fingers on a touch screen", true, 4, true},
      {"four fingers without touch support", false, 4, false},
      {"three fingers", true, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    input_->SetTouchSupported(c.touchScreen);
    const std::vector<std::string> before = W().Stack();
    // Run twice per opening case: first to open the screen, then to show that repeating it adds no
    // copy.
    auto gesture = [&] {
      if (c.fingers == 0) return Key(hf::Key::C);
      // Each finger has its own id and place, four of them at x = 100, 150, 200 and 250. All go
      // down before a frame runs, so they are seen together.
      for (int f = 0; f < c.fingers; ++f) input_->PointerDown(f, Vec2{100.0f + 50 * f, 100});
      W().runner.RunFrames(5);  // a hand held still opens it once
      for (int f = 0; f < c.fingers; ++f) input_->PointerUp(f, Vec2{100.0f + 50 * f, 100});
      W().runner.Step();
    };
    gesture();
    W().runner.RunFrames(2);  // the screen's scene loads
    EXPECT_EQ(CheatScreens(), c.opens ? 1 : 0);
    if (!c.opens) {
      EXPECT_EQ(W().Stack(), before);
      continue;
    }
    EXPECT_EQ(W().Stack().back(), "UICheats") << "over what was showing";
    gesture();
    EXPECT_EQ(CheatScreens(), 1) << "no second copy while it is open";
  }
}

TEST_F(CheatTest, EachCheatButtonChangesTheRecordAsItsLabelSays) {
  W().Manager().Open(CheatListener::kCheatsScreen, true);
  W().runner.RunFrames(2);
  ASSERT_EQ(W().Stack().back(), "UICheats");
  EXPECT_EQ(quiet_.Count(LogLevel::Error, "DevScreens"), 0) << "every reference resolves";
  EXPECT_EQ(quiet_.Count(LogLevel::Warning, "DevScreens"), 0);
  // The shipped screen: the copies in order, each with its label, the template hidden.
  GameObject* column = Find("UICheats/Panel/Buttons");
  ASSERT_NE(column, nullptr);
  std::vector<std::string> labels;
  for (Transform* child : column->transform().children()) {
    // Skips the hidden template. A button without a label still adds an entry, so the comparison
    // below shows which one lacks it.
    if (!child->gameObject().activeSelf()) continue;
    auto* text = child->gameObject().GetComponentInChildren<ui::Text>(true);
    labels.push_back(text ? text->text : "<no label>");
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Add 10 Coins", "Add 100 Coins", "Add 1000 Coins",
                                              "Subtract 10 Coins", "Subtract 100 Coins",
                                              "Subtract 1000 Coins", "Unlock All Levels"}));
  EXPECT_FALSE(Find("UICheats/Panel/Buttons/Template")->activeSelf());

  struct Case {
    const char* button;
    int coinsAfter;  // from 50
  };
  const Case cases[] = {
      {"Add 10 Coins", 60},      {"Add 100 Coins", 150},      {"Add 1000 Coins", 1050},
      {"Subtract 10 Coins", 40}, {"Subtract 100 Coins", -50}, {"Subtract 1000 Coins", -950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Each button starts from 50, so the results do not build on each other. Subtracting 100 gives
    // -50: the balance is not held at zero.
    ThePlayer().Coins().SetValue(50);
    GameObject* b = Find(std::string("UICheats/Panel/Buttons/") + c.button);
    ASSERT_NE(b, nullptr);
    b->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(ThePlayer().Coins().Value(), c.coinsAfter);
  }

  ThePlayer().CompleteChallenge(1, 3);  // a better result stays
  Find("UICheats/Panel/Buttons/Unlock All Levels")->GetComponent<ui::Button>()->Click();
  // Star indices count from zero, so index 1 is the second star. Two stars for challenges 0 and 2
  // and the three kept for challenge 1 make 7, above the highest need of 4.
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(ThePlayer().IsStarAcquired(level, 1));
    EXPECT_TRUE(ThePlayer().CanStartChallenge(level));
  }
  EXPECT_TRUE(ThePlayer().IsStarAcquired(1, 2));
  // The third star stays missing here, so unlocking gives two stars and not three.
  EXPECT_FALSE(ThePlayer().IsStarAcquired(0, 2));
}

TEST_F(CheatTest, KWinsTheLevelWithThreeStarsAtOnce) {
  // Starts above zero so that the 0 checked below can only come from the win.
  GameSessionCounter::SetGamesForAdsCount(4);
  Key(hf::Key::K);
  EXPECT_TRUE(ThePlayer().IsStarAcquired(0, 2)) << "three stars recorded";
  EXPECT_EQ(GameSessionCounter::GamesForAdsCount(), 0);
  ASSERT_EQ(W().Stack().back(), "UISuccess");
  // The instant tally shows all three where the counting one would show one.
  W().runner.RunSeconds(3 * UIStars::kInstantStarInterval + 0.05);
  for (const char* star : {"Star 1", "Star 2", "Star 3"})
    EXPECT_TRUE(Find(std::string("UISuccess/Stars/") + star)->activeSelf()) << star;
}

TEST_F(CheatTest, KAndLDoNothingOutsideAChallengeLevel) {
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"endless mode", [this] { TheLevel().mode = Level::Mode::Endless; }},
      {"the menus (another scene active)",
       [this] {
         W().engine.scenes().SetActiveScene(W().engine.scenes().GetSceneByName("Results"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Must follow SetUp, which would undo it. The function captures the fixture and not a world,
    // so it acts on the world just made.
    c.leave();
    EventCounter<UISuccess::Event::NextLevel> next;
    const std::vector<std::string> before = W().Stack();
    Key(hf::Key::K);
    Key(hf::Key::L);
    W().runner.RunFrames(5);
    // Index 0 is the first star; its absence shows that K recorded no result at all.
    EXPECT_FALSE(ThePlayer().IsStarAcquired(0, 0));
    EXPECT_TRUE(next.seen.empty());
    EXPECT_EQ(W().Stack(), before);
    EXPECT_NE(W().engine.scenes().GetSceneByName("LevelA"), nullptr);
  }
}

TEST_F(CheatTest, LGoesOnWhenTheStarsSufficeElseBackToTheMenu) {
  struct Case {
    const char* name;
    int challenge;
    // Compared with what the next challenge needs: 3 meets challenge 1's need of 3, and 2 falls
    // short. After challenge 2 there is no next one, so even 9 stars lead to the menu.
    int starTotal;
    bool goesOn;
  };
  const Case cases[] = {
      {"enough stars for the next", 0, 3, true},
      {"too few stars for the next", 0, 2, false},
      {"the last level", 2, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TheLevel().lastLoadedChallenge = c.challenge;
    if (c.challenge != 0) {  // that level's scene is the active one
      SceneManager& s = W().engine.scenes();
      s.SetActiveScene(s.GetSceneByName("LevelA"));
    }
    TheLevel().starCount = c.starTotal;
    EventCounter<UISuccess::Event::NextLevel> next;
    Key(hf::Key::L);
    // The event goes out once in each case, also when the stars fall short; the cases differ only
    // in what follows over the next frames.
    EXPECT_EQ(next.seen.size(), 1u);
    W().runner.RunFrames(10);

    SceneManager& scenes = W().engine.scenes();
    EXPECT_EQ(TheLevel().lastLoadedChallenge, c.goesOn ? c.challenge + 1 : c.challenge);
    EXPECT_EQ(scenes.GetSceneByName("LevelA"), nullptr) << "the level scene is unloaded";
    if (c.goesOn) {
      ASSERT_NE(scenes.GetSceneByName("LevelB"), nullptr);
      EXPECT_EQ(scenes.GetActiveScene(), scenes.GetSceneByName("LevelB"));
      EXPECT_NE(scenes.GetSceneByName("Env"), nullptr);
    } else {
      // The environment is kept only when another level follows; on the way back to the menu it is
      // unloaded along with the level.
      EXPECT_EQ(scenes.GetSceneByName("Env"), nullptr);
      EXPECT_EQ(W().Stack(), (std::vector<std::string>{"Start"}));
    }
  }
}

}  // namespace
}  // namespace hf::test
