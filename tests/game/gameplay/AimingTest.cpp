// Aiming and launching the ragdoll with scripted pointer input in the shot
// range fixture (ragdoll on a platform, three hoops, follow camera holding
// the ragdoll at 0.3 / 0.6 of the screen).
#include <cmath>

#include "engine/render/FollowCamera.h"
#include "engine/ui/Image.h"
#include "game/gameplay/LevelCamera.h"
#include "game/gameplay/TiltButton.h"
#include "game/level/Powerup.h"
#include "game/ui/UISettings.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

class Aiming : public FlightTest {};

TEST_F(Aiming, DragMapsToDirectionAndPush) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  const float full = r.launchLineLengthMax;
  const float half =
      r.launchForceMin + (r.launchForceMax - r.launchForceMin) * r.launchForceCurve.Evaluate(0.5f);
  struct Case {
    const char* what;
    Vec2 pointerMove;  // pixels, y up
    Vec3 direction;
    float force;
  };
  const float s = std::sqrt(0.5f);
  const Case cases[] = {
      {"lower left flies up and right", {-240, -240}, {0, s, s}, r.launchForceMax},
      {"left flies right", {-full / 2, 0}, {0, 0, 1}, half},
      {"down flies up", {0, -full}, {0, 1, 0}, r.launchForceMax},
      {"longer than the longest counts as the longest",
       {-3 * full, 0},
       {0, 0, 1},
       r.launchForceMax},
      {"no movement: no direction, the smallest push", {0, 0}, {0, 0, 0}, r.launchForceMin},
  };
  r.cursorStart = {400, 300, 0};
  for (const Case& c : cases) {
    Vec2 drag = r.DragVector(Vec2{400, 300} + c.pointerMove);
    Vec3 d = r.LaunchDirection(drag);
    EXPECT_NEAR(d.x, c.direction.x, 1e-5f) << c.what;
    EXPECT_NEAR(d.y, c.direction.y, 1e-5f) << c.what;
    EXPECT_NEAR(d.z, c.direction.z, 1e-5f) << c.what;
    EXPECT_NEAR(r.LaunchForce(drag), c.force, 1e-2f) << c.what;
  }
}

TEST_F(Aiming, ArrowStartsWhereTheCameraHoldsTheRagdollAndIsCapped) {
  const Vec2 anchor{0.3f * kW, (1 - 0.6f) * kH};  // the fixture's framing
  struct Case {
    Vec2 move;
    float length;
  };
  const float longest = 300;  // the template's launchLineLengthMax
  float shortWidth = 0;
  Color shortColor;
  for (Case c : {Case{{-120, -90}, 150}, Case{{-600, -800}, longest}}) {
    TearDown();
    SetUp();
    Load("ShotRange");
    Ragdoll& r = TheRagdoll();
    // The finger goes down away from the anchor: only its movement counts.
    Vec2 finger{900, 500};
    auto s = std::make_shared<ScriptedInput>();
    s->PointerDown(0, finger).PointerMove(0.1, finger + c.move);
    Play(s);
    RunFrames(12);
    ASSERT_TRUE(r.isDragging);
    ScreenLine* line = r.launchLine();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_NEAR(line->points[0].x, anchor.x, 1e-3f);
    EXPECT_NEAR(line->points[0].y, anchor.y, 1e-3f);
    Vec2 arrow = line->points[1] - line->points[0];
    EXPECT_NEAR(arrow.Length(), c.length, 1e-2f);
    EXPECT_GT(arrow.x, 0) << "the head points the way the ragdoll flies";
    EXPECT_GT(arrow.y, 0);
    EXPECT_TRUE(line->gameObject().activeSelf());
    // The arrow shows the strength: the full drag is wider and of another colour.
    if (c.length < longest) {
      shortWidth = line->width;
      shortColor = line->color;
    } else {
      EXPECT_GT(line->width, shortWidth);
      EXPECT_LT(line->color.g, shortColor.g) << "the strong arrow is not redder";
    }
    // Released: launched, the arrow hidden; a new drag cannot start.
    auto up = std::make_shared<ScriptedInput>();
    up->PointerUp(0);
    Play(up);
    RunFrames(2);
    EXPECT_TRUE(r.hasLaunched);
    EXPECT_FALSE(line->gameObject().activeSelf());
  }
}

