#include "game/gameplay/DragInputArea.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/LevelCamera.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {

void DragInputArea::Update() {
  const Vec2 p = Input::PointerPosition();
  if (Input::GetPointerDown()) {
    // A press on a screen's button (the HUD's powerups, pause, retry) is the
    // button's: it neither aims the ragdoll nor places a portal.
    ui::EventSystem* events = ui::EventSystem::Current();
    if (events && events->pressStartedOverUI()) return;
    down_ = true;
    last_ = p;
    if (Ragdoll* r = ragdoll.Get()) r->OnDragStart();
  }
  if (down_ && (p.x != last_.x || p.y != last_.y)) {
    last_ = p;
    if (Ragdoll* r = ragdoll.Get()) r->OnDrag();
  }
  if (down_ && Input::GetPointerUp()) {
    down_ = false;
    if (Ragdoll* r = ragdoll.Get()) {
      r->OnDrag();  // the last position, also for a press and release in one frame
      r->OnDragEnd();
    }
    if (LevelCamera* cam = levelCamera.Get()) cam->OnPointerClick();
  }
}

void DragInputArea::Describe(TypeBuilder<DragInputArea>& t) {
  t.Field("ragdoll", &DragInputArea::ragdoll).Field("levelCamera", &DragInputArea::levelCamera);
}

HF_COMPONENT(DragInputArea);

}  // namespace hf
