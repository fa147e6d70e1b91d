// Barrel: a cannon in the course. A contact on its capture collider (on the
// barrel's own object, solid or trigger) by any part of a ragdoll swallows
// it: the ragdoll is hidden, its main body made kinematic, and it is held at
// the collider's position (re-aligned every physics step while held). The
// barrel fires along forwardTransform's forward axis on a tap (OnClick: a
// press that begins after launchInputDelay, then its release, possibly in
// the same frame) or after autoLaunchDelay (Auto). A firing stops every body
// and gives each its mass share of `force`; it publishes nothing and leaves
// the shot state alone. captureReenableDelay after a firing the barrel can
// capture again.
// An attached Rotator, MotionRoute or Puncher (a rotator or route usually
// turns or carries the barrel itself; a puncher stands elsewhere on the
// course) is switched through its enabled flag: on at creation when its
// Enable is OnCreate, otherwise off until a capture switches it on
// (OnRagdollCapture); a firing switches it off again when its Disable is
// OnRagdollLaunch. While switched off it holds where it is. A puncher
// switched on by the capture starts its cycle then, so its fist meets every
// shot this barrel fires at the same moment of the punch, whenever the
// player threw.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

template <class T>
class TypeBuilder;
class Collider;
class GameObject;
class MotionRoute;
class Puncher;
class Ragdoll;
class Rotator;

class Barrel : public Component {
 public:
  enum class LaunchType { OnClick = 0, Auto = 1 };
  enum class MotionEnable { Never = 0, OnCreate = 1, OnRagdollCapture = 2 };
  enum class MotionDisable { Never = 0, OnRagdollLaunch = 1 };

  float force = 1000;
  ForceMode forceMode = ForceMode::Impulse;
  float launchInputDelay = 0.25f;
  float captureReenableDelay = 0.25f;
  LaunchType launchType = LaunchType::OnClick;
  float autoLaunchDelay = 1;
  Handle<Collider> collider;
  Handle<GameObject> forwardTransform;
  MotionEnable motionRouteEnable = MotionEnable::Never;
  MotionDisable motionRouteDisable = MotionDisable::Never;
  Handle<MotionRoute> motionRoute;
  MotionEnable rotatorEnable = MotionEnable::Never;
  MotionDisable rotatorDisable = MotionDisable::Never;
  Handle<Rotator> rotator;
  MotionEnable puncherEnable = MotionEnable::Never;
  MotionDisable puncherDisable = MotionDisable::Never;
  Handle<Puncher> puncher;

  bool alignRagdoll = false;
  bool canCapture = true;
  Ragdoll* held() const { return held_.Get(); }
  int firings() const { return firings_; }

  Barrel();
  ~Barrel() override;
  /// Every barrel in existence, in creation order (as the engine lists
  /// components), enabled or not: what watches barrels each frame walks this
  /// instead of searching every component.
  static const std::vector<Barrel*>& All();

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(TypeBuilder<Barrel>& t);

 private:
  void Capture(Collider& mine, Collider& other);
  friend struct BarrelSequences;
  Handle<Ragdoll> held_;
  int firings_ = 0;
};

}  // namespace hf
