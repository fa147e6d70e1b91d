// Ragdoll: the jointed figure that the player launches, holding the ball.
//
// Aiming: OnDragStart/OnDrag/OnDragEnd are called by the level's drag input
// area. The drag vector is the pointer's movement reversed (pixels); screen
// right maps to world +z and screen up to world +y, so a drag to the lower
// left launches up and to the right. The push grows from launchForceMin to
// launchForceMax along launchForceCurve over the first launchLineLengthMax
// pixels of drag. While dragging, an aiming arrow is drawn from the point
// where the follow camera holds the ragdoll (not where the finger is), or,
// once the trajectory powerup has been used, a preview of the flight.
//
// Bodies: every Rigidbody under the ragdoll's object, the ball's included, in
// hierarchy order. All but the ball are kinematic (posed) until the launch;
// the launch makes them all dynamic, pushes targetRigidbody and locks the
// main body and the ball against motion along x (the plane of play).
//
// The shot: the figure's aiming, flight, barrel and end-of-shot facts
// (isDragging, hasLaunched, IsInCannon, isShot) are views of the current shot
// (game/core/Shot.h); the figure reports to it, and the shot's rules decide
// when the shot ends and what that costs.
//
// Rest check: after the launch, a body (the ball excepted) whose velocity has
// every component within 0.1 m/s starts a check of game time (1.5 s in
// challenge mode, 2.5 s in endless mode); if the body is still at rest when
// it fires, the rest goes to the shot's rules (a challenge shot fails, an
// endless one ends, costing a life if it has not scored). A ragdoll inside a
// barrel is never checked.
//
// Endless landing: a contact of a body with a platform layer
// (endlessPlatformLayer) at least endlessLandDelay after the launch ends the
// shot (StandUp): a live shot costs a life and reports a miss; a shot that
// already scored without ending (a hoop entered without passing its opening)
// reports the miss too, as the signal that loads the next shot. Endless rules
// start 1 s after the ragdoll first runs.
//
// Endless shot time: a figure that neither lands nor rests within
// kEndlessShotSeconds of flight (game time, time in a barrel not counted)
// ends its shot as a rest would, so a run never waits for bodies that keep
// moving. Each shot reports its end (EndlessMiss or EndlessPlatformHit) once.
//
// Every physics step the camera proxy (cameraTarget) is moved onto the main
// body; in flight the follow camera zooms toward a 60 degree field of view
// (unless the player switched zoom off) and the tilt buttons turn the figure.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ScreenLine.h"
#include "game/core/ITutorialEvent.h"
#include "game/core/Shot.h"
#include "game/gameplay/RagdollEvent.h"
#include "game/core/PerRun.h"

namespace hf {

template <class T>
class TypeBuilder;

namespace detail {
struct TimerEntry;
}

class Animator;
class Camera;
class FollowCamera;
class GameObject;
class MeshRenderer;

class Ragdoll : public Component {
 public:
  using Event = RagdollEvent;

  // --- designer data ---
  Handle<Animator> animator;
  Handle<Rigidbody> ballRigidbody;
  Handle<Rigidbody> targetRigidbody;
  Handle<GameObject> location;  ///< carries the follow camera
  float launchForceMin = 0;
  float launchForceMax = 1000;
  AnimationCurve launchForceCurve = AnimationCurve::Linear(0, 0, 1, 1);
  ForceMode launchMode = ForceMode::Impulse;
  float launchLineLengthMax = 300;  ///< pixels
  float lineWidth = 12;             ///< pixels
  std::string arrowTexture;         ///< replaces the arrow's shaft texture when set
  /// The arrow shows the throw's strength: its colour runs from the first to
  /// the second as the force goes from the least to the most, and it widens
  /// by half.
  Color weakAimColor{1, 1, 1, 1};
  Color strongAimColor{1, 0.36f, 0.18f, 1};
  Handle<Camera> trajectoryCamera;
  float timeStep = 0.1f;
  int trajectorySegmentCount = 48;
  Gradient trajectoryGradient = DefaultTrajectoryGradient();
  float trajectoryWidthStart = 1;  ///< pixels
  float trajectoryWidthEnd = 10;   ///< pixels
  Handle<GameObject> angleText;    ///< hidden at the launch
  ForceMode torqueMode = ForceMode::Acceleration;
  float torque = 1;  ///< size of the tilt torque
  std::vector<Handle<MeshRenderer>> renderers;
  Handle<GameObject> cameraTarget;
  uint32_t endlessPlatformLayer = 0;
  float endlessLandDelay = 1;
  float endlessFailDelay = 1;

