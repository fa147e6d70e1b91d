/*
 * Runs the figure from aiming to the end of its shot. Awake gathers the bodies and subscribes to
 * the broker, Start poses them and switches on the rules for the level's mode, and the drag
 * handlers turn pointer movement into a preview and then a push. From the launch on, FixedUpdate
 * looks for resting bodies and feeds the endless clock, while relays on the limbs report contacts.
 * These paths meet in the current Shot, which is told what happened and decides the outcome. The
 * body list is shared by nearly all of this, so it must be filled first.
 */
#include "game/gameplay/Ragdoll.h"
#include "engine/core/Fail.h"
#include "game/core/ReplayState.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenLine.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/rx/RxSystem.h"
#include "engine/rx/Sequence.h"
#include "engine/storage/SettingsStore.h"
#include "game/audio/SoundEffects.h"
#include "game/core/PhysicsLayerNames.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Shot.h"
#include "game/endless/EndlessEvent.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/LevelCamera.h"
#include "game/gameplay/LineConfig.h"
#include "game/level/Challenge.h"
#include "game/level/Level.h"
#include "game/level/PowerupConfig.h"
#include "game/level/PowerupEvent.h"
#include "game/player/Player.h"

namespace hf {


namespace {
// Silent when there is no SoundEffects object, so callers need no check of their own.
void Sound(SoundEffects::Status status) {
  if (SoundEffects* s = SoundEffects::TryGet()) s->playSFX(status);
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. A mask of 8 holds layer 3 and no other.
bool InMask(uint32_t mask, int layer) {
  return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

// Hands a body's contacts to its ragdoll: contact notices reach only the
// components of the body's own object.
class RagdollBodyRelay : public Component {
 public:
  // Set by CollectBodies as soon as the relay is added.
  Handle<Ragdoll> ragdoll;
  void OnCollisionEnter(const Collision& c) override {
    Ragdoll* r = ragdoll.Get();
    Rigidbody* b = gameObject().GetComponent<Rigidbody>();
    if (r && b) r->OnBodyContact(*b, c);
  }
};

constexpr float kZoomedFieldOfView = 60;  // degrees
constexpr float kZoomSpeed = 50;          // degrees per second of game time
constexpr float kLaunchDeadZone = 0.1f;   // screen fractions, both ways
}  // namespace

// White along its whole length, with the opacity falling from 1 at the figure to 0 at the far end.
Gradient Ragdoll::DefaultTrajectoryGradient() {
  return Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {0, 1}});
}

// ---------------------------------------------------------------- lifecycle

void Ragdoll::Awake() {
  // Comes before the subscriptions because the slam handler walks this list.
  CollectBodies();
  auto& broker = MessageBroker::Default();
  // The handler answers by writing into the event itself, which Find then reads. If several
  // figures are subscribed, the last one to run wins.
  broker.Receive<Event::Find>()
      .Subscribe([this](const Event::Find& e) { e.ragdoll = this; })
      .AddTo(*this);
  broker.Receive<PowerupEvent::Activate>()
      .Subscribe([this](const PowerupEvent::Activate& e) {
        if (e.Type == PowerupType::Trajectory) ActivateTrajectory();
        if (e.Type == PowerupType::DownwardSlam) DownwardSlam();
      })
      .AddTo(*this);
  broker.Receive<LevelCamera::Event::PhaseChanged>()
      .Subscribe([this](const LevelCamera::Event::PhaseChanged& e) {
        // Phases other than these two leave the flag as it was, so aiming stays blocked from the
        // entrance phase until the camera is idle again.
        if (e.phase == LevelCamera::Phase::Idle) isPlacingPortal = false;
        if (e.phase == LevelCamera::Phase::PlaceEntrance) isPlacingPortal = true;
      })
      .AddTo(*this);
  broker.Receive<Ball::Event::EnteredHoop>()
      .Subscribe([this](const Ball::Event::EnteredHoop&) {
        // After a hoop entry the main body may only rise or fall (and turn).
        if (Rigidbody* t = targetRigidbody.Get()) {
          // The constraints are read, changed and written back, so freezes set earlier, such as
          // the launch's, survive.
          RigidbodyConstraints c = t->constraints();
          c.freezePositionX = c.freezePositionZ = true;
          t->SetConstraints(c);
        }
      })
      .AddTo(*this);
  Shot::Current().NewFigure();
}

void Ragdoll::Start() {
  // The ball is left in whatever state it already has.
  SetKinematic(true, true);
  // The mode is read once here and kept, so the figure plays its whole life under the same rules.
  endless_ = ServiceLocator::Locate<Level>().mode == Level::Mode::Endless;
  if (!endless_) {
    restRulesOn_ = true;
    return;
  }
  // Until the timer fires, FixedUpdate skips both checks and OnBodyContact returns early for an
  // endless figure.
  Observable<int64_t>::Timer(1.0)
      .Subscribe([this](const int64_t&) { restRulesOn_ = endlessRulesOn_ = true; })
      .AddTo(*this);
}

void Ragdoll::CollectBodies() {
  bodies_.clear();
  for (Rigidbody* b : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    bodies_.push_back(b);
    // The ball gets no relay, so its contacts do not come through OnBodyContact this way. The test
    // for an existing relay keeps a repeated call from adding a second one, which would report
    // each contact twice.
    if (b != ballRigidbody.Get() && !b->gameObject().GetComponent<RagdollBodyRelay>())
      b->gameObject().AddComponent<RagdollBodyRelay>()->ragdoll = this;
  }
  if (!targetRigidbody) HF_LOG_ERROR("Ragdoll '{}' has no targetRigidbody", gameObject().name());
}

// ---------------------------------------------------------------- bodies

Vec3 Ragdoll::Center() const {
  // A plain mean in which mass plays no part: centres at heights 1 and 3 give 2 even if one body
  // is far heavier. With no live body it falls back to the object's own position.
  Vec3 sum;
  int n = 0;
  for (auto& h : bodies_)
    if (Rigidbody* b = h.Get()) sum = sum + b->worldCenterOfMass(), ++n;
  return n ? sum * (1.0f / n) : transform().position();
}

// The same unweighted mean taken over centerOfMass(), with zero as the result when no body is
// left.
Vec3 Ragdoll::Center_Local() const {
  Vec3 sum;
  int n = 0;
  for (auto& h : bodies_)
    if (Rigidbody* b = h.Get()) sum = sum + b->centerOfMass(), ++n;
  return n ? sum * (1.0f / n) : Vec3{};
}

// Averages unit vectors, so a slow limb counts as much as a fast one: one body moving along +y at
// 1 m/s and another along +z at 10 m/s give about (0, 0.71, 0.71). Bodies standing still are
// skipped, and motions that cancel out give zero.
Vec3 Ragdoll::Direction() const {
  Vec3 sum;
  for (auto& h : bodies_)
    if (Rigidbody* b = h.Get()) {
      Vec3 v = b->velocity();
      if (v.SqrLength() > 0) sum = sum + v.Normalized();
    }
  return sum.SqrLength() > 0 ? sum.Normalized() : Vec3{};
}

// Includes the ball. The result is 0 when no body is left, so callers that divide by it test it
// first.
float Ragdoll::Mass() const {
  float m = 0;
  for (auto& h : bodies_)
    if (Rigidbody* b = h.Get()) m += b->mass();
  return m;
}

void Ragdoll::HideRenderer() {
  for (auto& r : renderers)
    if (r) r->SetEnabled(false);
}

void Ragdoll::ShowRenderer() {
  for (auto& r : renderers)
    if (r) r->SetEnabled(true);
}

// With excludeBall the ball keeps its present state; it is not given the opposite one.
void Ragdoll::SetKinematic(bool isKinematic, bool excludeBall) {
  for (auto& h : bodies_) {
    Rigidbody* b = h.Get();
    if (!b || (excludeBall && b == ballRigidbody.Get())) continue;
    b->SetKinematic(isKinematic);
  }
}

namespace {
// The handles are taken by value because the coroutine runs on after Teleport has returned. The
// flag is a reference into the figure, so the sequence must not outlive it.
Sequence TeleportSequence(Ragdoll& ragdoll, std::vector<Handle<Rigidbody>> bodies, Vec3 d,
                          bool& pending) {
  // After this wait the bodies are shifted together by the same d, which keeps the limbs' relative
  // poses and so does not stretch the joints. Velocities are left alone.
  co_await NextPhysicsStep();
  for (auto& h : bodies)
    if (Rigidbody* b = h.Get()) b->SetPosition(b->position() + d);
  pending = false;
}
}  // namespace

void Ragdoll::Teleport(Vec3 displacement) {
  // A request made while another is pending is dropped, not queued, so two displacements cannot
  // add up.
  if (teleporting_) return;
  // Raised before the sequence starts, because the sequence is what lowers it.
  teleporting_ = true;
  StartSequence(*this, TeleportSequence(*this, bodies_, displacement, teleporting_));
}

// Splits the force by mass so that the bodies share one acceleration and the figure keeps its
// shape. With 10 kg in all and a force of 500, a 2 kg limb gets 100, which is 50 m/s² for it as
// for the whole.
void Ragdoll::ApplyDistributedForce(Vec3 direction, float totalForce, ForceMode forceMode) {
  float total = Mass();
  if (total <= 0) return;
  for (auto& h : bodies_) {
    Rigidbody* b = h.Get();
    if (!b) continue;
    // Earlier linear motion is wiped first, so the result does not depend on how the figure was
    // moving.
    b->SetVelocity({});
    b->AddForce(direction * (b->mass() / total * totalForce), forceMode);
  }
}

void Ragdoll::DownwardSlam() {
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  HF_FAIL_IF(!config, "DownwardSlam: no PowerupConfig asset");
  ApplyDistributedForce({0, -1, 0}, config->DownwardSlamForce(), ForceMode::Force);
}

// Relies on Publish running the handlers before it returns, since the query is a local that is
// read straight afterwards.
Ragdoll* Ragdoll::Find() {
  Event::Find query;
  MessageBroker::Default().Publish(query);
  return query.ragdoll;
}

// Null when location is unset or carries no follow camera; callers test for it.
FollowCamera* Ragdoll::followCamera() const {
  GameObject* l = location.Get();
  return l ? l->GetComponent<FollowCamera>() : nullptr;
}

// ---------------------------------------------------------------- aiming

Vec2 Ragdoll::DragVector(Vec2 pointer) const {
  // A press at (500, 400) pulled to (400, 300) gives (100, 100).
  return {-(pointer.x - cursorStart.x), -(pointer.y - cursorStart.y)};
}

Vec3 Ragdoll::LaunchDirection(Vec2 drag) const {
  // Screen x becomes world z, and x stays 0 to keep the throw in the plane of play: a drag of (30,
  // 40) gives (0, 0.8, 0.6).
  Vec3 d{0, drag.y, drag.x};
  return d.SqrLength() > 0 ? d.Normalized() : Vec3{};
}

float Ragdoll::LaunchForce(Vec2 drag) const {
  // A maximum of 0 or less counts as a full pull, which also avoids the division.
  float fraction = launchLineLengthMax > 0 ? drag.Length() / launchLineLengthMax : 1;
  // The inner clamp stops the push growing past the maximum drag; the outer one holds back a curve
  // that overshoots. With the default data a 150 pixel drag gives 0.5 and a force of 500.
  float t = std::clamp(launchForceCurve.Evaluate(std::clamp(fraction, 0.0f, 1.0f)), 0.0f, 1.0f);
  return launchForceMin + (launchForceMax - launchForceMin) * t;
}

Vec3 Ragdoll::AnchorPoint() const {
  float w = float(Input::ScreenWidth()), h = float(Input::ScreenHeight());
  FollowCamera* cam = followCamera();
  float sx = cam ? cam->screenX : 0.5f, sy = cam ? cam->screenY : 0.5f;
  // The camera's screenY is turned over because pixel heights here grow upward: on a 1920 by 1080
  // screen, (0.5, 0.25) becomes (960, 810).
  return {sx * w, (1 - sy) * h, 0};
}

void Ragdoll::OnDragStart() {
  // A refused start leaves isDragging false, and that makes OnDrag and OnDragEnd ignore the rest
  // of the gesture.
  if (hasLaunched || isPlacingPortal || isShot) return;
  if (Animator* a = animator.Get()) a->SetTrigger("triggerReady");
  initialPoint = AnchorPoint();
  Vec2 p = Input::PointerPosition();
  cursorStart = {p.x, p.y, 0};
  isDragging = true;
}

void Ragdoll::OnDrag() {
  if (!isDragging || hasLaunched) return;
  // Where the camera holds the ragdoll moves with the screen's size (a window
  // resized mid-aim): the arrow starts there every frame.
  initialPoint = AnchorPoint();
  Vec2 drag = DragVector(Input::PointerPosition());
  if (showTrajectory)
    DrawTrajectory(drag);
  else
    DrawArrow(drag);
}

void Ragdoll::DrawArrow(Vec2 drag) {
  // Made at the first aim and then reused; later aims only switch it on and move its points.
  if (!launchLine_) {
    GameObject* go = GameObject::Create("Launch Line", gameObject().scene());
    go->transform().SetParent(&transform(), false);
    ScreenLine* line = go->AddComponent<ScreenLine>();
    line->width = lineWidth;
    line->arrowHead = true;
    if (const LineConfig* config = ResourceLocator::Locate<LineConfig>())
      if (!config->LineTexture().empty()) line->SetTexturePath(config->LineTexture());
    launchLine_ = line;
  }
  ScreenLine* line = launchLine_.Get();
  line->gameObject().SetActive(true);
  // The arrow stops growing at the same drag length at which the force does.
  float length = std::min(launchLineLengthMax, drag.Length());
  Vec2 dir = drag.SqrLength() > 0 ? drag.Normalized() : Vec2{};
  Vec2 anchor{initialPoint.x, initialPoint.y};
  // The head is drawn at the last point: the front of the arrow, the way the
  // ragdoll will fly.
  line->points = {anchor, anchor + dir * length};
  const float span = launchForceMax - launchForceMin;
  // Measured from the force rather than the drag, so the colour follows the shape of the force
  // curve. When least and most are equal the arrow shows full strength.
  const float strength =
      span > 0 ? std::clamp((LaunchForce(drag) - launchForceMin) / span, 0.0f, 1.0f) : 1;
  line->color = {Lerp(weakAimColor.r, strongAimColor.r, strength),
                 Lerp(weakAimColor.g, strongAimColor.g, strength),
                 Lerp(weakAimColor.b, strongAimColor.b, strength),
                 Lerp(weakAimColor.a, strongAimColor.a, strength)};
  // At half strength the default width of 12 becomes 15.
  line->width = lineWidth * (1 + 0.5f * strength);
  // Overrides the texture taken from LineConfig when the line was made. The comparison avoids
  // setting the same path again every frame.
  if (!arrowTexture.empty() && line->texturePath() != arrowTexture)
    line->SetTexturePath(arrowTexture);
}

std::vector<Vec3> Ragdoll::TrajectoryPoints(Vec2 drag) const {
  // At least one point is returned, and they all start at the root, so a figure without mass gives
  // a line collapsed onto itself.
  int n = std::max(trajectorySegmentCount, 1);
  std::vector<Vec3> points(size_t(n), transform().position());
  float mass = Mass();
  if (mass <= 0) return points;
  // The velocity a continuous force F gives the whole figure over one step.
  Vec3 v = LaunchDirection(drag) * (LaunchForce(drag) / mass * float(PhysicsWorld::kFixedStep));
  float g = Physics::gravity().y;
  Vec3 root = transform().position();
  for (int i = 1; i < n; ++i) {
    // With the default 0.1 s step and 48 points the preview reaches 4.7 s. For v.y = 10 and
    // gravity -9.81, the point at 1 s lies 5.095 m above the root.
    float t = float(i) * timeStep;
    points[size_t(i)] = root + Vec3{0, v.y * t + 0.5f * g * t * t, v.z * t};
  }
  return points;
}

void Ragdoll::DrawTrajectory(Vec2 drag) {
  if (!trajectoryLine_) {
    GameObject* go = GameObject::Create("Trajectory Line", gameObject().scene());
    go->transform().SetParent(&transform(), false);
    go->SetLayer(0);  // the "Default" render layer
    LineRenderer* line = go->AddComponent<LineRenderer>();
    // TrajectoryPoints returns world positions, so the parent's transform must not be applied to
    // them again.
    line->useWorldSpace = true;
    trajectoryLine_ = line;
  }
  LineRenderer* line = trajectoryLine_.Get();
  line->gameObject().SetActive(true);
  line->positions = TrajectoryPoints(drag);
  const size_t n = line->positions.size();
  // Widths are given in pixels; convert them at the preview camera's distance.
  float metresPerPixel = 0.01f;
  if (Camera* cam = trajectoryCamera.Get()) {
    // The distance is taken along x only, the axis across the plane of play. At 10 m, with a 60
    // degree field of view and 1080 pixels of height, one pixel covers about 0.0107 m.
    float distance = std::abs(cam->transform().position().x - transform().position().x);
    float h = float(std::max(1, Input::ScreenHeight()));
    metresPerPixel = 2 * distance * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180) / h;
  }
  line->widths.resize(n);
  line->colors.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // A single point would otherwise divide by zero. Half way along, the default widths of 1 and
    // 10 give 5.5 pixels.
    float f = n > 1 ? float(i) / float(n - 1) : 0;
    line->widths[i] =
        (trajectoryWidthStart + (trajectoryWidthEnd - trajectoryWidthStart) * f) * metresPerPixel;
    Color c = trajectoryGradient.Evaluate(f);
    // Quantised to 8 bits per channel, as the colour is stored for drawing.
    auto q = [](float x) { return std::round(std::clamp(x, 0.0f, 1.0f) * 255) / 255; };
    line->colors[i] = Color{q(c.r), q(c.g), q(c.b), q(c.a)};
  }
}

