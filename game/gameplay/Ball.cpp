#include "game/gameplay/Ball.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/PhysicsLayerNames.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/Hoop.h"
#include "game/level/LevelPresenter.h"

namespace hf {

namespace {
Handle<Ball> gInstance;

bool InMask(uint32_t mask, int layer) {
  return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}
}  // namespace

Ball* Ball::TryGet() {
  return gInstance.Get();
}

void Ball::Awake() {
  gInstance = this;
  Shot::Current().BallArrived();
}

void Ball::OnDestroy() {
  if (gInstance.Get() != this) return;
  gInstance = nullptr;
  Shot::Current().BallGone();
}

void Ball::DestroyJoints() {
  if (jointsDestroyed) return;
  std::vector<FixedJoint*> joints;
  gameObject().GetComponents(joints);
  for (FixedJoint* j : joints) Destroy(j);
  // The hands hold the ball with joints on their own objects as well.
  if (Transform* parent = transform().parent())
    for (FixedJoint* j : parent->gameObject().GetComponentsInChildren<FixedJoint>(true))
      if (j->connectedBody() && &j->connectedBody()->gameObject() == &gameObject()) Destroy(j);
  jointsDestroyed = true;
}

void Ball::OnTriggerEnter(Collider& other) {
  const int layer = other.gameObject().layer();
  Hoop* hoop = other.gameObject().GetComponentInParent<Hoop>();
  if (InMask(hoopLayerMask, layer) && !enteredHoop_) {
    EnterHoop(hoop);
    return;
  }
  if (InMask(checkLayerMask, layer) && !jointsDestroyed) {
    DestroyJoints();
    passedOpening_ = true;
    MessageBroker::Default().Publish(Event::CheckHoop{hoop ? hoop->Star() : 0});
  }
}

void Ball::OnCollisionEnter(const Collision& c) {
  // When the endless run has no life left, touching the ground ends it.
  if (!c.gameObject) return;
  const int layer = c.gameObject->layer();
  const bool ground = layer == Physics::NameToLayer(layers::kDefault) ||
                      layer == Physics::NameToLayer(layers::kGround);
  if (ground) Shot::Current().BallTouchedGround();
}

void Ball::EnterHoop(Hoop* hoop) {
  enteredHoop_ = true;
  Shot& shot = Shot::Current();
  if (shot.mode != LevelMode::Endless) DestroyJoints();
  shot.EnterHoop();
  Handle<Hoop> kept = hoop;  // a receiver may destroy the hoop
  MessageBroker::Default().Publish(Event::EnteredHoop{hoop ? hoop->Star() : 0});
  // The scoring effect plays only after an opening was passed: as the level
  // presenter saw it, or as this ball saw it where no presenter runs.
  LevelPresenter* presenter = LevelPresenter::TryGet();
  if (presenter ? presenter->hoopScored == -1 : !passedOpening_) return;
  if (Hoop* h = kept.Get()) h->ShowParticle();
  Shot::Current().ScoredAfterOpening();
}

void Ball::Describe(TypeBuilder<Ball>& t) {
  t.Field("hoopLayerMask", &Ball::hoopLayerMask).Field("checkLayerMask", &Ball::checkLayerMask);
}

HF_COMPONENT(Ball);

}  // namespace hf
