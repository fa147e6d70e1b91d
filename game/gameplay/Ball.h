// Ball: the ball the ragdoll carries, fixed to its hands by FixedJoints on
// the ball's object. Triggers decide the shot, in this order of rules:
// - the first check trigger (a hoop's opening, a layer of checkLayerMask)
//   entered while the ball is still held lets it go and publishes
//   Event::CheckHoop with that hoop's star value (0 if it belongs to none);
//   later openings publish nothing;
// - the first hoop trigger (a layer of hoopLayerMask) ever entered lets the
//   ball go too, publishes Event::EnteredHoop with the hoop's value and, if
//   an opening was passed before, plays that hoop's scoring effect; later
//   hoops publish nothing. The entry is reported to the shot, whose rules
//   score it (in endless mode one point during a live shot, and after an
//   opening the end of the shot).
// When an endless run has no life left, the ball touching the Default or Ground layer ends
// the run (Ragdoll::Event::EndlessPlatformHit).
// Instance() is the ball of the current level scene.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/Shot.h"
#include "game/gameplay/BallEvent.h"

namespace hf {

template <class T>
class TypeBuilder;
class Hoop;

class Ball : public Component {
 public:
  using Event = BallEvent;

  uint32_t hoopLayerMask = 0;
  uint32_t checkLayerMask = 0;
  bool jointsDestroyed = false;
  /// A view of the shot's fact: this endless shot has scored or been charged a life.
  ShotField<bool, &Shot::pointResolved> pointResolved;

  /// The ball of the current level scene, or null.
  static Ball* TryGet();
  static Ball* Instance() { return TryGet(); }
  /// Destroys the joints that hold the ball to the hands (once).
  void DestroyJoints();
  bool passedOpening() const { return passedOpening_; }
  bool enteredHoop() const { return enteredHoop_; }

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  static void Describe(TypeBuilder<Ball>& t);

 private:
  void EnterHoop(Hoop* hoop);
  bool passedOpening_ = false;
  bool enteredHoop_ = false;
};

}  // namespace hf
