/*
 * Stores a body's settings in the component and passes each change on to the physics world while a
 * body exists. Calls go through World(), which is null without a body. Setters for mass, damping,
 * flags, locks and centre of mass store their value first, so it outlives the lack of a body.
 * Velocities, forces and sleep calls have no stored copy: without a body, writes are dropped and
 * reads give zero or false. Pose calls other than the Move pair fall back to the transform.
 * OnEnable and OnDisable register and unregister the component with the physics system, which owns
 * the body's handle.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace hf {

void RigidbodyConstraints::Describe(TypeBuilder<RigidbodyConstraints>& t) {
  t.Field("freezePositionX", &RigidbodyConstraints::freezePositionX)
      .Field("freezePositionY", &RigidbodyConstraints::freezePositionY)
      .Field("freezePositionZ", &RigidbodyConstraints::freezePositionZ)
      .Field("freezeRotationX", &RigidbodyConstraints::freezeRotationX)
      .Field("freezeRotationY", &RigidbodyConstraints::freezeRotationY)
      .Field("freezeRotationZ", &RigidbodyConstraints::freezeRotationZ);
}

// Tests the handle before giving out the pointer, since world_ is meaningful only while id_ is
// set.
PhysicsWorld* Rigidbody::World() const {
  return id_ ? world_ : nullptr;  // kept by the system that made the body
}

void Rigidbody::SetMass(float kg) {
  // Written as a negated comparison so that NaN is refused too; kg <= 0 would let it through. The
  // stored mass and the body both stay as they were.
  if (!(kg > 0)) {
    HF_LOG_ERROR("Rigidbody: mass {} is not positive; kept {}", kg, mass_);
    return;
  }
  mass_ = kg;
  if (auto* w = World()) w->SetMass(id_, kg);
}

void Rigidbody::SetDrag(float d) {
  drag_ = d;
  // The world takes both dampings in one call, so the stored angular value goes along unchanged.
  if (auto* w = World()) w->SetDamping(id_, drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (auto* w = World()) w->SetDamping(id_, drag_, angularDrag_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (auto* w = World()) w->SetUseGravity(id_, use);
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (auto* w = World()) w->SetKinematic(id_, kinematic);
}

void Rigidbody::SetContinuous(bool c) {
  continuous_ = c;
  if (auto* w = World()) w->SetContinuous(id_, c);
}

void Rigidbody::SetConstraints(const RigidbodyConstraints& c) {
  constraints_ = c;
  if (auto* w = World()) w->SetLocks(id_, c.ToLocks());
}

Vec3 Rigidbody::velocity() const {
  auto* w = World();
  return w ? w->Velocity(id_) : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (auto* w = World()) w->SetVelocity(id_, v);
}

Vec3 Rigidbody::angularVelocity() const {
  auto* w = World();
  return w ? w->AngularVelocity(id_) : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  if (auto* w = World()) w->SetAngularVelocity(id_, v);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 p) const {
  auto* w = World();
  return w ? w->PointVelocity(id_, p) : Vec3{};
}

Vec3 Rigidbody::position() const {
  auto* w = World();
  return w ? w->Position(id_) : transform().position();
}

Quat Rigidbody::rotation() const {
  auto* w = World();
  return w ? w->Rotation(id_) : transform().rotation();
}

// A jump moves the transform too, so that the system does not see a move by
// game code and so that reads of the transform agree at once.
void Rigidbody::SetPosition(Vec3 p) {
  if (auto* w = World()) {
    w->SetPosition(id_, p);
    transform().SetPosition(p);
    // Read back from the transform instead of copying p, so the synced value is exactly what the
    // transform now reports.
    syncedPosition_ = transform().position();
  } else {
    transform().SetPosition(p);
  }
}

void Rigidbody::SetRotation(Quat q) {
  if (auto* w = World()) {
    w->SetRotation(id_, q);
    transform().SetRotation(q);
    syncedRotation_ = transform().rotation();
  } else {
    transform().SetRotation(q);
  }
}

// Without a body this does nothing, unlike SetPosition, which still writes the transform. The
// kinematic path leaves the transform alone here; a dynamic body takes the jump path, which
// updates it at once.
void Rigidbody::MovePosition(Vec3 p) {
  if (auto* w = World()) {
    if (!isKinematic_) {
      SetPosition(p);
      return;
    }
    w->MovePosition(id_, p);
  }
}

void Rigidbody::MoveRotation(Quat q) {
  if (auto* w = World()) {
    if (!isKinematic_) {
      SetRotation(q);
      return;
    }
    w->MoveRotation(id_, q);
  }
}

Vec3 Rigidbody::centerOfMass() const {
  auto* w = World();
  return w ? w->CenterOfMass(id_) : centerOfMass_;
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
  // A separate flag marks the centre as set, because any vector, zero included, is a legitimate
  // centre.
  customCenterOfMass_ = true;
  centerOfMass_ = local;
  if (auto* w = World()) w->SetCenterOfMass(id_, local);
}

void Rigidbody::ResetCenterOfMass() {
  customCenterOfMass_ = false;
  if (auto* w = World()) w->ResetCenterOfMass(id_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  auto* w = World();
  return w ? w->WorldCenterOfMass(id_) : transform().TransformPoint(centerOfMass_);
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  if (auto* w = World()) w->AddForce(id_, f, mode);
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) {
  // Turns the force from the body's frame to world axes with the body's rotation at the time of
  // the call. For a body turned 90 degrees about y, (0, 0, 5) becomes (5, 0, 0).
  if (auto* w = World()) w->AddForce(id_, w->Rotation(id_) * f, mode);
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
  if (auto* w = World()) w->AddTorque(id_, t, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
  if (auto* w = World()) w->AddForceAtPosition(id_, f, p, mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 center, float radius, float up,
                                  ForceMode mode) {
  if (auto* w = World()) w->AddExplosionForce(id_, force, center, radius, up, mode);
}

bool Rigidbody::IsSleeping() const {
  auto* w = World();
  return w && w->IsSleeping(id_);
}

void Rigidbody::Sleep() {
  if (auto* w = World()) w->Sleep(id_);
}

void Rigidbody::WakeUp() {
  if (auto* w = World()) w->WakeUp(id_);
}

void Rigidbody::OnEnable() {
  Engine::Get().GetOrCreateSystem<PhysicsSystem>().Register(*this);
}

void Rigidbody::OnDisable() {
  // Looks the system up without creating it, so disabling a component when no physics system
  // exists does nothing.
  if (auto* system = Engine::Get().GetSystem<PhysicsSystem>()) system->Unregister(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  // Properties are bound to the setters, not the fields, so a value written through them gets the
  // same mass check and reaches a live body.
  t.Property<float>("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property<float>("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .Property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
      .Property<bool>("continuous", &Rigidbody::continuous, &Rigidbody::SetContinuous)
      .Property<RigidbodyConstraints>("constraints", &Rigidbody::constraints,
                                      &Rigidbody::SetConstraints);
}

HF_COMPONENT(Rigidbody);

}  // namespace hf
