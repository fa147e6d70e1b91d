/*
 * Runs a capture and launch cycle out of coroutines. Both contact callbacks lead to Capture, which
 * closes the barrel, takes hold of the ragdoll and starts two sequences side by side: Align pins
 * the ragdoll to the collider, while WaitForTap or WaitAuto decides when to start Fire. Fire ends
 * Align through alignRagdoll, frees and pushes the ragdoll, and reopens the barrel after a pause.
 * canCapture stays false from the capture until then, so cycles do not overlap.
 */
#include "game/gameplay/Barrel.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Sequence.h"
#include "game/core/Shot.h"
#include "game/gameplay/MotionRoute.h"
#include "game/gameplay/Puncher.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/Rotator.h"
#include "game/player/TrailPresenter.h"

namespace hf {

namespace {
// The flight trail is hidden while the ragdoll is inside (its presenter also
// forgets the points, so no streak is drawn to the mouth).
void ShowTrail(Ragdoll& ragdoll, bool show) {
  if (auto* trail = ragdoll.gameObject().GetComponent<TrailPresenter>()) {
    if (show)
      trail->Show();
    else
      trail->Hide();
  }
}

// An unset or destroyed motion is skipped, so callers can pass the resolved handle without testing
// it.
void Switch(Component* motion, bool on) {
  if (motion) motion->SetEnabled(on);
}
}  // namespace

// The ragdoll is passed as a handle and resolved again after a wait, because it may be destroyed
// while a sequence is suspended; a raw pointer kept across co_await could dangle.
struct BarrelSequences {
  static Sequence Align(Barrel& barrel, Handle<Ragdoll> ragdoll) {
    while (barrel.alignRagdoll) {
      Ragdoll* r = ragdoll.Get();
      Collider* c = barrel.collider.Get();
      if (!r || !c) co_return;
      // Shifts by the difference between the two points, so the ragdoll's centre lands on the
      // collider: a collider at z 7 and a centre at z 5 give a move of 2.
      r->Teleport(c->transform().position() - r->Center());
      co_await NextPhysicsStep();
    }
  }

  static Sequence Fire(Barrel& barrel, Handle<Ragdoll> ragdoll) {
    // Align tests this flag when it next resumes and ends, so it cannot pull the ragdoll back
    // after the push.
    barrel.alignRagdoll = false;
    co_await NextPhysicsStep();
    Ragdoll* r = ragdoll.Get();
    Collider* c = barrel.collider.Get();
    if (r && c) {
      r->Teleport(c->transform().position() - r->Center());
      Shot::Current().LeaveBarrel();
      // The main body becomes dynamic one physics step before the push, since a kinematic body
      // does not respond to forces.
      if (Rigidbody* t = r->TargetRigidbody()) t->SetKinematic(false);
    }
    co_await NextPhysicsStep();
    // If the ragdoll is gone by now, only the push and the showing are skipped; the rest still
    // runs, so the barrel counts the firing and opens again.
    r = ragdoll.Get();
    if (r) {
      GameObject* fwd = barrel.forwardTransform.Get();
      Vec3 dir = fwd ? fwd->transform().forward() : barrel.transform().forward();
      r->ApplyDistributedForce(dir, barrel.force, barrel.forceMode);
      r->ShowRenderer();
      ShowTrail(*r, true);
    }
    if (barrel.rotatorDisable == Barrel::MotionDisable::OnRagdollLaunch)
      Switch(barrel.rotator.Get(), false);
    if (barrel.motionRouteDisable == Barrel::MotionDisable::OnRagdollLaunch)
      Switch(barrel.motionRoute.Get(), false);
    if (barrel.puncherDisable == Barrel::MotionDisable::OnRagdollLaunch)
      Switch(barrel.puncher.Get(), false);
    barrel.held_ = nullptr;
    ++barrel.firings_;
    // The collider is still disabled during this pause, which gives the ragdoll time to leave the
    // mouth before it can be captured again.
    co_await WaitForSeconds(barrel.captureReenableDelay);
    barrel.canCapture = true;
    if (Collider* col = barrel.collider.Get()) col->SetEnabled(true);
  }

  static Sequence WaitForTap(Barrel& barrel, Handle<Ragdoll> ragdoll) {
    co_await WaitForSeconds(barrel.launchInputDelay);
    // Only a press that begins from now on counts: a finger already down
    // must be lifted and pressed again.
    co_await WaitUntil([] { return Input::GetPointerDown(); });
    co_await WaitUntil([] { return Input::GetPointerUp(); });
    StartSequence(barrel, Fire(barrel, ragdoll));
  }