// A window resized during an aim moves where the camera holds the ragdoll on
// the screen; the arrow moves with it.
TEST_F(Aiming, TheArrowFollowsTheRagdollWhenTheWindowIsResizedMidAim) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  Vec2 finger{900, 500};
  auto s = std::make_shared<ScriptedInput>();
  s->PointerDown(0, finger).PointerMove(0.1, finger + Vec2{-120, -90});
  Play(s);
  RunFrames(12);
  ASSERT_TRUE(r.isDragging);
  input_->SetScreenSize(1920, 1080);
  input_->PointerMove(InputSystem::kMouse, finger + Vec2{-100, -80});
  RunFrames(2);
  ScreenLine* line = r.launchLine();
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->points[0].x, 0.3f * 1920, 1e-3f);
  EXPECT_NEAR(line->points[0].y, (1 - 0.6f) * 1080, 1e-3f);
}

TEST_F(Aiming, LaunchFliesInThePlaneAndIsReportedOnce) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  Recorder<Ragdoll::Event::Launched> launched;
  const Vec3 start = r.Center();
  for (auto& b : r.Bodies()) {
    if (b.Get() != r.ballRigidbody.Get()) {
      EXPECT_TRUE(b->isKinematic()) << "posed before launch";
    }
  }
  DragFromAnchor({-200, -150});
  ASSERT_TRUE(RunUntilLaunched());
  for (auto& b : r.Bodies()) EXPECT_FALSE(b->isKinematic());
  RunSeconds(0.4);
  EXPECT_EQ(launched.count(), 1u);
  EXPECT_GT(r.Center().y, start.y + 0.5f) << "up";
  EXPECT_GT(r.Center().z, start.z + 1.0f) << "to the right";
  EXPECT_NEAR(r.TargetRigidbody()->position().x, 0, 1e-4f);
  EXPECT_NEAR(r.ballRigidbody->position().x, 0, 1e-4f);
  EXPECT_NEAR(r.TargetRigidbody()->velocity().x, 0, 1e-4f);
  // The launch narrows the follow camera's dead zone.
  EXPECT_FLOAT_EQ(r.followCamera()->deadZoneWidth, 0.1f);
  EXPECT_FLOAT_EQ(r.followCamera()->deadZoneHeight, 0.1f);
}

TEST_F(Aiming, ReleaseWhereThePressBeganDropsTheRagdoll) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  Recorder<Ragdoll::Event::Launched> launched;
  Vec3 a = r.AnchorPoint();
  auto s = std::make_shared<ScriptedInput>();
  s->PointerDown(0, {a.x, a.y}).PointerUp(0.1, {a.x, a.y});
  Play(s);
  ASSERT_TRUE(RunUntilLaunched());
  const Vec3 start = r.Center();
  RunSeconds(0.3);
  EXPECT_EQ(launched.count(), 1u);
  EXPECT_LT(r.Center().y, start.y - 0.05f) << "limp, it falls";
  EXPECT_NEAR(r.Center().z, start.z, 0.1f);
}

