// The challenge list over a three-level list (stars required 0, 2, 5): which
// entries are open, what a press on a locked one says, and the stars label.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "game/ui/UIChallenges.h"
#include "tests/game/ui/UiTestFixture.h"

namespace hf::test {
namespace {

// Builds a list for each test through Build and keeps the popup and its message text, so a test
// can press an entry and read what was said. Tests change the Player's record or the Level's star
// count through the ServiceLocator and then look at the entries.
class ChallengeListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Resources::AddSearchRoot(HF_TEST_DIR "/game/ui/fixtures/menus");
    Resources::ClearCache();
  }

  /// Records completions (level index, stars), then builds the list.
  UIChallenges& Build(std::vector<std::pair<int, int>> completed) {
    // The completions go in before the list exists, so the entries are made from this record.
    // Level indices count from 0: {0, 3} is three stars on level 1.
    Player& player = ServiceLocator::Locate<Player>();
    for (auto [level, stars] : completed) player.CompleteChallenge(level, stars);

    GameObject* entry = GameObject::Create("Template");
    auto* challenge = entry->AddComponent<UIChallenge>();
    challenge->startButton = entry->AddComponent<ui::Button>();
    GameObject* lock = GameObject::Create("Locked");
    lock->transform().SetParent(&entry->transform());
    GameObject::Create("Needed")->AddComponent<ui::Text>()->gameObject().transform().SetParent(
        &lock->transform());
    challenge->lockedScreen = lock;
    for (int k = 0; k < 3; ++k) {
      GameObject* star = GameObject::Create("Star " + std::to_string(k + 1));
      star->transform().SetParent(&entry->transform());
      auto* image = star->AddComponent<ui::Image>();
      image->sprite = "scene's own";
      challenge->starGraphics.emplace_back(image);
    }
    challenge->wonSprite = wonSprite_;
    challenge->unwonSprite = unwonSprite_;

    popup_ = GameObject::Create("Popup");
    for (const char* name : {"Box", "Icon", "Message"}) {
      GameObject* child = GameObject::Create(name);
      child->transform().SetParent(&popup_->transform());
      if (std::string(name) == "Message") message_ = child->AddComponent<ui::Text>();
    }
    // Starts hidden, so a visible popup after Start is the press's doing.
    popup_->SetActive(false);

    auto list = std::make_unique<UIChallenges>();
    list->challengeTemplate = challenge;
    list->starCount = GameObject::Create("Count")->AddComponent<ui::Text>();
    list->popup = popup_;
    list->starsNeededTerm = "Need {0}";
    list->lastLevelTerm = "Finish the last one";
    GameObject* go = GameObject::Create("UIChallenges");
    go->AddComponent<ui::Canvas>();
    UIScreen* screen = go->AddComponent<UIScreen>();
    // The template, label, popup and terms have to be set by now. After the move below, list is
    // null and the screen owns the object, hence the return through screen->screen.
    list->Initialize(*screen);
    screen->screen = std::move(list);
    return dynamic_cast<UIChallenges&>(*screen->screen);
  }

  static bool Locked(UIChallenge* entry) { return entry->lockedScreen->activeSelf(); }

  GameObject* popup_ = nullptr;
  ui::Text* message_ = nullptr;
  std::string wonSprite_ = "won", unwonSprite_ = "not won";
};

TEST_F(ChallengeListTest, EntriesOpenWithEnoughStarsAndThePreviousLevelDone) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> completed;
    std::vector<bool> locked;
  };
  // Traced against the needs 0, 2 and 5: one star is below 2, so level 2 stays shut; three stars
  // open it but are below 5; 3 + 2 = 5 just meets level 3's need, with level 2 done.
  for (const Case& c : {
           Case{"fresh", {}, {false, true, true}},
           Case{"level 1 with one star: too few for level 2", {{0, 1}}, {false, true, true}},
           Case{"level 1 with three stars", {{0, 3}}, {false, false, true}},
           Case{"enough stars, level 2 not done", {{0, 3}, {1, 1}}, {false, false, true}},
           Case{"stars and level 2 done", {{0, 3}, {1, 2}}, {false, false, false}},
       }) {
    SCOPED_TRACE(c.name);
    // New services for each row, or the stars of one row would count in the next. Build then
    // locates this same Player.
    ServiceLocator::ResetForTests();
    Player& player = ServiceLocator::Locate<Player>();
    player.LoadDefaults();
    UIChallenges& list = Build(c.completed);
    ASSERT_EQ(list.challengeInstances.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(Locked(list.challengeInstances[i].Get()), c.locked[i]) << i;
  }
}

