#include "game/ui/UIDragHint.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/Level.h"
#include "game/level/LevelPresenter.h"
#include "game/ui/UILevelSettings.h"

namespace hf {

HF_COMPONENT(UIDragHint);

void UIDragHint::Describe(TypeBuilder<UIDragHint>& t) {
  t.Field("hint", &UIDragHint::hint).Field("firstLevels", &UIDragHint::firstLevels);
}

void UIDragHint::Awake() {
  MessageBroker& broker = MessageBroker::Default();
  broker.Receive<LevelPresenter::Event::Created>()
      .Subscribe([this](const LevelPresenter::Event::Created&) { ShowForThisLevel(); })
      .AddTo(*this);
  broker.Receive<UILevelSettings::Event::Retry>()
      .Subscribe([this](const UILevelSettings::Event::Retry&) { ShowForThisLevel(); })
      .AddTo(*this);
  broker.Receive<Ragdoll::Event::Launched>()
      .Subscribe([this](const Ragdoll::Event::Launched&) { SetShown(false); })
      .AddTo(*this);
  ShowForThisLevel();
}

void UIDragHint::ShowForThisLevel() {
  const Level& level = ServiceLocator::Locate<Level>();
  SetShown(level.mode == Level::Mode::Challenge && level.lastLoadedChallenge < firstLevels);
}

void UIDragHint::SetShown(bool shown) {
  if (GameObject* object = hint.Get()) object->SetActive(shown);
}

}  // namespace hf
