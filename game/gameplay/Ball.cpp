#include "game/gameplay/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "game/gameplay/Hoop.h"

namespace hf {

namespace {
Handle<Ball> gInstance;

bool InMask(uint32_t mask, int layer) {
  return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}
}  // namespace

Ball* Ball::Instance() {
  return gInstance.Get();
}

void Ball::Awake() {
  gInstance = this;
}

void Ball::OnDestroy() {
  if (gInstance.Get() == this) gInstance = nullptr;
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

void Ball::EnterHoop(Hoop* hoop) {
  enteredHoop_ = true;
  DestroyJoints();
  Handle<Hoop> kept = hoop;  // a receiver may destroy the hoop
  MessageBroker::Default().Publish(Event::EnteredHoop{hoop ? hoop->Star() : 0});
  if (!passedOpening_) return;
  if (Hoop* h = kept.Get()) h->ShowParticle();
}

void Ball::Describe(TypeBuilder<Ball>& t) {
  t.Field("hoopLayerMask", &Ball::hoopLayerMask).Field("checkLayerMask", &Ball::checkLayerMask);
}

HF_COMPONENT(Ball);

}  // namespace hf
