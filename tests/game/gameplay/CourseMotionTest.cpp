// Moving course parts on real kinematic bodies: the routes' four ways of
// travelling a path, the rotator's turning, the puncher's span, the time
// freeze that stops all three for good, and barrels that switch a rotator on
// while they hold the ragdoll or start a puncher's cycle as they catch it.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "game/gameplay/Barrel.h"
#include "game/gameplay/MotionRoute.h"
#include "game/gameplay/Puncher.h"
#include "game/gameplay/Rotator.h"
#include "game/level/Powerup.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

class CourseMotion : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    runner_->SetFrameSeconds(Time::FixedDeltaTime());  // one physics step per frame
  }
  /// A kinematic box, the moving part.
  Rigidbody* Body(const char* name, Vec3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>();
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    return body;
  }
  /// A route placed at `origin`, carrying a fresh body along `points`.
  MotionRoute& Route(MotionRoute::Mode mode, std::vector<Vec3> points, float speed = 5) {
    GameObject* go = GameObject::Create("Route");
    go->transform().SetPosition(kOrigin);
    auto* route = go->AddComponent<MotionRoute>();
    route->rigidbody = Body("Carried", kOrigin + Vec3{0, 0, -3});
    route->waypoints = std::move(points);
    route->mode = mode;
    route->speed = speed;
    return *route;
  }
  /// The carried body's position, in the route's own coordinates, after each
  /// of `steps` physics steps.
  std::vector<Vec3> Travel(MotionRoute& route, int steps) {
    std::vector<Vec3> path;
    for (int i = 0; i < steps; ++i) {
      RunFrames(1);
      path.push_back(route.rigidbody->position() - kOrigin);
    }
    return path;
  }
  static void Freeze() {
    MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::FreezeTime});
  }
  static constexpr Vec3 kOrigin{0, 2, 3};  // the route's own placement
  static constexpr Vec3 A{0, 0, 0}, B{0, 0, 2}, C{0, 2, 2};
};

/// The index of the first sample within `near` of `p` at or after `from`, or -1.
int Reaches(const std::vector<Vec3>& path, Vec3 p, size_t from = 0, float near = 0.15f) {
  for (size_t i = from; i < path.size(); ++i)
    if (Distance(path[i], p) < near) return int(i);
  return -1;
}

TEST_F(CourseMotion, RouteModesAtTheEndsOfThePath) {
  // speed 5 and 0.02 s steps: 0.1 per step; A-B-C is 4 long, back to A 2.83.
  {
    MotionRoute& loop = Route(MotionRoute::Mode::Loop, {A, B, C});
    auto path = Travel(loop, 80);
    int atC = Reaches(path, C);
    ASSERT_GT(atC, 0);
    int backAtA = Reaches(path, A, size_t(atC));
    ASSERT_GT(backAtA, atC) << "a loop comes back to its start";
    Vec3 mid = path[size_t((atC + backAtA) / 2)];
    EXPECT_NEAR(mid.y, mid.z, 0.15f) << "along the closing segment C-A, not by a jump";
    EXPECT_GT(mid.y, 0.5f);
  }
  {
    MotionRoute& repeat = Route(MotionRoute::Mode::Repeat, {A, B, C});
    auto path = Travel(repeat, 50);
    int atC = Reaches(path, C);
    ASSERT_GT(atC, 0);
    int restart = Reaches(path, A, size_t(atC), 0.25f);
    ASSERT_GT(restart, atC);
    EXPECT_LE(restart - atC, 4) << "repeat jumps back to the start";
    EXPECT_GT(Distance(path[size_t(restart + 3)], A), 0.2f) << "and travels on from there";
  }
  {
    MotionRoute& clamp = Route(MotionRoute::Mode::Clamp, {A, B, C});
    auto path = Travel(clamp, 80);
    EXPECT_LT(Distance(path.back(), C), 0.1f + 1e-3f) << "rests just short of the end";
    EXPECT_EQ(path.back(), path[60]) << "and stays there";
    EXPECT_GT(clamp.distance, 7.0f) << "while the distance keeps growing";
  }
}

