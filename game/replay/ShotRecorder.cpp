#include "game/replay/ShotRecorder.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Barrel.h"
#include "game/gameplay/LevelCamera.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/TiltButton.h"
#include "game/level/Level.h"
#include "game/level/Powerup.h"
#include "game/replay/ShotReplays.h"

namespace hf {

namespace {

// A press that starts over a widget belongs to the shot only on a tilt button.
bool PressBelongsToShot(Vec2 at, ShotRecording::Tilt& tilt) {
  tilt = ShotRecording::Tilt::None;
  ui::EventSystem* events = ui::EventSystem::Current();
  if (!events || !events->pressStartedOverUI()) return true;
  auto* ui = Engine::Get().GetSystem<ui::UISystem>();
  ui::Graphic* hit = ui ? ui->Raycast(at) : nullptr;
  for (Transform* t = hit ? &hit->gameObject().transform() : nullptr; t; t = t->parent())
    if (auto* button = t->gameObject().GetComponent<TiltButton>()) {
      tilt = button->isLeft ? ShotRecording::Tilt::Left : ShotRecording::Tilt::Right;
      return true;
    }
  return false;
}

}  // namespace

void ShotRecorder::AttachOnSceneLoad() {
  Engine* engine = Engine::TryGet();
  if (!engine) return;
  engine->scenes().sceneLoaded.Add([](Scene& scene) {
    for (Ragdoll* r : Engine::Get().FindObjectsOfType<Ragdoll>(true))
      if (r->gameObject().scene() == &scene && !r->gameObject().GetComponent<ShotRecorder>())
        r->gameObject().AddComponent<ShotRecorder>();
  });
}

void ShotRecorder::Awake() {
  ShotReplays& replays = ServiceLocator::Locate<ShotReplays>();
  off_ = replays.IsPlaying();
  if (off_) return;
  replays.ShotStarted();
  Engine::Clock& clock = Engine::Get().clock();
  ShotRecording& r = recording_;
  if (Scene* scene = gameObject().scene()) {
    r.scene = scene->name();
    if (auto text = Resources::ReadText(scene->path()))
      r.levelHash = ShotRecording::HashText(*text);
  }
  Level& level = ServiceLocator::Locate<Level>();
  r.mode = int32_t(LevelMode(level.mode));
  r.challenge = level.lastLoadedChallenge;
  r.screenWidth = Input::ScreenWidth();
  r.screenHeight = Input::ScreenHeight();
  r.random = GameRandom::AtFrameStart();
  // Awake runs before this frame's physics steps: the leftover is still the
  // one the frame began with.
  r.phase = clock.accumulator;
  r.timeScale = clock.frameTimeScale;
  // Room for a minute of frames and a long drag, so that recording a
  // flight does not grow the lists frame by frame.
  r.frames.reserve(kReservedFrames);
  r.pointer.reserve(kReservedPointerEvents);
  r.frames.push_back(clock.frameDelta);
  startStep_ = Time::StepCount();
  firstFrame_ = Time::FrameCount();

  MessageBroker& broker = MessageBroker::Default();
  broker.Receive<Powerup::Event::Activate>()
      .Subscribe([this](const Powerup::Event::Activate& e) {
        if (!finished_)
          recording_.powerups.push_back({int64_t(recording_.frames.size()), int32_t(e.Type)});
      })
      .AddTo(*this);
  broker.Receive<LevelCamera::Event::PhaseChanged>()
      .Subscribe([this](const LevelCamera::Event::PhaseChanged& e) {
        // Entering PlaceExit placed the entrance; Idle after it placed the exit.
        if (finished_ || e.phase == LevelCamera::Phase::PlaceEntrance) return;
        Vec3 at;
        if (auto* cam = Engine::Get().FindObjectOfType<LevelCamera>())
          at = cam->TapPosition(Input::PointerPosition());
        recording_.portals.push_back({Time::StepCount() - startStep_, at});
      })
      .AddTo(*this);
  broker.Receive<Ragdoll::Event::Launched>()
      .Subscribe([this](const Ragdoll::Event::Launched&) {
        launched_ = true;
        launchedAt_ = Time::Now();
      })
      .AddTo(*this);
  broker.Receive<Ball::Event::CheckHoop>()
      .Subscribe([this](const Ball::Event::CheckHoop& e) {
        if (!decided_) opening_ = e.Star;
      })
      .AddTo(*this);
  broker.Receive<Ball::Event::EnteredHoop>()
      .Subscribe([this](const Ball::Event::EnteredHoop& e) {
        if (decided_ || finished_) return;
        decided_ = true;
        ShotRecording::Outcome o;
        o.hoop = e.Star;
        o.result = e.Star == opening_ ? "success" : "foul";
        recording_.outcome = o;
      })
      .AddTo(*this);
  auto failed = [this] {
    if (decided_ || finished_) return;
    decided_ = true;
    recording_.outcome = ShotRecording::Outcome{};
    recording_.outcome->result = "failure";
  };
  broker.Receive<Ragdoll::Event::ChallengePlatformHit>().Subscribe(failed).AddTo(*this);
  broker.Receive<Ragdoll::Event::EndlessMiss>().Subscribe(failed).AddTo(*this);
}

void ShotRecorder::Update() {
  if (off_ || finished_) return;
  // The level's first frame is frame 0, kept by Awake.
  if (Time::FrameCount() == firstFrame_) return;
  // A frame that began with time stopped (a pause, the console, a result
  // screen) moved nothing of the shot and is left out.
  if (Engine::Get().clock().frameTimeScale > 0) Record();
  // A decision made after this frame's Update (a timer's) ends the shot in the
  // next frame, which then belongs to it as it would in a replay.
  if (decided_ || (launched_ && Time::Now() - launchedAt_ >= kMaxFlightSeconds)) Finish();
}

void ShotRecorder::Record() {
  Engine::Clock& clock = Engine::Get().clock();
  const int64_t frame = int64_t(recording_.frames.size());
  recording_.frames.push_back(clock.frameDelta);

  const Vec2 p = Input::PointerPosition();
  using Kind = ShotRecording::PointerKind;
  ShotRecording::Tilt tilt;
  if (Input::GetPointerDown() && PressBelongsToShot(p, tilt)) {
    tracking_ = true;
    tilt_ = tilt;
    last_ = p;
    recording_.pointer.push_back({frame, Kind::Down, p, tilt});
  } else if (tracking_ && (p.x != last_.x || p.y != last_.y)) {
    recording_.pointer.push_back({frame, Kind::Move, p, tilt_});
  }
  if (tracking_) last_ = p;
  if (tracking_ && Input::GetPointerUp()) {
    tracking_ = false;
    recording_.pointer.push_back({frame, Kind::Up, p, tilt_});
  }

  // The live barrels in creation order; the n-th keeps the n-th count.
  size_t i = 0;
  for (Barrel* barrel : Barrel::All()) {
    if (!barrel->isActiveAndEnabled()) continue;
    if (i == barrelFirings_.size()) barrelFirings_.push_back(0);
    if (barrel->firings() != barrelFirings_[i]) {
      barrelFirings_[i] = barrel->firings();
      recording_.barrels.push_back(
          {Time::StepCount() - startStep_, barrel->transform().position()});
    }
    ++i;
  }
}

ShotRecording::Outcome ShotRecorder::Snapshot() const {
  ShotRecording::Outcome o = recording_.outcome ? *recording_.outcome : ShotRecording::Outcome{};
  o.opening = opening_ < 0 ? 0 : opening_;
  o.steps = Time::StepCount() - startStep_;
  if (Ragdoll* r = gameObject().GetComponent<Ragdoll>()) {
    o.center = r->Center();
    for (const Handle<Rigidbody>& b : r->Bodies())
      if (Rigidbody* body = b.Get()) o.bodies.push_back(body->position());
  }
  return o;
}

void ShotRecorder::Finish() {
  finished_ = true;
  recording_.outcome = Snapshot();
  ServiceLocator::Locate<ShotReplays>().ShotFinished(recording_);
}

}  // namespace hf