void Ragdoll::OnDragEnd() {
  if (!isDragging || hasLaunched) return;
  if (Animator* a = animator.Get()) {
    a->SetTrigger("triggerReady");
    a->SetEnabled(false);  // the pose animation stops driving the bodies
  }
  if (GameObject* label = angleText.Get()) label->SetActive(false);

  // Must come before the push, since a kinematic body does not respond to forces.
  SetKinematic(false, false);
  auto lockX = [](Rigidbody* b) {
    if (!b) return;
    RigidbodyConstraints c = b->constraints();
    c.freezePositionX = true;
    b->SetConstraints(c);
  };
  lockX(ballRigidbody.Get());
  // Read afresh at the release, so the throw follows the pointer's last position and not the last
  // preview drawn.
  Vec2 drag = DragVector(Input::PointerPosition());
  if (Rigidbody* target = targetRigidbody.Get()) {
    // Only the main body is pushed; the others are dragged along through their joints.
    target->AddForce(LaunchDirection(drag) * LaunchForce(drag), launchMode);
    lockX(target);
  }

  // Comes before the Launched message, so the shot has been told of the launch by the time
  // subscribers run.
  Shot::Current().Launch();
  if (ScreenLine* l = launchLine_.Get()) l->gameObject().SetActive(false);
  if (LineRenderer* l = trajectoryLine_.Get()) l->gameObject().SetActive(false);
  // OnBodyContact measures the landing delay from this moment.
  lastLaunchTime = Time::Now();
  // The zoom is on when the setting has never been stored. It is read once per launch, so a change
  // made in flight has no effect on that flight.
  zoomInFlight_ = SettingsStore::Get().GetInt("IsZoomedIn", 1) == 1;
  if (!*ReplayState::playing) ServiceLocator::Locate<Player>().EndlessShot().SetValue(false);
  ServiceLocator::Locate<Challenge>();  // it acts on the shot's failure
  Sound(SoundEffects::Status::launch);

  MessageBroker::Default().Publish(Event::Launched{});
  if (FollowCamera* cam = followCamera()) {
    cam->deadZoneWidth = kLaunchDeadZone;
    cam->deadZoneHeight = kLaunchDeadZone;
  }
  isDragging = false;
}

