// EndlessPlatform: one landing platform of the endless scene, moved about by
// the EndlessPlatformManager (never created or destroyed during a run). It
// carries a BoxCollider and a (kinematic) Rigidbody on its own object; the
// manager reads and sets its position through the body, an instant jump.
// backgroundObject holds decoration variants, of which at most one is shown;
// a new one is picked when the platform first runs and whenever the manager
// places it behind the ragdoll, except while the player is placing a portal.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class BoxCollider;
class GameObject;
class Rigidbody;

class EndlessPlatform : public Component {
 public:
  std::vector<Handle<GameObject>> backgroundObject;

  BoxCollider* collider() const;
  Rigidbody* body() const;
  /// The body's position (the object's when there is no body).
  Vec3 position() const;
  /// Moves the platform at once (no sweep); only z is meant to change.
  void SetPosition(Vec3 p);

  /// True when `point` lies, along z, closer to the platform's position than
  /// the platform's length along z (the collider's size with the object's scale).
  bool IsNearby(Vec3 point) const;
  /// True when the point lies over or under the platform's footprint: the
  /// collider's world box contains (point.x, platform's y, point.z).
  bool IsBelow(Vec3 point) const;
  void ChangeBackgroundObject();
  void HideBackgroundObjects();

  void Awake() override;
  void Start() override;
  static void Describe(TypeBuilder<EndlessPlatform>& t);

 private:
  Handle<BoxCollider> collider_;
  Handle<Rigidbody> body_;
};

}  // namespace hf