TEST_F(CourseMotion, PingPongTurnsAtEachEndWithOneStepOfStandstill) {
  MotionRoute& route = Route(MotionRoute::Mode::PingPong, {A, B}, 5);  // 20 steps per way
  auto path = Travel(route, 90);
  // Steps without motion, grouped into turns. At a turn the body stays put
  // for the step that finds the end, then comes back onto its last place.
  std::vector<std::pair<size_t, size_t>> turns;  // first sample, unmoved samples
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == path[i - 1]) {
      if (!turns.empty() && turns.back().first + turns.back().second == i)
        ++turns.back().second;
      else
        turns.push_back({i, 1});
    }
  ASSERT_GE(turns.size(), 3u) << "turns at B, at A and at B again";
  for (size_t k = 0; k < turns.size(); ++k) {
    const float z = path[turns[k].first].z;
    EXPECT_TRUE(k % 2 == 0 ? z > 1.8f : z < 0.2f) << "turn " << k << " at " << z;
    EXPECT_LE(turns[k].second, 2u) << "a standstill of one step at turn " << k;
  }
  for (const Vec3& p : path) EXPECT_TRUE(p.z > -1e-3f && p.z < 2 + 1e-3f) << "within the path";
}

TEST_F(CourseMotion, DegenerateRoutes) {
  const MotionRoute::Mode modes[] = {MotionRoute::Mode::Loop, MotionRoute::Mode::Repeat,
                                     MotionRoute::Mode::Clamp, MotionRoute::Mode::PingPong};
  for (MotionRoute::Mode mode : modes) {
    MotionRoute& none = Route(mode, {});
    const Vec3 start = none.rigidbody->position();
    MotionRoute& one = Route(mode, {B});
    MotionRoute& same = Route(mode, {B, B, B});
    for (int i = 0; i < 30; ++i) {
      RunFrames(1);
      ASSERT_EQ(none.rigidbody->position(), start) << "no waypoints: never moves";
      ASSERT_LT(Distance(one.rigidbody->position(), kOrigin + B), 1e-4f) << "held on its point";
      ASSERT_TRUE(std::isfinite(one.distance) && std::isfinite(same.distance));
    }
  }
  // Repeated waypoints are passed over: A, A, B, B, C travels like A, B, C.
  MotionRoute& doubled = Route(MotionRoute::Mode::Clamp, {A, A, B, B, C});
  auto path = Travel(doubled, 45);
  int atB = Reaches(path, B);
  EXPECT_NEAR(atB, 19, 1);
  EXPECT_GT(Reaches(path, C, size_t(atB)), atB);
}

TEST_F(CourseMotion, RouteFollowsItsOwnPlacementAndCanBeArrangedIntoACircle) {
  MotionRoute& route = Route(MotionRoute::Mode::Loop, std::vector<Vec3>(4));
  route.ArrangeIntoCircle(2);
  ASSERT_EQ(route.waypoints.size(), 4u);
  EXPECT_LT(Distance(route.waypoints[0], {0, 0, 2}), 1e-5f) << "waypoint 0 on the local z axis";
  EXPECT_LT(Distance(route.waypoints[1], {0, 2, 0}), 1e-5f);
  route.transform().SetRotation(Quat::AngleAxis(90, {1, 0, 0}));
  route.AlignBodyWithFirstPoint();
  RunFrames(1);
  Vec3 first = route.transform().TransformPoint(route.waypoints[0]);
  EXPECT_LT(Distance(route.rigidbody->position(), first), 0.11f) << "placed with the route's pose";
}

TEST_F(CourseMotion, RotatorTurnsAboutItsAxisFromTheBodysAngle) {
  Rigidbody* body = Body("Wheel");
  body->SetRotation(Quat::AngleAxis(30, {0, 1, 0}));  // turned about another axis
  auto* rotator = body->gameObject().AddComponent<Rotator>();
  rotator->body = body;
  rotator->rotationSpeed = 90;
  RunFrames(1);
  EXPECT_NEAR(rotator->rotation, 30 + 90 * Time::FixedDeltaTime(), 1e-3f)
      << "the start angle is the body's, read about any axis";
  EXPECT_LT(Angle(body->rotation(), Quat::AngleAxis(rotator->rotation, {1, 0, 0})), 0.5f)
      << "snapped to that angle about the rotator's axis";

  RunFrames(49);  // one second in all
  EXPECT_NEAR(rotator->rotation, 120, 0.01f);
  rotator->SetEnabled(false);
  RunFrames(10);
  EXPECT_NEAR(rotator->rotation, 120, 0.01f) << "switched off, it holds";
  rotator->SetEnabled(true);
  RunFrames(10);
  EXPECT_NEAR(rotator->rotation, 138, 0.01f) << "and goes on from there";
}