// ---------------------------------------------------------------- every step

void Ragdoll::FixedUpdate() {
  if (GameObject* proxy = cameraTarget.Get())
    if (Rigidbody* t = targetRigidbody.Get()) proxy->transform().SetPosition(t->position());
  if (restRulesOn_) CheckRest();
  if (endlessRulesOn_) CheckEndlessShotTime();
  // The camera proxy and the rules above are served before the launch and in a barrel too; zoom
  // and tilt belong to free flight.
  if (!hasLaunched || IsInCannon) return;

  if (zoomInFlight_)
    if (FollowCamera* cam = followCamera()) {
      // The change is limited to one step either way, so the view lands on 60 without
      // overshooting. With a delta of 0.02 s a step is 1 degree, and going from 40 to 60 takes 20
      // steps.
      float step = kZoomSpeed * float(Time::DeltaTime());
      float delta = kZoomedFieldOfView - cam->fieldOfView;
      cam->fieldOfView += std::clamp(delta, -step, step);
    }

  Rigidbody* t = targetRigidbody.Get();
  // The button flags count only while the pointer is down. With both held, the two torques cancel.
  if (t && Input::GetPointer()) {
    Vec3 right = transform().right();
    if (*isHoldingLeft) t->AddTorque(right * -torque, torqueMode);
    if (*isHoldingRight) t->AddTorque(right * torque, torqueMode);
  }
}

