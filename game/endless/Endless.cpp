/*
 * Keeps the run's score and lives in step with what happens elsewhere, by reacting to broker
 * messages. Retry and Exit refill the lives, while a closed run settles the best score, screens
 * and reporting. The service must exist before a message is sent, which is why a launch locates
 * it.
 */
#include "game/endless/Endless.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/GameRandom.h"
#include "game/core/ScreenRequests.h"
#include "game/core/ServiceLocator.h"
#include "game/core/ShotEvent.h"
#include "game/player/Player.h"
#include "game/services/AchievementManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UILevelSettingsEvent.h"

namespace hf {

namespace {
// Only the initialiser's side effect matters: it registers the launch callback during static
// initialisation.
[[maybe_unused]] const bool kHearsEveryShot =
    Shot::WatchLaunches([] { ServiceLocator::Locate<Endless>(); });
}  // namespace

void Endless::StartRun() {
  Points.SetValue(0);
  seed_ = GameRandom::NextRunSeed();
  GameRandom::Seed(seed_);
  HF_LOG_MESSAGE("[Endless] A new run, seed {}", seed_);
}

Endless::Endless() {
  // The handlers capture this, so the service must keep its address while these subscriptions
  // live.
  MessageBroker& broker = MessageBroker::Default();
  retry_ = broker.Receive<UILevelSettingsEvent::Retry>().Subscribe(
      [this](const UILevelSettingsEvent::Retry&) { ResetRun(); });
  exit_ = broker.Receive<UILevelSettingsEvent::Exit>().Subscribe(
      [this](const UILevelSettingsEvent::Exit&) { ResetRun(); });
  runClosed_ = broker.Receive<ShotEvent::RunClosed>().Subscribe(
      [this](const ShotEvent::RunClosed& e) { CloseRun(e.points); });
}

void Endless::ResetRun() {
  Tries->SetValue(kFullTries);
  FailOnLand = false;
}

void Endless::CloseRun(int32_t points) {
  Player& player = ServiceLocator::Locate<Player>();
  // With a best of 7, another 7 changes nothing; an 8 runs the achievement check first and is
  // stored afterwards.
  if (player.EndlessScore().Value() < points) {
    if (AchievementManager* achievements = AchievementManager::TryGet())
      achievements->EndlessWinsCheck(points);
    player.EndlessScore().SetValue(points);
  }
  Scene* active = Engine::Get().scenes().GetActiveScene();
  bool atStart = active && active->name() == kStartScene;
  // Zero is still a playable last shot, hence the strict comparison.
  if (!atStart && Tries->Value() < 0) ScreenRequests::Open(kFailureScreen, false);
  AdsManager::Get().HideBannerAd();
  AnalyticsManager::Get().LogEventWithInt("Endless", "Payout Score", points);
}

}  // namespace hf