TEST_F(CourseMotion, PuncherKeepsItsFistBetweenStartAndEnd) {
  GameObject* go = GameObject::Create("Puncher");
  go->transform().SetPosition({0, 1, 0});
  auto* puncher = go->AddComponent<Puncher>();
  puncher->rigidbody = Body("Fist", {0, 1, 0});
  puncher->targetPosition = {0, 0, 2};
  puncher->motionDuration = 1;
  // Overshoots both ways: the fist must stay on the span from s to e.
  puncher->motionCurve = AnimationCurve({{0, -0.5f, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, -0.5f, 0, 0}});
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 100; ++i) {
    RunFrames(1);
    Vec3 p = puncher->rigidbody->position();
    ASSERT_NEAR(p.y, 1, 1e-4f);
    lo = std::min(lo, p.z), hi = std::max(hi, p.z);
  }
  EXPECT_NEAR(lo, 0, 1e-3f);
  EXPECT_NEAR(hi, 2, 1e-3f);
  EXPECT_LT(puncher->elapsedTime, puncher->motionDuration) << "the cycle time wraps";
}

TEST_F(CourseMotion, TimeFreezeStopsEveryMovingPartForGood) {
  MotionRoute& route = Route(MotionRoute::Mode::PingPong, {A, B}, 5);
  Rigidbody* wheel = Body("Wheel");
  auto* rotator = wheel->gameObject().AddComponent<Rotator>();
  rotator->body = wheel;
  GameObject* go = GameObject::Create("Puncher");
  auto* puncher = go->AddComponent<Puncher>();
  puncher->rigidbody = Body("Fist");
  puncher->targetPosition = {0, 0, 2};
  // A rotator switched off at the freeze stays frozen when switched on again.
  Rigidbody* spare = Body("Spare");
  auto* offRotator = spare->gameObject().AddComponent<Rotator>();
  offRotator->body = spare;
  offRotator->SetEnabled(false);
  RunFrames(5);

  MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::Trajectory});
  RunFrames(1);
  EXPECT_FALSE(route.isTimeFrozen || rotator->isTimeFrozen || puncher->isTimeFrozen)
      << "other powerups move nothing here";

  Freeze();
  const Vec3 routeAt = route.rigidbody->position(), fistAt = puncher->rigidbody->position();
  const Quat wheelAt = wheel->rotation();
  offRotator->SetEnabled(true);
  RunFrames(1);  // a move asked for before the freeze may still land
  const Vec3 routeThen = route.rigidbody->position(), fistThen = puncher->rigidbody->position();
  const Quat wheelThen = wheel->rotation();
  EXPECT_LT(Distance(routeThen, routeAt), 0.11f);
  EXPECT_LT(Distance(fistThen, fistAt), 0.2f);
  RunFrames(60);
  EXPECT_EQ(route.rigidbody->position(), routeThen);
  EXPECT_EQ(puncher->rigidbody->position(), fistThen);
  EXPECT_LT(Angle(wheel->rotation(), wheelThen), 1e-3f);
  EXPECT_LT(Angle(wheelThen, wheelAt), 4.0f);
  EXPECT_LT(Angle(spare->rotation(), Quat{}), 1e-3f);
}

