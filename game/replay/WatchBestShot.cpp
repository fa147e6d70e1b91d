/*
 * Offers a challenge entry's best shot for replay. Update shows the watch button only while
 * ShotReplays has a shot for the level named by the UIChallenge on the same object. Play looks
 * both up again, hands the shot to the director and then clicks the entry's own start button.
 */
#include "game/replay/WatchBestShot.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/ServiceLocator.h"
#include "game/replay/ShotReplayDirector.h"
#include "game/replay/ShotReplays.h"
#include "game/ui/UIChallenge.h"
#include "game/ui/UILevelSettings.h"

namespace hf {

HF_COMPONENT(WatchBestShot);

void WatchBestShot::Describe(TypeBuilder<WatchBestShot>& t) {
  t.Field("watchButton", &WatchBestShot::watchButton).Method("Play", &WatchBestShot::Play);
}

// Returns -1 when the object has no UIChallenge; both callers take a negative level as no shot.
int32_t WatchBestShot::Level() const {
  auto* entry = gameObject().GetComponent<UIChallenge>();
  return entry ? entry->levelIndex : -1;
}

void WatchBestShot::Update() {
  GameObject* button = watchButton.Get();
  if (!button) return;
  const int32_t level = Level();
  const bool kept = level >= 0 && ServiceLocator::Locate<ShotReplays>().Best(level);
  if (button->activeSelf() != kept) button->SetActive(kept);
}

void WatchBestShot::Play() {
  const int32_t level = Level();
  const ShotRecording* best = level < 0 ? nullptr : ServiceLocator::Locate<ShotReplays>().Best(level);
  if (!best) return;
  auto* entry = gameObject().GetComponent<UIChallenge>();
  ui::Button* start = entry ? entry->startButton.Get() : nullptr;
  if (!start) return;
  // The replay is requested before the click, so it is already waiting however soon the level
  // becomes ready.
  ServiceLocator::Locate<ShotReplayDirector>().StartWhenLevelReady(
      *best, [] { UILevelSettings::BackToMenus(); });
  start->Click();
}

}  // namespace hf
