/*
 * Keeps one HUD object shown or hidden by listening to broker messages. A created level or a retry
 * works the state out again from the current Level, while a launch simply hides the object. No
 * state is stored here, so the messages may come in any order or repeat.
 */
#include "game/ui/UIDragHint.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/RagdollEvent.h"
#include "game/level/Level.h"
#include "game/level/LevelPresenterEvent.h"
#include "game/ui/UILevelSettingsEvent.h"

namespace hf {

HF_COMPONENT(UIDragHint);

void UIDragHint::Describe(TypeBuilder<UIDragHint>& t) {
  t.Field("hint", &UIDragHint::hint).Field("firstLevels", &UIDragHint::firstLevels);
}

void UIDragHint::Awake() {
  MessageBroker& broker = MessageBroker::Default();
  broker.Receive<LevelPresenterEvent::Created>()
      .Subscribe([this](const LevelPresenterEvent::Created&) { ShowForThisLevel(); })
      .AddTo(*this);
  broker.Receive<UILevelSettingsEvent::Retry>()
      .Subscribe([this](const UILevelSettingsEvent::Retry&) { ShowForThisLevel(); })
      .AddTo(*this);
  broker.Receive<RagdollEvent::Launched>()
      .Subscribe([this](const RagdollEvent::Launched&) { SetShown(false); })
      .AddTo(*this);
  // Sets the hint at once, without waiting for a first message.
  ShowForThisLevel();
}

void UIDragHint::ShowForThisLevel() {
  const Level& level = ServiceLocator::Locate<Level>();
  // Indexes count from 0: with `firstLevels` at 2, challenges 0 and 1 show the hint and challenge
  // 2 doesn't.
  SetShown(level.mode == Level::Mode::Challenge && level.lastLoadedChallenge < firstLevels);
}

void UIDragHint::SetShown(bool shown) {
  if (GameObject* object = hint.Get()) object->SetActive(shown);
}

}  // namespace hf
