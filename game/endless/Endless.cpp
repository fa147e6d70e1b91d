#include "game/endless/Endless.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/GameRandom.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/RagdollEvent.h"
#include "game/player/Player.h"
#include "game/services/AchievementManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UILevelSettingsEvent.h"
#include "game/ui/UIManager.h"

namespace hf {

void Endless::StartRun() {
  Points.SetValue(0);
  seed_ = GameRandom::NextRunSeed();
  GameRandom::Seed(seed_);
  HF_LOG_MESSAGE("[Endless] A new run, seed {}", seed_);
}

Endless::Endless() {
  MessageBroker& broker = MessageBroker::Default();
  retry_ = broker.Receive<UILevelSettingsEvent::Retry>().Subscribe(
      [this](const UILevelSettingsEvent::Retry&) { ResetRun(); });
  exit_ = broker.Receive<UILevelSettingsEvent::Exit>().Subscribe(
      [this](const UILevelSettingsEvent::Exit&) { ResetRun(); });
  platformHit_ = broker.Receive<RagdollEvent::EndlessPlatformHit>().Subscribe(
      [this](const RagdollEvent::EndlessPlatformHit&) { CloseRun(); });
}

void Endless::ResetRun() {
  Tries->SetValue(kFullTries);
  FailOnLand = false;
}

void Endless::CloseRun() {
  if (!FailOnLand) return;  // already scored, or the run was closed for this shot
  FailOnLand = false;
  int32_t points = Points.Value();
  Player& player = ServiceLocator::Locate<Player>();
  if (player.EndlessScore().Value() < points) {
    if (AchievementManager* achievements = AchievementManager::TryGet())
      achievements->EndlessWinsCheck(points);
    player.EndlessScore().SetValue(points);
  }
  Scene* active = Engine::Get().scenes().GetActiveScene();
  bool atStart = active && active->name() == kStartScene;
  if (!atStart && Tries->Value() < 0)
    ServiceLocator::Locate<UIManager>().Open(kFailureScreen, false);
  AdsManager::Get().HideBannerAd();
  AnalyticsManager::Get().LogEventWithInt("Endless", "Payout Score", points);
}

}  // namespace hf
