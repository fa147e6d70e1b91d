/*
 * Writes the current challenge's title into a label. Awake subscribes to level starts and OnEnable
 * covers the time before the next one; both end in Refresh, which reads the number from Level
 * afresh.
 */
#include "game/ui/UILevelTitle.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/LevelDataEvent.h"
#include "game/level/Level.h"

namespace hf {

HF_COMPONENT(UILevelTitle);

void UILevelTitle::Describe(TypeBuilder<UILevelTitle>& t) {
  t.Field("text", &UILevelTitle::text).Field("levelTerm", &UILevelTitle::levelTerm);
}

void UILevelTitle::Awake() {
  MessageBroker::Default()
      .Receive<LevelDataEvent::Start>()
      .Subscribe([this](const LevelDataEvent::Start&) { Refresh(); })
      .AddTo(*this);
}

void UILevelTitle::OnEnable() {
  Refresh();
}

void UILevelTitle::Refresh() {
  ui::Text* label = text.Get();
  if (!label) return;
  // The stored index counts from 0, so an index of 2 is shown as 3.
  const int32_t number = ServiceLocator::Locate<Level>().lastLoadedChallenge + 1;
  label->SetText(Localization::Get().Format(levelTerm, {std::to_string(number)}));
}

}  // namespace hf
