/*
 * Drives a level scene's displays and start and end messages from its lifecycle calls.
 * SingletonAwake sets registered_ and waits for the end of loading to show the counter or the
 * intro. Start then prepares the boundaries and title, publishes Event::Start and listens for the
 * endless messages that show the outro. Start and OnDestroy do nothing unless registered_ is set,
 * so an instance that never got SingletonAwake publishes neither message.
 */
#include "game/gameplay/LevelData.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Shot.h"
#include "game/endless/EndlessEvent.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "game/ui/SceneLoaderEvent.h"

namespace hf {

HF_COMPONENT(LevelData);

// boundaries is not a described field, because Start looks it up by name.
void LevelData::Describe(TypeBuilder<LevelData>& t) {
  t.Field("levelCounter", &LevelData::levelCounter)
      .Field("intro", &LevelData::intro)
      .Field("outro", &LevelData::outro)
      .Field("fireworks", &LevelData::fireworks)
      .Field("levelRagdoll", &LevelData::levelRagdoll)
      .Field("element", &LevelData::element)
      .Field("level", &LevelData::level)
      .Field("levelTerm", &LevelData::levelTerm)
      .Field("endlessTerm", &LevelData::endlessTerm)
      .Method("ShowFireworks", &LevelData::ShowFireworks);
}

void LevelData::Show(const Handle<GameObject>& object) {
  if (object) object->SetActive(true);
}

void LevelData::ShowFireworks() {
  Show(fireworks);
}

void LevelData::SingletonAwake() {
  registered_ = true;
  // Checked only at this moment: if tutorial 0 is seen later, this level still shows neither
  // counter nor intro.
  if (!ServiceLocator::Locate<Player>().IsTutorialSeen(0)) return;
  // First ends the subscription after one message, so a later LoadingDone doesn't show the object
  // again.
  MessageBroker::Default()
      .Receive<SceneLoaderEvent::LoadingDone>()
      .First()
      .Subscribe([this](const SceneLoaderEvent::LoadingDone&) { OnLoadingDone(); })
      .AddTo(*this);
}

void LevelData::OnLoadingDone() {
  if (ServiceLocator::Locate<Level>().mode == Level::Mode::Endless) {
    if (!ServiceLocator::Locate<Player>().IsTutorialSeen(2)) return;
    // Both conditions are needed: full lives with points already scored is a run under way and
    // gets the intro.
    bool freshRun =
        Shot::Lives().Value() == Shot::kFullLives && Shot::Current().points.Value() == 0;
    Show(freshRun ? levelCounter : intro);
  } else {
    Show(levelCounter);
  }
}

void LevelData::Start() {
  if (!registered_) return;
  Level& state = ServiceLocator::Locate<Level>();
  if (state.mode == Level::Mode::Challenge) {
    // The layer is set on the direct children; the parent object itself is not touched here.
    boundaries = Engine::Get().Find(kBoundariesName);
    if (boundaries)
      for (Transform* child : boundaries->transform().children())
        child->gameObject().SetLayer(kBoundaryLayer);
  }
  Scene* active = Engine::Get().scenes().GetActiveScene();
  if (level) {
    Localization& locale = Localization::Get();
    // The title goes by the active scene's name, not by the mode. The challenge index counts from
    // 0, so index 0 is titled 1.
    if (active && active->name() == "Endless")
      level->SetText(locale.Translate(endlessTerm));
    else
      level->SetText(locale.Format(levelTerm, {std::to_string(state.lastLoadedChallenge + 1)}));
  }
  MessageBroker& broker = MessageBroker::Default();
  broker.Publish(Event::Start{});
  broker.Receive<Ragdoll::Event::EndlessMiss>()
      .Delay(kOutroDelay)
      .Subscribe([this](const Ragdoll::Event::EndlessMiss&) { Show(outro); })
      .AddTo(*this);
  broker.Receive<EndlessEvent::TryAgain>()
      .Subscribe([this](const EndlessEvent::TryAgain&) {
        Show(outro);
        Shot& shot = Shot::Current();
        // With no ball in play the flag keeps its value.
        if (shot.ballInPlay) shot.pointResolved = false;
      })
      .AddTo(*this);
}

void LevelData::OnDestroy() {
  if (registered_) MessageBroker::Default().Publish(Event::Destroyed{});
}

}  // namespace hf
