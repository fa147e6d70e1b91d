#include "game/gameplay/DragInputArea.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/KeyboardAim.h"
#include "game/gameplay/LevelCamera.h"
#include "game/gameplay/Ragdoll.h"
#include "game/ui/SceneLoader.h"

namespace hf {

void DragInputArea::Awake() {
  if (!gameObject().GetComponent<KeyboardAim>()) gameObject().AddComponent<KeyboardAim>();
  // A level that arrives through the scene loader settles after its loading
  // sequence; the clicks that started it, and their echoes, come before that.
  if (SceneLoader::IsLoading()) {
    settledAt_ = Time::RealNow() + 1e9;
    burstFromBefore_ = true;
    lastRelease_ = Time::RealNow();
  }
  MessageBroker::Default()
      .Receive<SceneLoader::Event::LoadingDone>()
      .Subscribe([this](const SceneLoader::Event::LoadingDone&) {
        settledAt_ = Time::RealNow() + settleSeconds;
        burstFromBefore_ = true;
        lastRelease_ = Time::RealNow();
      })
      .AddTo(*this);
}

bool DragInputArea::ReadyToAim() const {
  return !SceneLoader::IsLoading() && Time::RealNow() >= settledAt_ &&
         !(burstFromBefore_ && Time::RealNow() - lastRelease_ <= clickBurstSeconds);
}

void DragInputArea::Update() {
  const Vec2 p = Input::PointerPosition();
  const double now = Time::RealNow();
  if (Input::GetPointerDown()) {
    // A press on a screen's button (the HUD's powerups, pause, retry) is the
    // button's: it neither aims the ragdoll nor places a portal.
    ui::EventSystem* events = ui::EventSystem::Current();
    if (events && events->pressStartedOverUI()) return;
    const bool ready = ReadyToAim();
    // A press that is not ready keeps the burst going: the next one must
    // wait for a pause in the clicking too.
    burstFromBefore_ = !ready || (burstFromBefore_ && now - lastRelease_ <= clickBurstSeconds);
    if (!ready) {
      if (Input::GetPointerUp()) lastRelease_ = now;
      return;
    }
    down_ = true;
    last_ = p;
    if (Ragdoll* r = ragdoll.Get()) r->OnDragStart();
  }
  if (Input::GetPointerUp() && !down_) lastRelease_ = now;
  if (down_ && (p.x != last_.x || p.y != last_.y)) {
    last_ = p;
    if (Ragdoll* r = ragdoll.Get()) r->OnDrag();
  }
  if (down_ && Input::GetPointerUp()) {
    down_ = false;
    lastRelease_ = now;
    if (Ragdoll* r = ragdoll.Get()) {
      r->OnDrag();  // the last position, also for a press and release in one frame
      r->OnDragEnd();
    }
    if (LevelCamera* cam = levelCamera.Get()) cam->OnPointerClick();
  }
}

void DragInputArea::Describe(TypeBuilder<DragInputArea>& t) {
  t.Field("ragdoll", &DragInputArea::ragdoll)
      .Field("levelCamera", &DragInputArea::levelCamera)
      .Field("settleSeconds", &DragInputArea::settleSeconds)
      .Field("clickBurstSeconds", &DragInputArea::clickBurstSeconds);
}

HF_COMPONENT(DragInputArea);

}  // namespace hf
