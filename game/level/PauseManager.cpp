/*
 * Lets several callers pause independently through one counter: after two pauses, the first resume
 * only lowers the count and the second restarts play.
 */
#include "game/level/PauseManager.h"

#include "engine/rx/MessageBroker.h"
#include "game/level/FastForwardConfig.h"

namespace hf {

void PauseManager::Pause() {
  if (pauseCounter++ != 0) return;
  if (FastForwardConfig* config = FastForwardConfig::Instance()) config->Pause();
  // Published even when there is no config to stop the time.
  MessageBroker::Default().Publish(Event::Paused{});
}

void PauseManager::Resume() {
  if (pauseCounter <= 0) return;
  if (--pauseCounter != 0) return;
  if (FastForwardConfig* config = FastForwardConfig::Instance()) config->SetToFastForwardSpeed();
  MessageBroker::Default().Publish(Event::Resumed{});
}

}  // namespace hf