bool Ragdoll::AtRest(const Rigidbody& body) const {
  // Each axis is tested by itself, so (0.09, 0.09, 0.09) is at rest although its speed is about
  // 0.16 m/s.
  Vec3 v = body.velocity();
  return std::abs(v.x) <= kRestSpeed && std::abs(v.y) <= kRestSpeed && std::abs(v.z) <= kRestSpeed;
}

void Ragdoll::CheckRest() {
  if (IsInCannon || !hasLaunched) return;
  // Walks by index because the index is the tag that later finds the body again. One resting limb
  // is enough to start a check.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* b = bodies_[i].Get();
    if (!b || b == ballRigidbody.Get() || !AtRest(*b)) continue;
    // Each step at rest starts its own check; a body that only slowed down
    // for a moment is moving again when its checks fire. The checks are due
    // times of one shared timer entry, tagged with the body's index, so a
    // resting figure costs no allocation per step.
    if (!restTimer_) {
      restTimer_ = std::make_shared<detail::TimerEntry>();
      restTimer_->fireTagged = [this](uint64_t tag) {
        // The bounds test covers a body list that has been gathered again, and is shorter, by the
        // time the check fires.
        if (tag < bodies_.size()) OnRestTimer(bodies_[tag], RulesMode());
      };
      // The entry's callback holds a bare pointer to this figure, so the entry is cancelled when
      // the figure's subscriptions are disposed. The weak pointer lets that clean-up refer to the
      // entry without keeping it alive.
      std::weak_ptr<detail::TimerEntry> entry = restTimer_;
      Disposable([entry] {
        if (auto e = entry.lock()) e->cancelled = true;
      }).AddTo(*this);
    }
    // A limb still for ten steps has ten due times waiting. In challenge mode one seen at rest at
    // 3.0 s is looked at again at 4.5 s.
    RxSystem::Get().ScheduleTagged(Shot::RulesFor(RulesMode()).RestSeconds(), restTimer_, i);
  }
}

