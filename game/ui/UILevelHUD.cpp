#include "game/ui/UILevelHUD.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "game/core/ServiceLocator.h"
#include "game/endless/Endless.h"
#include "game/gameplay/Ball.h"
#include "game/level/Level.h"
#include "game/level/LevelPresenter.h"
#include "game/level/PauseManager.h"
#include "game/level/Powerup.h"
#include "game/player/Player.h"
#include "game/services/AchievementManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/UILevelSettings.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_TYPE_OF(UILevelHUD, IScreen);

void UILevelHUD::InstructionObject::Describe(TypeBuilder<InstructionObject>& t) {
  t.Field("instruction", &InstructionObject::instruction)
      .Field("instructionObject", &InstructionObject::instructionObject);
}

void UILevelHUD::Describe(TypeBuilder<UILevelHUD>& t) {
  t.Field("challengeObjects", &UILevelHUD::challengeObjects)
      .Field("endlessObjects", &UILevelHUD::endlessObjects)
      .Field("tiltLeft", &UILevelHUD::tiltLeft)
      .Field("tiltRight", &UILevelHUD::tiltRight)
      .Field("retryButton", &UILevelHUD::retryButton)
      .Field("installButton", &UILevelHUD::installButton)
      .Field("pauseButton", &UILevelHUD::pauseButton)
      .Field("instructionObjects", &UILevelHUD::instructionObjects)
      .Field("powerupInstructionExpiry", &UILevelHUD::powerupInstructionExpiry);
}

namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void UILevelHUD::Initialize(UIScreen& context) {
  context_ = &context;
  bool endless = ServiceLocator::Locate<Level>().mode == Level::Mode::Endless;
  for (auto& o : challengeObjects) SetShown(o, !endless);
  for (auto& o : endlessObjects) SetShown(o, endless);
  SetTiltShown(false);

  if (ui::Button* retry = retryButton.Get()) {
    retry->ObserveClick().Subscribe([this] { Retry(); }).AddTo(context);
  }
  MessageBroker& broker = MessageBroker::Default();
  if (ui::Button* pause = pauseButton.Get()) {
    broker.Receive<Ball::Event::EnteredHoop>()
        .Subscribe([this](const Ball::Event::EnteredHoop&) { SetPauseUsable(false); })
        .AddTo(context);
    pause->ObserveClick()
        .Subscribe([] {
          ServiceLocator::Locate<UIManager>().Open(UILevelSettings::kScreenName, false);
        })
        .AddTo(context);
  }
  if (ui::Button* install = installButton.Get()) install->gameObject().SetActive(false);
  HideInstructions();

  broker.Receive<UILevelSettings::Event::Retry>()
      .Subscribe([this](const UILevelSettings::Event::Retry&) {
        SetTiltShown(false);
        HideInstructions();
      })
      .AddTo(context);
  broker.Receive<LevelPresenter::Event::Created>()
      .Subscribe([this](const LevelPresenter::Event::Created&) { SetPauseUsable(true); })
      .AddTo(context);
  broker.Receive<Powerup::Event::Activate>()
      .Subscribe([this](const Powerup::Event::Activate& e) {
        if (e.Type == PowerupType::Trajectory) {
          ShowInstructionWithExpiry(Instruction::Trajectory, powerupInstructionExpiry);
        }
      })
      .AddTo(context);
}

void UILevelHUD::SetTiltShown(bool shown) {
  SetShown(tiltLeft, shown);
  SetShown(tiltRight, shown);
}

void UILevelHUD::SetPauseUsable(bool usable) {
  if (ui::Button* pause = pauseButton.Get()) pause->interactable = usable;
}

void UILevelHUD::ShowInstruction(Instruction instruction) {
  for (auto& entry : instructionObjects) {
    SetShown(entry.instructionObject, entry.instruction == instruction);
  }
}

void UILevelHUD::HideInstructions() {
  for (auto& entry : instructionObjects) SetShown(entry.instructionObject, false);
}

void UILevelHUD::ShowInstructionWithExpiry(Instruction instruction, float expiry) {
  ShowInstruction(instruction);
  if (!context_) return;
  Observable<int64_t>::Timer(expiry)
      .Subscribe([this](const int64_t&) { HideInstructions(); })
      .AddTo(*context_);
}

void UILevelHUD::Retry() {
  Scene* active = Engine::Get().scenes().GetActiveScene();
  auto config = Resources::LoadConfig<SceneLoaderConfig>();
  std::string environment =
      config ? config->EnvironmentSceneName() : SceneLoaderConfig{}.EnvironmentSceneName();
  SceneLoader::Reload(active ? active->name() : std::string(), true);
  SceneLoader::Reload(environment, false);
  ServiceLocator::Locate<PauseManager>().Resume();
  if (ServiceLocator::Locate<Level>().mode == Level::Mode::Endless) {
    Endless& run = ServiceLocator::Locate<Endless>();
    Player& player = ServiceLocator::Locate<Player>();
    int32_t points = run.Points.Value();
    if (player.EndlessScore().Value() < points) {
      if (AchievementManager* achievements = AchievementManager::Instance()) {
        achievements->EndlessWinsCheck(points);
      }
      player.EndlessScore().SetValue(points);
    }
    run.Points.SetValue(0);
  } else {
    ++AnalyticsManager::RetryClickCount;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      analytics->LogEventWithInt("Challenge", "Retries", AnalyticsManager::RetryClickCount);
    }
  }
  SetPauseUsable(true);
  MessageBroker::Default().Publish(UILevelSettings::Event::Retry{});
}

}  // namespace hf
