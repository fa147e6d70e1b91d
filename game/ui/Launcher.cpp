#include "game/ui/Launcher.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Sequence.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/LevelDataEvent.h"
#include "game/services/GamesPlatformManager.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_COMPONENT(Launcher);

void Launcher::Describe(TypeBuilder<Launcher>& t) {
  t.Field("menuCamera", &Launcher::menuCamera);
}

namespace {

bool IsOnStack(UIManager& manager, const std::string& name) {
  for (const Handle<UIScreen>& h : manager.screens)
    if (h && h->gameObject().name() == name) return true;
  return false;
}

// The start screen's scene loads on a later frame; the loading screen covers
// the wait and goes once the start screen is on the stack (or its open failed,
// which the manager has logged, after a few frames).
Sequence CloseLoadingWhenStarted(std::string loading, std::string start) {
  UIManager& manager = ServiceLocator::Locate<UIManager>();
  int frames = 0;
  co_await WaitUntil([&] { return IsOnStack(manager, start) || ++frames > 120; });
  manager.Close(loading);
}

}  // namespace

// Start rather than Awake: the scene loads the start screen asks for must not
// be asked for while the Launcher scene itself is still being built (a
// single-mode load of that scene would drop them again). Both run before the
// first frame's updates, so nothing is shown in between.
void Launcher::Start() {
  UIManager& manager = ServiceLocator::Locate<UIManager>();
  const SceneLoaderConfig* config = ResourceLocator::Locate<SceneLoaderConfig>();
  if (config) {
    manager.Open(config->LoadingScreenName(), true);
    manager.Open(config->StartScreenName(), true);
    StartSequence(*this,
                  CloseLoadingWhenStarted(config->LoadingScreenName(), config->StartScreenName()));
  } else {
    HF_LOG_ERROR("[Launcher] No SceneLoaderConfig: no start screen to open");
  }
  GamesPlatformManager::Init();
  Time::SetTargetFrameRate(kTargetFrameRate);
  MessageBroker& broker = MessageBroker::Default();
  broker.Receive<LevelDataEvent::Start>()
      .Subscribe([this](const LevelDataEvent::Start&) {
        if (menuCamera) menuCamera->SetEnabled(false);
      })
      .AddTo(*this);
  broker.Receive<LevelDataEvent::Destroyed>()
      .Subscribe([this](const LevelDataEvent::Destroyed&) {
        if (menuCamera) menuCamera->SetEnabled(true);
      })
      .AddTo(*this);
}

}  // namespace hf
