/*
 * Keeps the play-field screen in step with the level by listening to the message broker.
 * Initialize sets the first state, copies the powerup buttons and subscribes; from then on game
 * events call a few small setters for tilt, pause, panels and powerup buttons. Presses go the
 * other way: a powerup press publishes an event, and Retry reloads scenes and then publishes the
 * same retry event that the HUD itself receives. Which powerup buttons can be pressed is worked
 * out afresh by CanUse at each phase change, from ownership and the config.
 */
#include "game/ui/UILevelHUD.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/endless/Endless.h"
#include "game/gameplay/BallEvent.h"
#include "game/gameplay/LevelCamera.h"
#include "game/gameplay/RagdollEvent.h"
#include "game/level/Level.h"
#include "game/level/LevelPresenterEvent.h"
#include "game/level/PauseManager.h"
#include "game/level/Powerup.h"
#include "game/level/PowerupConfig.h"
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
      .Field("powerupButtonTemplate", &UILevelHUD::powerupButtonTemplate)
      .Field("instructionObjects", &UILevelHUD::instructionObjects)
      .Field("powerupInstructionExpiry", &UILevelHUD::powerupInstructionExpiry);
}

namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// A type left out of this table gets no button, and PowerupButton then returns null for it.
constexpr PowerupType kPowerupTypes[] = {PowerupType::Trajectory, PowerupType::FreezeTime,
                                         PowerupType::Portal, PowerupType::DownwardSlam};

}  // namespace

void UILevelHUD::Initialize(UIScreen& context) {
  context_ = &context;
  ApplyMode();
  SetTiltShown(false);

  if (ui::Button* retry = retryButton.Get()) {
    retry->ObserveClick().Subscribe([this] { Retry(); }).AddTo(context);
  }
  MessageBroker& broker = MessageBroker::Default();
  if (ui::Button* pause = pauseButton.Get()) {
    broker.Receive<BallEvent::EnteredHoop>()
        .Subscribe([this](const BallEvent::EnteredHoop&) { SetPauseUsable(false); })
        .AddTo(context);
    pause->ObserveClick()
        .Subscribe(
            [] { ServiceLocator::Locate<UIManager>().Open(UILevelSettings::kScreenName, false); })
        .AddTo(context);
  }
  if (ui::Button* install = installButton.Get()) install->gameObject().SetActive(false);
  // A HUD without a template ends its set-up here; the game-event handlers below are made only for
  // one that has it.
  if (!powerupButtonTemplate) return;

  MakePowerupButtons(context);
  // Hidden only after the copies are made, because MakePowerupButtons does not activate them
  // itself.
  powerupButtonTemplate->gameObject().SetActive(false);
  HideInstructions();

  // Both UILevelHUD::Retry and UILevelSettings::Retry publish this event, so the buttons return to
  // the pre-launch state whichever screen the retry came from.
  broker.Receive<UILevelSettings::Event::Retry>()
      .Subscribe([this](const UILevelSettings::Event::Retry&) {
        SetTiltShown(false);
        HideInstructions();
        SetPowerupInteractabilities(powerupButtons_, PowerupMode::PreLaunch);
      })
      .AddTo(context);
  // From here CanUse compares with PostLaunch: owned PreLaunch types go dead and owned PostLaunch
  // types come alive in the same pass.
  broker.Receive<RagdollEvent::Launched>()
      .Subscribe([this](const RagdollEvent::Launched&) {
        SetTiltShown(true);
        HideInstructions();
        SetPowerupInteractabilities(powerupButtons_, PowerupMode::PostLaunch);
      })
      .AddTo(context);
  broker.Receive<LevelCamera::Event::PhaseChanged>()
      .Subscribe([this](const LevelCamera::Event::PhaseChanged& e) {
        switch (e.phase) {
          case LevelCamera::Phase::Idle:
            // Hides every panel, so a trajectory hint still on show goes too, without waiting for
            // its timer.
            HideInstructions();
            break;
          case LevelCamera::Phase::PlaceEntrance:
            ShowInstruction(Instruction::PortalEntrance);
            break;
          case LevelCamera::Phase::PlaceExit:
            ShowInstruction(Instruction::PortalExit);
            break;
        }
      })
      .AddTo(context);
  broker.Receive<LevelPresenterEvent::Created>()
      .Subscribe([this](const LevelPresenterEvent::Created&) {
        // A new level waits for its launch, like a retried one.
        SetTiltShown(false);
        ApplyMode();
        SetPowerupInteractabilities(powerupButtons_, PowerupMode::PreLaunch);
        SetPauseUsable(true);
      })
      .AddTo(context);
  broker.Receive<Powerup::Event::Activate>()
      .Subscribe([this](const Powerup::Event::Activate& e) {
        if (e.Type == PowerupType::Trajectory) {
          ShowInstructionWithExpiry(Instruction::Trajectory, powerupInstructionExpiry);
        }
      })
      .AddTo(context);
}

// Can be called any number of times: each call sets both lists and the container from Level::mode
// alone, so whatever an earlier mode left shown is overwritten.
void UILevelHUD::ApplyMode() {
  bool endless = ServiceLocator::Locate<Level>().mode == Level::Mode::Endless;
  for (auto& o : challengeObjects) SetShown(o, !endless);
  for (auto& o : endlessObjects) SetShown(o, endless);
  // Endless runs use no powerups: the buttons are still made, just not shown.
  SetShown(PowerupContainer(), !endless);
}