void Ragdoll::OnRestTimer(Handle<Rigidbody> body, LevelMode mode) {
  Rigidbody* b = body.Get();
  // Asked again because, since the check was scheduled, the body may have been destroyed or moved,
  // or the shot may have ended.
  if (!b || !AtRest(*b) || !hasLaunched) return;
  Shot::RulesFor(mode).OnRest(Shot::Current());
}

void Ragdoll::CheckEndlessShotTime() {
  Shot& shot = Shot::Current();
  // The flight clock is kept in the shot; the figure only hands over each step's time and ends the
  // flight when Fly answers true.
  if (shot.Fly(Time::DeltaTime())) shot.EndFlight();
}

void Ragdoll::StandUp(bool isFailed, bool deductLife) {
  Shot::Current().Land(isFailed, deductLife);
}

// Runs for each touching limb separately, so one landing may call it several times.
void Ragdoll::OnBodyContact(Rigidbody& body, const Collision& c) {
  if (!hasLaunched || !c.gameObject) return;
  // The figure's own limbs touching each other are no course contact.
  if (c.gameObject->GetComponentInParent<Ragdoll>() == this) return;
  const int layer = c.gameObject->layer();
  // Contacts in a challenge only make sounds; the landing rules further down are for endless runs.
  if (!endless_) {
    if (InMask(endlessPlatformLayer, layer)) {
      Vec3 v = body.velocity();
      if (std::abs(v.x) >= kHitSpeed && std::abs(v.y) >= kHitSpeed && std::abs(v.z) >= kHitSpeed)
        Sound(SoundEffects::Status::hit);
    }
    // The course's own sounds, by the layer of what the body touched.
    static constexpr std::pair<std::string_view, SoundEffects::Status> kLayerSounds[] = {
        {layers::kRagdoll, SoundEffects::Status::ring},
        {layers::kHoop, SoundEffects::Status::punch},
        {layers::kEndlessPlatform, SoundEffects::Status::saw},
        {layers::kRingless, SoundEffects::Status::ringless},
    };
    // Independent of the hit sound above, so one contact can ask for both.
    for (const auto& [name, sound] : kLayerSounds)
      if (layer == Physics::NameToLayer(name)) Sound(sound);
    return;
  }
  if (!endlessRulesOn_) return;
  if (layer == Physics::NameToLayer(layers::kRagdoll)) Sound(SoundEffects::Status::ring);
  // Keeps the platform the figure starts from out of the landing test: with the default delay of 1
  // s, a touch 0.4 s after the launch is ignored and one at 1.2 s counts.
  if (!InMask(endlessPlatformLayer, layer) || Time::Now() - lastLaunchTime < endlessLandDelay)
    return;
  Sound(SoundEffects::Status::hit);
  Shot& shot = Shot::Current();
  if (Shot::Lives().Value() < 0) return;  // the run is over; the ball's contact ends it
  StandUp(shot.endlessLive, true);
  // Subscribed only once the figure has landed, so a TryAgain sent earlier does not reach
  // FigureDown from here.
  MessageBroker::Default()
      .Receive<EndlessEvent::TryAgain>()
      .Subscribe([](const EndlessEvent::TryAgain&) { Shot::Current().FigureDown(); })
      .AddTo(*this);
}