  // --- state ---
  Vec3 cursorStart;
  Vec3 initialPoint;
  // The shot's own facts, seen through the figure (see game/core/Shot.h).
  ShotField<bool, &Shot::dragging> isDragging;
  ShotField<bool, &Shot::launched> hasLaunched;
  bool showTrajectory =
      false;  ///< also settable in a scene, for levels that start with the preview
  bool isPlacingPortal = false;
  ShotField<bool, &Shot::over> isShot;
  ShotField<bool, &Shot::inBarrel> IsInCannon;
  double lastLaunchTime = 0;
  static inline PerRun<bool> isHoldingLeft{false};
  static inline PerRun<bool> isHoldingRight{false};

  /// Rest test of the shot-end rules: every velocity component within this, m/s.
  static constexpr float kRestSpeed = 0.1f;
  static constexpr double kChallengeRestSeconds = Shot::kChallengeRestSeconds;
  static constexpr double kEndlessRestSeconds = Shot::kEndlessRestSeconds;
  /// The longest an endless shot may last, game time from the launch: a figure
  /// that neither lands nor rests by then ends its shot as a rest would.
  static constexpr double kEndlessShotSeconds = Shot::kEndlessShotSeconds;
  /// Below this speed on any axis a platform contact makes no hit sound, m/s.
  static constexpr float kHitSpeed = 0.3f;

  // --- aiming ---
  void OnDragStart();
  void OnDrag();
  void OnDragEnd();
  void ActivateTrajectory() { showTrajectory = true; }
  /// The drag vector (pixels) for a pointer at `pointer`.
  Vec2 DragVector(Vec2 pointer) const;
  /// Launch direction (unit, or zero) and push size for a drag vector.
  Vec3 LaunchDirection(Vec2 drag) const;
  float LaunchForce(Vec2 drag) const;
  /// The screen anchor of the arrow: where the follow camera holds its target.
  Vec3 AnchorPoint() const;
  /// The points of the flight preview for a drag (index 0 is the root at t = 0).
  std::vector<Vec3> TrajectoryPoints(Vec2 drag) const;
  ScreenLine* launchLine() const { return launchLine_.Get(); }
  LineRenderer* trajectoryLine() const { return trajectoryLine_.Get(); }

  // --- bodies ---
  const std::vector<Handle<Rigidbody>>& Bodies() const { return bodies_; }
  Vec3 Center() const;
  Vec3 Center_Local() const;
  Vec3 Direction() const;
  float Mass() const;
  Rigidbody* TargetRigidbody() const { return targetRigidbody.Get(); }
  bool IsPlacingPortal() const { return isPlacingPortal; }
  bool isTeleporting() const { return teleporting_; }
  void HideRenderer();
  void ShowRenderer();
  void SetKinematic(bool isKinematic, bool excludeBall);
  void Teleport(Vec3 displacement);
  void ApplyDistributedForce(Vec3 direction, float totalForce, ForceMode forceMode);
  void DownwardSlam();
  /// Ends an endless shot; a failed shot that costs a life reports a miss.
  void StandUp(bool isFailed, bool deductLife);
  /// A body of this ragdoll touched `other` (called by the bodies' relays).
  void OnBodyContact(Rigidbody& body, const Collision& collision);
  FollowCamera* followCamera() const;
  static Ragdoll* Find();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<Ragdoll>& t);
  static Gradient DefaultTrajectoryGradient();

 private:
  void CollectBodies();
  void DrawArrow(Vec2 drag);
  void DrawTrajectory(Vec2 drag);
  void CheckRest();
  void OnRestTimer(Handle<Rigidbody> body, LevelMode mode);
  /// The rules this figure plays under: its level's mode as it started.
  LevelMode RulesMode() const { return endless_ ? LevelMode::Endless : LevelMode::Challenge; }
  void CheckEndlessShotTime();
  bool AtRest(const Rigidbody& body) const;

  std::vector<Handle<Rigidbody>> bodies_;
  std::shared_ptr<detail::TimerEntry> restTimer_;  // the rest checks' due times
  Handle<ScreenLine> launchLine_;
  Handle<LineRenderer> trajectoryLine_;
  bool teleporting_ = false;
  bool zoomInFlight_ = true;
  bool restRulesOn_ = false;
  bool endless_ = false;  // the level is an endless run
  bool endlessRulesOn_ = false;
};

}  // namespace hf
