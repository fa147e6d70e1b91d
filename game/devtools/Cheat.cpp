/*
 * Turns two key presses into level outcomes through the services that normal play uses. Update()
 * lets both actions through only when InChallengeLevel() holds; the static actions check nothing
 * themselves, so a direct caller must make sure a challenge is loaded.
 */
#include "game/devtools/Cheat.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/GameSessionCounter.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIStars.h"
#include "game/ui/UISuccess.h"

namespace hf {

HF_COMPONENT(Cheat);

bool Cheat::InChallengeLevel() {
  const Level& level = ServiceLocator::Locate<Level>();
  if (level.mode != Level::Mode::Challenge) return false;
  const ChallengeConfig::Challenge* c = ChallengeConfig::Find(level.lastLoadedChallenge);
  // An unknown challenge or one with an empty scene name counts as not playing.
  return c && !c->scene.empty() && c->scene == Engine::Get().scenes().ActiveSceneName();
}

void Cheat::Update() {
  const bool k = Input::GetKeyDown(Key::K), l = Input::GetKeyDown(Key::L);
  if ((!k && !l) || !InChallengeLevel()) return;
  // When both keys go down in one frame, the win is recorded before L moves on.
  if (k) CompleteLevel();
  if (l) NextLevel();
}

void Cheat::CompleteLevel() {
  Level& level = ServiceLocator::Locate<Level>();
  ServiceLocator::Locate<Player>().CompleteChallenge(level.lastLoadedChallenge, 3);
  GameSessionCounter::SetGamesForAdsCount(0);
  ServiceLocator::Locate<UIManager>().Open("UISuccess", false);
  // Without a star display the tally is skipped; the win is already recorded by then.
  if (UIStars* stars = UIStars::TryGet()) stars->PlayInsta3Star();
}

void Cheat::NextLevel() {
  MessageBroker::Default().Publish(UISuccess::Event::NextLevel{});
  UISuccess::GoOnFrom(ServiceLocator::Locate<Level>().lastLoadedChallenge);
}

}  // namespace hf