// The preview uses the push a continuous force gives the whole figure in one
// step; launched in that mode, the real flight of the centre must follow it.
TEST_F(Aiming, TrajectoryPreviewMatchesTheFlightAtTheStart) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  ASSERT_EQ(r.launchMode, ForceMode::Force);
  r.transform().SetPosition({0, 3, 0});  // in the air: nothing but gravity after the push
  runner_->SetFrameSeconds(PhysicsWorld::kFixedStep);  // one physics step a frame
  RunFrames(1);
  MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::Trajectory});
  EXPECT_TRUE(r.showTrajectory);

  Vec3 a = r.AnchorPoint();
  const Vec2 move{-180, -140};
  auto s = std::make_shared<ScriptedInput>();
  s->PointerDown(0, {a.x, a.y}).PointerMove(0.05, Vec2{a.x, a.y} + move);
  Play(s);
  RunFrames(5);
  ASSERT_TRUE(r.isDragging);
  EXPECT_EQ(r.launchLine(), nullptr) << "no arrow while the preview is on";
  LineRenderer* line = r.trajectoryLine();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->positions.size(), size_t(r.trajectorySegmentCount));
  const std::vector<Vec3> preview = line->positions;
  EXPECT_LT(line->widths.front(), line->widths.back());
  EXPECT_GT(line->colors.front().a, line->colors.back().a);

  auto up = std::make_shared<ScriptedInput>();
  up->PointerUp(0);
  Play(up);
  RunFrames(1);  // the release; the push acts in the next step
  ASSERT_TRUE(r.hasLaunched);
  EXPECT_FALSE(line->gameObject().activeSelf());
  // The preview follows the figure's centre of mass (Center() is the plain
  // mean of the bodies' centres, which the heavy pelvis outruns at first).
  auto massCentre = [&] {
    Vec3 sum;
    for (auto& b : r.Bodies()) sum = sum + b->worldCenterOfMass() * b->mass();
    return sum * (1 / r.Mass());
  };
  const Vec3 c0 = massCentre();
  const int stepsPerPoint = int(std::lround(r.timeStep / PhysicsWorld::kFixedStep));
  for (int i = 1; i <= 4; ++i) {
    RunFrames(stepsPerPoint);
    Vec3 flown = massCentre() - c0;
    Vec3 predicted = preview[size_t(i)] - preview[0];
    // Stepped integration trails the exact parabola by |g| dt t / 2.
    const float t = float(i) * r.timeStep;
    const float lag = 0.5f * 9.81f * float(PhysicsWorld::kFixedStep) * t;
    EXPECT_NEAR(flown.y, predicted.y - lag, 0.01f) << "point " << i;
    EXPECT_NEAR(flown.z, predicted.z, 0.01f) << "point " << i;
  }
}

TEST_F(Aiming, NoDragWhileAPortalIsBeingPlaced) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  Recorder<Ragdoll::Event::Launched> launched;
  MessageBroker::Default().Publish(
      LevelCamera::Event::PhaseChanged{LevelCamera::Phase::PlaceEntrance});
  MessageBroker::Default().Publish(LevelCamera::Event::PhaseChanged{LevelCamera::Phase::PlaceExit});
  ASSERT_TRUE(r.IsPlacingPortal()) << "kept through both phases";
  DragFromAnchor({-200, -150});
  RunSeconds(0.6);
  EXPECT_FALSE(r.hasLaunched);
  EXPECT_FALSE(r.isDragging);
  EXPECT_EQ(launched.count(), 0u);
  EXPECT_EQ(r.launchLine(), nullptr);

  MessageBroker::Default().Publish(LevelCamera::Event::PhaseChanged{LevelCamera::Phase::Idle});
  DragFromAnchor({-200, -150});
  EXPECT_TRUE(RunUntilLaunched()) << "placement over, drags work again";
}

// Two identical shots, one with the left tilt button held: only the held one
// turns about the root's right axis, the way the left button turns.
TEST_F(Aiming, TiltTurnsTheFigureOnlyWhileHeldInFlight) {
  auto spin = [&](bool holdLeft) {
    TearDown();
    SetUp();
    Load("ShotRange");
    Ragdoll& r = TheRagdoll();
    TiltButton& button = *GameObject::Create("Tilt Left")->AddComponent<TiltButton>();
    button.isLeft = true;
    // The finger stays down on the button after the release of the drag.
    Vec3 a = r.AnchorPoint();
    auto s = std::make_shared<ScriptedInput>();
    s->Drag(0, {a.x, a.y}, {a.x - 200, a.y - 150}, 0.25).PointerDown(0.35, {100, 100});
    Play(s);
    if (holdLeft) button.OnPointerDown();
    EXPECT_TRUE(RunUntilLaunched());
    RunSeconds(0.4);
    float w = r.TargetRigidbody()->angularVelocity().x;
    button.OnPointerUp();
    EXPECT_FALSE(*Ragdoll::isHoldingLeft);
    return w;
  };
  const float free = spin(false), held = spin(true);
  EXPECT_LT(held, free - 0.5f);
}

