/*
 * Feeds a recording back by frame number. Begin rewinds the three cursors and restores the clock,
 * time scale and random state; each Next sends the events stamped with the current frame and gives
 * that frame's length. The caller runs the engine frame after Next, so the input is already in
 * place.
 */
#include "game/replay/ShotFeed.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/rx/MessageBroker.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/Powerup.h"

namespace hf {

void ShotFeed::Begin(Engine& engine) {
  frame_ = pointer_ = powerup_ = 0;
  // The leftover time counts towards the first physics steps, so a different value would shift
  // every later step against the recorded input.
  engine.clock().accumulator = recording_.phase;
  Time::SetTimeScale(recording_.timeScale);
  GameRandom::Restore(recording_.random);
}

bool ShotFeed::Next(Engine& engine, double& seconds) {
  if (done()) return false;
  const int64_t f = int64_t(frame_);
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  using Kind = ShotRecording::PointerKind;
  // The cursor only moves forward, which relies on events stored in frame order. With events at
  // frames 2, 2 and 5 and f = 2, two are sent and the third waits.
  for (; pointer_ < recording_.pointer.size() && recording_.pointer[pointer_].frame <= f;
       ++pointer_) {
    const ShotRecording::PointerEvent& e = recording_.pointer[pointer_];
    if (e.frame < f) continue;
    // A tilt button holds while it is pressed, wherever the buttons stand on
    // this screen (the press itself is fed too: a held pointer is part of it).
    if (e.tilt != ShotRecording::Tilt::None && e.kind != Kind::Move)
      (e.tilt == ShotRecording::Tilt::Left ? *Ragdoll::isHoldingLeft : *Ragdoll::isHoldingRight) =
          e.kind == Kind::Down;
    switch (e.kind) {
      case Kind::Down:
        input.PointerDown(InputSystem::kMouse, e.position);
        break;
      case Kind::Move:
        input.PointerMove(InputSystem::kMouse, e.position);
        break;
      case Kind::Up:
        input.PointerUp(InputSystem::kMouse, e.position);
        break;
    }
  }
  for (; powerup_ < recording_.powerups.size() && recording_.powerups[powerup_].frame <= f;
       ++powerup_)
    if (recording_.powerups[powerup_].frame == f)
      MessageBroker::Default().Publish(
          Powerup::Event::Activate{PowerupType(recording_.powerups[powerup_].type)});
  seconds = recording_.frames[frame_++];
  return true;
}

}  // namespace hf