  static Sequence WaitAuto(Barrel& barrel, Handle<Ragdoll> ragdoll) {
    co_await WaitForSeconds(barrel.autoLaunchDelay);
    StartSequence(barrel, Fire(barrel, ragdoll));
  }
};

namespace {
// A function-local static is built on first use, so the list exists whenever a constructor adds to
// it.
std::vector<Barrel*>& Registry() {
  static std::vector<Barrel*> all;
  return all;
}
}  // namespace

Barrel::Barrel() {
  Registry().push_back(this);
}

Barrel::~Barrel() {
  // std::erase keeps the remaining entries in order, which All() relies on for its creation order.
  std::erase(Registry(), this);
}

// This is the live list, not a copy: creating or destroying a barrel while walking it invalidates
// the iterators.
const std::vector<Barrel*>& Barrel::All() {
  return Registry();
}

// Motions set to Never are switched off here as well, and this class does not turn them on later.
void Barrel::Awake() {
  Switch(rotator.Get(), rotatorEnable == MotionEnable::OnCreate);
  Switch(motionRoute.Get(), motionRouteEnable == MotionEnable::OnCreate);
  Switch(puncher.Get(), puncherEnable == MotionEnable::OnCreate);
}

void Barrel::OnCollisionEnter(const Collision& collision) {
  if (collision.thisCollider && collision.collider)
    Capture(*collision.thisCollider, *collision.collider);
}

// A trigger event names only the other collider, so the configured one is taken as the barrel's
// own side.
void Barrel::OnTriggerEnter(Collider& other) {
  if (Collider* mine = collider.Get()) Capture(*mine, other);
}

void Barrel::Capture(Collider& mine, Collider& other) {
  // Contacts on the barrel's other colliders stop here.
  if (!canCapture || &mine != collider.Get()) return;
  Ragdoll* ragdoll = other.gameObject().GetComponentInParent<Ragdoll>();
  if (!ragdoll) return;
  // Closed before anything else, so further body parts of the same ragdoll touching in this step
  // do not start a second cycle.
  canCapture = false;
  mine.SetEnabled(false);
  Shot::Current().EnterBarrel();
  if (Rigidbody* t = ragdoll->TargetRigidbody()) t->SetKinematic(true);
  ragdoll->HideRenderer();
  ShowTrail(*ragdoll, false);
  held_ = ragdoll;
  if (rotatorEnable == MotionEnable::OnRagdollCapture) Switch(rotator.Get(), true);
  if (motionRouteEnable == MotionEnable::OnRagdollCapture) Switch(motionRoute.Get(), true);
  if (puncherEnable == MotionEnable::OnRagdollCapture) Switch(puncher.Get(), true);
  if (launchType == LaunchType::OnClick)
    StartSequence(*this, BarrelSequences::WaitForTap(*this, ragdoll));
  else
    StartSequence(*this, BarrelSequences::WaitAuto(*this, ragdoll));
  // Must be true before Align starts, because its loop tests the flag before the first teleport.
  alignRagdoll = true;
  StartSequence(*this, BarrelSequences::Align(*this, ragdoll));
}

void Barrel::Describe(TypeBuilder<Barrel>& t) {
  t.Field("force", &Barrel::force)
      .Field("forceMode", &Barrel::forceMode)
      .Field("launchInputDelay", &Barrel::launchInputDelay)
      .Field("captureReenableDelay", &Barrel::captureReenableDelay)
      .Field("launchType", &Barrel::launchType)
      .Field("autoLaunchDelay", &Barrel::autoLaunchDelay)
      .Field("collider", &Barrel::collider)
      .Field("forwardTransform", &Barrel::forwardTransform)
      .Field("motionRouteEnable", &Barrel::motionRouteEnable)
      .Field("motionRouteDisable", &Barrel::motionRouteDisable)
      .Field("motionRoute", &Barrel::motionRoute)
      .Field("rotatorEnable", &Barrel::rotatorEnable)
      .Field("rotatorDisable", &Barrel::rotatorDisable)
      .Field("rotator", &Barrel::rotator)
      .Field("puncherEnable", &Barrel::puncherEnable)
      .Field("puncherDisable", &Barrel::puncherDisable)
      .Field("puncher", &Barrel::puncher);
}

HF_COMPONENT(Barrel);

}  // namespace hf