// The container is the template's parent. It is null when there is no template or the template has
// no parent, and SetShown then does nothing.
GameObject* UILevelHUD::PowerupContainer() const {
  UILevelHUDPowerup* templ = powerupButtonTemplate.Get();
  if (!templ) return nullptr;
  Transform* parent = templ->gameObject().transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

// Expects powerupButtonTemplate to resolve, which Initialize checks first. The copies go under the
// template's own parent, the object ApplyMode shows or hides, so they follow the mode without a
// switch of their own.
void UILevelHUD::MakePowerupButtons(UIScreen& context) {
  GameObject& templ = powerupButtonTemplate->gameObject();
  for (PowerupType type : kPowerupTypes) {
    GameObject* copy = Instantiate(templ, templ.transform().parent());
    copy->SetName(std::string("Powerup ") + PowerupTypeName(type));
    auto* button = copy->GetComponent<UILevelHUDPowerup>();
    if (PowerupPresenter* presenter = button->Presenter()) presenter->Initialize(type);
    // Set-up starts in the pre-launch phase, as a new level does. An owned PostLaunch type
    // therefore begins disabled with its count hidden, and becomes usable at
    // RagdollEvent::Launched.
    bool usable = CanUse(type, PowerupMode::PreLaunch);
    if (ui::Button* b = button->Button()) {
      b->interactable = usable;
      b->ObserveClick()
          .Subscribe([this, type, held = Handle<UILevelHUDPowerup>(button)] {
            UILevelHUDPowerup* pressed = held.Get();
            if (!pressed) return;
            // Switched off before the event goes out, so receivers already find the button
            // disabled and a second press cannot activate the type again before the next
            // SetPowerupInteractabilities.
            if (ui::Button* b = pressed->Button()) b->interactable = false;
            SetShown(pressed->CountGroup(), false);
            ProcessClick(type);
          })
          .AddTo(context);
    }
    SetShown(button->CountGroup(), usable);
    powerupButtons_[type] = button;
  }
}

// Ownership is asked first, so the config is not looked up for a type the player lacks. A missing
// config, or one with no entry for the type, means not usable.
bool UILevelHUD::CanUse(PowerupType type, PowerupMode mode) const {
  if (!ServiceLocator::Locate<Player>().IsOwned(type)) return false;
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  const Powerup* entry = config ? config->Get(type) : nullptr;
  return entry && entry->Mode() == mode;
}

// This is also what brings a pressed button back: after a retry an owned PreLaunch type is usable
// again, while one whose last piece was spent stays off. Entries whose button is gone are skipped
// and stay in the map.
void UILevelHUD::SetPowerupInteractabilities(PowerupButtons& buttons, PowerupMode mode) {
  for (auto& [type, held] : buttons) {
    UILevelHUDPowerup* button = held.Get();
    if (!button) continue;
    bool usable = CanUse(type, mode);
    if (ui::Button* b = button->Button()) b->interactable = usable;
    SetShown(button->CountGroup(), usable);
  }
}

UILevelHUDPowerup* UILevelHUD::PowerupButton(PowerupType type) const {
  auto it = powerupButtons_.find(type);
  return it == powerupButtons_.end() ? nullptr : it->second.Get();
}

void UILevelHUD::ProcessClick(PowerupType type) {
  MessageBroker::Default().Publish(Powerup::Event::Activate{type});
}

void UILevelHUD::SetTiltShown(bool shown) {
  SetShown(tiltLeft, shown);
  SetShown(tiltRight, shown);
}

void UILevelHUD::SetPauseUsable(bool usable) {
  if (ui::Button* pause = pauseButton.Get()) pause->interactable = usable;
}

// Sets every entry and not just the matching ones, so showing PortalExit also takes the
// PortalEntrance panel down. Several entries may carry the same instruction and then show
// together.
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
  // Before Initialize there is no screen to own the timer, so the panel is shown without an expiry
  // and stays until another call hides it.
  if (!context_) return;
  Observable<int64_t>::Timer(expiry)
      .Subscribe([this](const int64_t&) { HideInstructions(); })
      .AddTo(*context_);
}

void UILevelHUD::Retry() {
  Scene* active = Engine::Get().scenes().GetActiveScene();
  auto config = Resources::LoadConfig<SceneLoaderConfig>();
  // When the config cannot be loaded, a default-constructed one supplies the scene name.
  std::string environment =
      config ? config->EnvironmentSceneName() : SceneLoaderConfig{}.EnvironmentSceneName();
  SceneLoader::Reload(active ? active->name() : std::string(), true);
  SceneLoader::Reload(environment, false);
  ServiceLocator::Locate<PauseManager>().Resume();
  if (ServiceLocator::Locate<Level>().mode == Level::Mode::Endless) {
    Endless& run = ServiceLocator::Locate<Endless>();
    Player& player = ServiceLocator::Locate<Player>();
    // Read before StartRun below, which zeroes the points; in the other order a best score would
    // be lost.
    int32_t points = run.Points.Value();
    // Only a strictly better run counts. With a best of 40 and 55 points, the achievement check
    // gets 55 and 55 becomes the best; a run of exactly 40 changes nothing.
    if (player.EndlessScore().Value() < points) {
      if (AchievementManager* achievements = AchievementManager::TryGet()) {
        achievements->EndlessWinsCheck(points);
      }
      player.EndlessScore().SetValue(points);
    }
    run.StartRun();
  } else {
    // UILevelSettings::Retry adds to this same counter, so the logged number is the total from
    // both screens. It goes up even when there is no analytics manager to report it.
    ++*AnalyticsManager::RetryClickCount;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      analytics->LogEventWithInt("Challenge", "Retries", *AnalyticsManager::RetryClickCount);
    }
  }
  SetPauseUsable(true);
  // Published last, so receivers find the game resumed and the run restarted or the retry counted.
  MessageBroker::Default().Publish(UILevelSettings::Event::Retry{});
}

}  // namespace hf