TEST_F(ChallengeListTest, ALockedEntrySaysWhyAndAnOpenOneStartsTheLevel) {
  UIChallenges& list = Build({{0, 1}});
  UIChallenge* third = list.challengeInstances[2].Get();
  // The lock overlay names the stars the level needs.
  EXPECT_EQ(
      third->lockedScreen->transform().GetChild(0)->gameObject().GetComponent<ui::Text>()->text,
      "5");

  // Index 2 is level 3. The popup counts what is still missing, 5 - 1 = 4, while the overlay shows
  // the whole need of 5.
  list.Start(2);
  EXPECT_TRUE(popup_->activeSelf());
  EXPECT_EQ(message_->text, "Need 4");

  popup_->SetActive(false);
  ServiceLocator::Locate<Player>().CompleteChallenge(0, 3);
  ServiceLocator::Locate<Player>().CompleteChallenge(1, 3);
  // The record now holds 3 + 3 = 6 stars and level 2 is done. The recount must open the entry
  // already made, which third still points to.
  ServiceLocator::Locate<Level>().UpdateStarCount();
  EXPECT_FALSE(Locked(third));
  list.Start(2);
  EXPECT_FALSE(popup_->activeSelf());
  EXPECT_EQ(ServiceLocator::Locate<Level>().lastLoadedChallenge, 2);
  EXPECT_EQ(ServiceLocator::Locate<Level>().mode, Level::Mode::Challenge);
}

TEST_F(ChallengeListTest, EnoughStarsButAnUnfinishedLevelAsksForTheLastOne) {
  // Six stars from levels 1 and 2 replayed, yet level 2 is the last done: level 3's
  // stars suffice only once counted, so use a record that skips level 2.
  UIChallenges& list = Build({{0, 3}});
  // Sets the total straight to level 3's need, in place of the 3 stars recorded, so the missing
  // completion of level 2 is what holds the entry shut.
  ServiceLocator::Locate<Level>().starCount = 5;
  list.Start(2);
  EXPECT_EQ(message_->text, "Finish the last one");
}

// A won star and one still to win differ in shape (their sprites) as well as
// in colour, on the entries as made and after a later completion; without
// sprites set, the images keep the scene's.
TEST_F(ChallengeListTest, WonStarsDifferFromTheRestInSpriteAndColour) {
  // An ASSERT here leaves only the lambda, and the test goes on. With won = 2, images 0 and 1 must
  // look won and image 2 unwon.
  auto expect = [](UIChallenge* entry, int won, const std::string& wonSprite,
                   const std::string& unwonSprite) {
    ASSERT_EQ(entry->starGraphics.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      auto* image = dynamic_cast<ui::Image*>(entry->starGraphics[size_t(k)].Get());
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->sprite, k < won ? wonSprite : unwonSprite) << k;
      EXPECT_EQ(image->color, k < won ? Color::White() : UIChallenge::kUnwonStar) << k;
    }
  };
  UIChallenges& list = Build({{0, 2}});
  UIChallenge* first = list.challengeInstances[0].Get();
  expect(first, 2, "won", "not won");
  // No refresh is called after this: the entry has to follow the player's record by itself.
  ServiceLocator::Locate<Player>().CompleteChallenge(0, 3);
  expect(first, 3, "won", "not won");

  // Starts over within one test. The framework's own SetUp and TearDown still pair up with these
  // calls, but list and first belong to the old setup and are not used again.
  TearDown();
  SetUp();
  wonSprite_ = unwonSprite_ = "";
  UIChallenges& plain = Build({{0, 1}});
  expect(plain.challengeInstances[0].Get(), 1, "scene's own", "scene's own");
}

TEST_F(ChallengeListTest, TheLabelShowsStarsAgainstTheMaximum) {
  UIChallenges& list = Build({{0, 3}, {1, 1}});
  runner.Step();
  // 3 + 1 stars won, out of 3 levels times 3 stars.
  EXPECT_EQ(list.starCount->text, "4 / 9");
}

// A broken level list leaves the list empty and is reported once, not on
// every frame the screen runs.
TEST_F(ChallengeListTest, ABrokenLevelListIsReportedOnceAndTheListStaysEmpty) {
  Resources::ClearSearchRoots();
  Resources::AddSearchRoot(HF_TEST_DIR "/game/ui/fixtures/brokenlist");
  // Keeps the expected error out of the test output while the capture still counts it. It is
  // switched back on at the end so later tests can print.
  hf::Log::SetStderrEnabled(false);
  LogCapture log;
  UIChallenges& list = Build({});
  runner.RunFrames(30);
  // Direct calls after the failed load must not log the error again.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(UIChallenge::Challenges(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "config/ChallengeConfig.json"), 1);
  EXPECT_EQ(list.starCount->text, "0 / 0");
  hf::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace hf::test
