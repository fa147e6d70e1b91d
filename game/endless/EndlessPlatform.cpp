/*
 * Answers the platform manager's questions about where a platform is and what it covers, and
 * carries out its moves. Awake caches the collider and body that the other methods rely on;
 * without a collider both position tests answer false. The decoration is handled separately, with
 * its variants switched on and off in place.
 */
#include "game/endless/EndlessPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameRandom.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {

void EndlessPlatform::Awake() {
  collider_ = gameObject().GetComponent<BoxCollider>();
  body_ = gameObject().GetComponent<Rigidbody>();
}

void EndlessPlatform::Start() {
  ChangeBackgroundObject();
}

BoxCollider* EndlessPlatform::collider() const {
  return collider_.Get();
}
Rigidbody* EndlessPlatform::body() const {
  return body_.Get();
}

Vec3 EndlessPlatform::position() const {
  if (Rigidbody* b = body_.Get()) return b->position();
  return transform().position();
}

void EndlessPlatform::SetPosition(Vec3 p) {
  // A platform with a body is moved through it, and position() reads from the same source, so the
  // two agree.
  if (Rigidbody* b = body_.Get()) {
    b->SetPosition(p);
  } else {
    transform().SetPosition(p);
  }
}

bool EndlessPlatform::IsNearby(Vec3 point) const {
  BoxCollider* box = collider_.Get();
  if (!box) return false;
  // The scaled length: a platform stretched along z must not count as far
  // away while the ragdoll stands on its outer part.
  float length = box->size().z * std::abs(transform().lossyScale().z);
  // The full length is the limit, not half of it: a collider 10 long at scale 2 is near up to, but
  // not including, 20 m from the platform's position.
  return std::abs(point.z - transform().position().z) < length;
}

bool EndlessPlatform::IsBelow(Vec3 point) const {
  BoxCollider* box = collider_.Get();
  if (!box) return false;
  // Using the platform's own y takes the point's height out of the test, so a ragdoll high in the
  // air still has a platform below it. That y must itself lie within the box.
  return box->bounds().Contains({point.x, transform().position().y, point.z});
}

void EndlessPlatform::ChangeBackgroundObject() {
  Ragdoll* ragdoll = Ragdoll::Find();
  // Leaving before the hide step keeps the current decoration visible during portal placement.
  if (ragdoll && ragdoll->IsPlacingPortal()) return;
  if (backgroundObject.empty()) return;
  // Hiding every variant first keeps two from showing at once; if the picked handle is empty, none
  // is shown.
  HideBackgroundObjects();
  size_t n = backgroundObject.size();
  // Four variants and a draw of 0.6 give 2.4, so index 2. Each pick uses up one draw of the shared
  // game generator.
  size_t pick = std::min(n - 1, static_cast<size_t>(GameRandom::Value() * static_cast<float>(n)));
  if (GameObject* shown = backgroundObject[pick].Get()) shown->SetActive(true);
}

void EndlessPlatform::HideBackgroundObjects() {
  for (const Handle<GameObject>& h : backgroundObject)
    if (GameObject* go = h.Get()) go->SetActive(false);
}

void EndlessPlatform::Describe(TypeBuilder<EndlessPlatform>& t) {
  t.Field("backgroundObject", &EndlessPlatform::backgroundObject);
}

HF_COMPONENT(EndlessPlatform);

}  // namespace hf