TEST_F(Aiming, ZoomInFlightFollowsTheSetting) {
  struct Case {
    const char* what;
    int stored;  // -1: never stored
    float expected;
  };
  // The fixture's lens is 50 degrees; 60 is reached after 0.2 s at 50 deg/s.
  for (Case c :
       {Case{"default zooms", -1, 60}, Case{"on zooms", 1, 60}, Case{"off keeps", 0, 50}}) {
    TearDown();
    SetUp();
    if (c.stored >= 0) SettingsStore::Get().SetInt("IsZoomedIn", c.stored);
    Load("ShotRange");
    FollowCamera* cam = TheRagdoll().followCamera();
    ASSERT_NE(cam, nullptr);
    DragFromAnchor({-200, -150});
    ASSERT_TRUE(RunUntilLaunched());
    RunFrames(3);
    if (c.expected > 50) {
      EXPECT_GT(cam->fieldOfView, 50) << c.what;
      EXPECT_LT(cam->fieldOfView, 55) << c.what << ": at most 50 degrees a second";
    }
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(cam->fieldOfView, c.expected) << c.what;
  }
}

TEST_F(Aiming, TiltButtonsAreTransparentUntilAnOpacityIsStored) {
  TiltButton& fresh = *GameObject::Create("Tilt")->AddComponent<TiltButton>();
  EXPECT_EQ(fresh.opacity(), 0);
  SettingsStore::Get().SetFloat("Opacity", 0.6f);
  EXPECT_EQ(fresh.opacity(), 0) << "until the settings screens announce it";
  MessageBroker::Default().Publish(UISettings::Events::UpdateButtonOpacity{});
  EXPECT_FLOAT_EQ(fresh.opacity(), 0.6f);
}

// The shade behind the arrow follows the opacity (nothing shows at 0), and a
// held button looks held; hidden while held, it lets go of the ragdoll.
TEST_F(Aiming, TiltButtonsShowTheirOpacityAndTheirPress) {
  for (float opacity : {0.0f, 0.6f}) {
    SCOPED_TRACE(opacity);
    SettingsStore::Get().SetFloat("Opacity", opacity);
    GameObject* go = GameObject::Create("Tilt Left");
    auto* arrow = go->AddComponent<ui::Image>();
    GameObject* discObject = GameObject::Create("Disc");
    auto* disc = discObject->AddComponent<ui::Image>();
    disc->color = Color{0.1f, 0.1f, 0.2f, 0.35f};
    auto* button = go->AddComponent<TiltButton>();
    button->isLeft = true;
    button->disc = disc;
    button->RefreshOpacity();
    EXPECT_FLOAT_EQ(arrow->color.a, opacity);
    EXPECT_FLOAT_EQ(disc->color.a, 0.35f * opacity) << "no dark disc at opacity 0";
    EXPECT_FLOAT_EQ(disc->color.r, 0.1f) << "the shade keeps its colour";

    button->OnPointerDown();
    EXPECT_TRUE(*Ragdoll::isHoldingLeft);
    EXPECT_LT(go->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(disc->color.a, button->pressedShadeAlpha * opacity);
    go->SetActive(false);
    EXPECT_FALSE(*Ragdoll::isHoldingLeft) << "a hidden button gets no pointer-up";
    go->SetActive(true);
    EXPECT_FALSE(button->pressed());
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(disc->color.a, 0.35f * opacity);
  }
}

}  // namespace
}  // namespace hf::test
