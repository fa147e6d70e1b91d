// The endless service: lives, the close of a run once per shot, the best score
// and the failure screen, driven by the events the ragdoll and screens publish.
#include <gtest/gtest.h>

#include "engine/rx/MessageBroker.h"
#include "engine/ui/Text.h"
#include "game/endless/Endless.h"
#include "game/endless/EndlessPresenter.h"
#include "game/gameplay/Ragdoll.h"
#include "game/ui/UILevelSettings.h"
#include "tests/game/support/GameWorld.h"

namespace hf::test {

class EndlessTest : public DataFolderTest {
 protected:
  std::unique_ptr<GameWorld> StartRun(const char* activeScene = "Endless") {
    auto world = std::make_unique<GameWorld>("level/fixtures");
    world->Load("Results");
    world->engine.scenes().SetActiveScene(world->engine.scenes().CreateScene(activeScene));
    ServiceLocator::Locate<Endless>();
    return world;
  }
  // What the ragdoll does for a shot that ends without a hoop (the landing rules
  // live with the ragdoll): one life less, and the end of the run when none is left.
  static void MissedShot() {
    Endless& endless = ServiceLocator::Locate<Endless>();
    endless.FailOnLand = true;
    Endless::Tries->SetValue(Endless::Tries->Value() - 1);
    if (Endless::Tries->Value() < 0)
      MessageBroker::Default().Publish(Ragdoll::Event::EndlessPlatformHit{});
  }
};

TEST_F(EndlessTest, TheThirdMissEndsTheRunOnce) {
  auto world = StartRun();
  Endless& endless = ServiceLocator::Locate<Endless>();
  endless.Points.SetValue(4);
  ServiceLocator::Locate<Player>().EndlessScore().SetValue(3);
  MissedShot();
  MissedShot();
  EXPECT_EQ(Endless::Tries->Value(), 0);
  EXPECT_FALSE(world->OnStack(Endless::kFailureScreen));
  MissedShot();
  EXPECT_EQ(Endless::Tries->Value(), -1);
  EXPECT_TRUE(world->OnStack(Endless::kFailureScreen));
  EXPECT_FALSE(endless.FailOnLand);
  EXPECT_EQ(ServiceLocator::Locate<Player>().EndlessScore().Value(), 4);
  EXPECT_EQ(world->Logged("Endless|Payout Score|4"), 1);

  // Repeats of the hit for the same shot change nothing.
  world->Manager().CloseAll();
  MessageBroker::Default().Publish(Ragdoll::Event::EndlessPlatformHit{});
  EXPECT_FALSE(world->OnStack(Endless::kFailureScreen));
  EXPECT_EQ(world->Logged("Endless|Payout Score|4"), 1);
}

TEST_F(EndlessTest, ALowerScoreKeepsTheBestAndTheStartSceneOpensNoScreen) {
  auto world = StartRun(Endless::kStartScene);
  ServiceLocator::Locate<Player>().EndlessScore().SetValue(9);
  ServiceLocator::Locate<Endless>().Points.SetValue(2);
  for (int i = 0; i < 3; ++i) MissedShot();
  EXPECT_EQ(ServiceLocator::Locate<Player>().EndlessScore().Value(), 9);
  EXPECT_TRUE(world->Stack().empty());
  EXPECT_EQ(world->Logged("Endless|Payout Score|2"), 1);
}

TEST_F(EndlessTest, RetryAndExitRestoreTheLives) {
  auto world = StartRun();
  Endless& endless = ServiceLocator::Locate<Endless>();
  for (auto publish : {+[] { MessageBroker::Default().Publish(UILevelSettings::Event::Retry{}); },
                       +[] { MessageBroker::Default().Publish(UILevelSettings::Event::Exit{}); }}) {
    Endless::Tries->SetValue(0);
    endless.FailOnLand = true;
    publish();
    EXPECT_EQ(Endless::Tries->Value(), Endless::kFullTries);
    EXPECT_FALSE(endless.FailOnLand);
  }
}

TEST_F(EndlessTest, ThePresenterShowsThePoints) {
  auto world = StartRun();
  GameObject* label = GameObject::Create("Points");
  auto* text = label->AddComponent<ui::Text>();
  GameObject* holder = GameObject::Create("Presenter");
  holder->SetActive(false);
  auto* presenter = holder->AddComponent<EndlessPresenter>();
  presenter->pointsText = text;
  holder->SetActive(true);
  Endless& endless = ServiceLocator::Locate<Endless>();
  EXPECT_EQ(text->text, "0");
  endless.Points.SetValue(12);
  EXPECT_EQ(text->text, "12");
  Destroy(holder);
  world->runner.Step();
  endless.Points.SetValue(13);
  EXPECT_EQ(text->text, "12") << "the presenter's subscription ended with it";
}

}  // namespace hf::test