TEST_F(CourseMotion, TheShippedMovingPartsMoveTheirBodies) {
  LogCapture log;
  for (const char* name : {"Spinner", "Puncher", "MovingPlatform"}) {
    GameObject* part = InstantiateTemplate(name);
    ASSERT_NE(part, nullptr) << name;
    part->transform().SetPosition({0, 30, 0});
    Rigidbody* body = part->GetComponentInChildren<Rigidbody>();
    ASSERT_NE(body, nullptr) << name;
    EXPECT_TRUE(body->isKinematic()) << name;
    RunFrames(2);
    const Vec3 p = body->position();
    const Quat q = body->rotation();
    RunFrames(10);
    EXPECT_TRUE(Distance(body->position(), p) > 0.05f || Angle(body->rotation(), q) > 5)
        << name << " stands still";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Barrels switch their rotator, route and puncher through the enabled flag.
class BarrelMotion : public FlightTest {
 protected:
  struct Turning {
    Barrel* barrel;
    Rotator* rotator;
    MotionRoute* route;
    Puncher* puncher;
  };
  /// A barrel at `at` with a rotator turning it and a route (of one point,
  /// its own place) attached, and a puncher (the shipped template) standing
  /// well away from the shot, all configured before the barrel wakes.
  Turning MakeBarrel(Vec3 at, Barrel::MotionEnable enable, Barrel::MotionDisable disable) {
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    GameObject* go = InstantiateTemplate("Barrel", &holder->transform());
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    auto* rotator = go->AddComponent<Rotator>();
    rotator->body = body;
    auto* route = go->AddComponent<MotionRoute>();
    route->rigidbody = body;
    Barrel* barrel = go->GetComponent<Barrel>();
    barrel->rotator = rotator;
    barrel->rotatorEnable = enable;
    barrel->rotatorDisable = disable;
    barrel->motionRoute = route;
    barrel->motionRouteEnable = enable;
    barrel->motionRouteDisable = disable;
    GameObject* fist = InstantiateTemplate("Puncher", &holder->transform());
    fist->transform().SetPosition(at + Vec3{0, 20, 0});
    auto* puncher = fist->GetComponent<Puncher>();
    barrel->puncher = puncher;
    barrel->puncherEnable = enable;
    barrel->puncherDisable = disable;
    holder->SetActive(true);
    return {barrel, rotator, route, puncher};
  }

  // The shot range with an automatic barrel on the throw's path that fires
  // half a second after the catch and switches its motions on at the catch.
  Turning AutoBarrelOnTheThrow(Barrel::MotionDisable disable) {
    Load("ShotRange");
    Turning t = MakeBarrel({0, 1.5f, 2.2f}, Barrel::MotionEnable::OnRagdollCapture, disable);
    t.barrel->launchType = Barrel::LaunchType::Auto;
    t.barrel->autoLaunchDelay = 0.5f;
    return t;
  }
};

TEST_F(BarrelMotion, AtCreationOnlyOnCreateSwitchesOn) {
  using E = Barrel::MotionEnable;
  for (E enable : {E::Never, E::OnCreate, E::OnRagdollCapture}) {
    Turning t = MakeBarrel({0, 50, 0}, enable, Barrel::MotionDisable::Never);
    EXPECT_EQ(t.rotator->enabled(), enable == E::OnCreate) << int(enable);
    EXPECT_EQ(t.route->enabled(), enable == E::OnCreate) << int(enable);
    EXPECT_EQ(t.puncher->enabled(), enable == E::OnCreate) << int(enable);
  }
}

TEST_F(BarrelMotion, ACaptureToLaunchRotatorTurnsOnlyWhileItHoldsTheRagdoll) {
  Turning t = AutoBarrelOnTheThrow(Barrel::MotionDisable::OnRagdollLaunch);
  t.rotator->rotationSpeed = 90;
  Rigidbody* body = t.rotator->body.Get();
  RunFrames(1);
  DragFromAnchor({-150, -40});
  ASSERT_TRUE(RunUntilLaunched());
  const Quat before = body->rotation();
  ASSERT_TRUE(RunUntil([&] { return t.barrel->held() != nullptr; }, 120)) << "captured";
  EXPECT_LT(Angle(body->rotation(), before), 1e-3f) << "still until the capture";
  EXPECT_TRUE(t.rotator->enabled());

  RunSeconds(0.3);
  EXPECT_GT(Angle(body->rotation(), before), 15.0f) << "turning while it holds the ragdoll";
  Ragdoll& r = TheRagdoll();
  EXPECT_LT(Distance(r.Center(), body->position()), 0.3f) << "and holds it at its mouth";

  ASSERT_TRUE(RunUntil([&] { return t.barrel->firings() == 1; }, 120));
  EXPECT_FALSE(t.rotator->enabled());
  RunFrames(2);
  const Quat fired = body->rotation();
  RunSeconds(0.5);
  EXPECT_LT(Angle(body->rotation(), fired), 1e-3f) << "still again after the launch";
}

// However long the ragdoll takes to reach the barrel, the puncher it starts
// is at the same moment of its cycle when the barrel fires.
TEST_F(BarrelMotion, ACaptureStartsThePunchersCycle) {
  Turning t = AutoBarrelOnTheThrow(Barrel::MotionDisable::Never);
  Rigidbody* fist = t.puncher->rigidbody.Get();
  ASSERT_NE(fist, nullptr);
  const Vec3 rest = fist->position();
  RunSeconds(1.5);  // long past the template's first punch, had it run from the load
  EXPECT_EQ(fist->position(), rest) << "still until the capture";
  EXPECT_EQ(t.puncher->elapsedTime, 0.0f);

  DragFromAnchor({-150, -40});
  ASSERT_TRUE(RunUntilLaunched());
  ASSERT_TRUE(RunUntil([&] { return t.barrel->held() != nullptr; }, 120)) << "captured";
  ASSERT_TRUE(RunUntil([&] { return t.barrel->firings() == 1; }, 120));
  const float atFiring = t.puncher->elapsedTime;
  EXPECT_NEAR(atFiring, 0.5f, 3 * Time::FixedDeltaTime()) << "its cycle began with the catch";
  EXPECT_TRUE(t.puncher->enabled()) << "and goes on after the firing";
  EXPECT_GT(Distance(fist->position(), rest), 0.5f) << "the fist is out";
}

}  // namespace
}  // namespace hf::test
