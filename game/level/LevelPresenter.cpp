/*
 * Sets up a level when its scene starts and turns the shot's decision into saved progress,
 * analytics and a result screen. Awake subscribes to ChallengeDecided, OnDecided records the
 * outcome, and ShowScene starts a delayed sequence that opens the screen. During a replay the HUD,
 * the Created event and the session count are left out, but decisions are still heard.
 */
#include "game/level/LevelPresenter.h"
#include "game/core/ReplayState.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Sequence.h"
#include "game/core/GameSessionCounter.h"
#include "game/core/ScreenRequests.h"
#include "game/core/ServiceLocator.h"
#include "game/core/ShotEvent.h"
#include "game/level/FastForwardConfig.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"

namespace hf {

HF_COMPONENT(LevelPresenter);

void LevelPresenter::Describe(TypeBuilder<LevelPresenter>& t) {
  t.Field("gameOverScreenName", &LevelPresenter::gameOverScreenName)
      .Field("foulScreenName", &LevelPresenter::foulScreenName)
      .Field("hudScreenName", &LevelPresenter::hudScreenName);
}

void LevelPresenter::Awake() {
  // Without a config the time scale stays as it was.
  if (FastForwardConfig* config = FastForwardConfig::Instance()) config->SetToFastForwardSpeed();
  instance_ = this;
  hoopScored = -1;  // the shot hears the ball from here on
  // Taken before the shot is played, as the baseline for coins gained in this level.
  currentCoinsBeforePlay = ServiceLocator::Locate<Player>().Coins().Value();
  // A replay plays the level again behind the result screen: the screens
  // stay as they are and the level's start counts for nothing.
  const bool replay = *ReplayState::playing;
  if (!replay) ScreenRequests::Open(hudScreenName, false);
  ServiceLocator::Locate<Level>();
  MessageBroker& broker = MessageBroker::Default();
  // AddTo ties the subscription to this component, since the handler captures a bare this.
  broker.Receive<ShotEvent::ChallengeDecided>()
      .Subscribe([this](const ShotEvent::ChallengeDecided& e) { OnDecided(e.star, e.success); })
      .AddTo(*this);
  if (replay) return;
  broker.Publish(Event::Created{});
  ++*GameSessionCounter::GameSessionCount;
}

void LevelPresenter::OnDecided(int32_t star, bool success) {
  Level& level = ServiceLocator::Locate<Level>();
  if (success) {
    // Runs before CompleteChallenge, so starCount holds the total from before this win is
    // recorded.
    level.UpdateStarCount();
    ServiceLocator::Locate<Player>().CompleteChallenge(level.lastLoadedChallenge, star);
    ShowScene(gameOverScreenName, false);
    // Only a success moves this count; a foul leaves it unchanged.
    GameSessionCounter::SetGamesForAdsCount(GameSessionCounter::GamesForAdsCount() + 1);
    AnalyticsManager& analytics = AnalyticsManager::Get();
    analytics.LogEventWithInt("Challenge", "Stars Obtained", star);
    if (star == 3) analytics.LogEventWithInt("Challenge", "3 Stars Obtained", 3);
  } else {
    ShowScene(foulScreenName, false);
  }
  AnalyticsManager::Get().LogCoinStats();
  ignoreBouncePad = true;
}

namespace {

// The scene name is taken by value because the coroutine goes on after ShowScene has returned; a
// reference could dangle across the wait.
Sequence ResultDisplay(std::string scene, bool changeCamera) {
  co_await WaitForSeconds(LevelPresenter::kResultDelay);
  AdsManager::Get().HideBannerAd();
  ScreenRequests::Open(scene, changeCamera);
}

}  // namespace

void LevelPresenter::ShowScene(std::string scene, bool changeCamera) {
  StartSequence(*this, ResultDisplay(std::move(scene), changeCamera));
}

}  // namespace hf