// Holds the designer data plus showTrajectory, the one state field a scene may set; the other
// state starts from its defaults.
void Ragdoll::Describe(TypeBuilder<Ragdoll>& t) {
  t.Field("animator", &Ragdoll::animator)
      .Field("ballRigidbody", &Ragdoll::ballRigidbody)
      .Field("targetRigidbody", &Ragdoll::targetRigidbody)
      .Field("location", &Ragdoll::location)
      .Field("launchForceMin", &Ragdoll::launchForceMin)
      .Field("launchForceMax", &Ragdoll::launchForceMax)
      .Field("launchForceCurve", &Ragdoll::launchForceCurve)
      .Field("launchMode", &Ragdoll::launchMode)
      .Field("launchLineLengthMax", &Ragdoll::launchLineLengthMax)
      .Field("lineWidth", &Ragdoll::lineWidth)
      .Field("weakAimColor", &Ragdoll::weakAimColor)
      .Field("strongAimColor", &Ragdoll::strongAimColor)
      .Field("arrowTexture", &Ragdoll::arrowTexture)
      .Field("trajectoryCamera", &Ragdoll::trajectoryCamera)
      .Field("timeStep", &Ragdoll::timeStep)
      .Field("trajectorySegmentCount", &Ragdoll::trajectorySegmentCount)
      .Field("trajectoryGradient", &Ragdoll::trajectoryGradient)
      .Field("trajectoryWidthStart", &Ragdoll::trajectoryWidthStart)
      .Field("trajectoryWidthEnd", &Ragdoll::trajectoryWidthEnd)
      .Field("showTrajectory", &Ragdoll::showTrajectory)
      .Field("angleText", &Ragdoll::angleText)
      .Field("torqueMode", &Ragdoll::torqueMode)
      .Field("torque", &Ragdoll::torque)
      .Field("renderers", &Ragdoll::renderers)
      .Field("cameraTarget", &Ragdoll::cameraTarget)
      .Field("endlessPlatformLayer", &Ragdoll::endlessPlatformLayer)
      .Field("endlessLandDelay", &Ragdoll::endlessLandDelay)
      .Field("endlessFailDelay", &Ragdoll::endlessFailDelay);
}

HF_COMPONENT(Ragdoll);

}  // namespace hf
