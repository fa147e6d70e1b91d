// Physics components on game objects: bodies come and go with their
// objects, transforms sync both ways, notices reach the right components,
// layers and queries work through the scene.
#include <gtest/gtest.h>

#include <array>

#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace hf {
namespace {

// Records the physics notices its object receives.
class Recorder : public Component {
 public:
  std::vector<std::string> collisions;  // names of the other objects
  std::vector<std::string> triggers;
  // The receiver's own collider in each collision, which may sit on a child object rather than on
  // the receiver itself.
  std::vector<Collider*> ownSides;
  Vec3 lastNormal;
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c.gameObject->name());
    ownSides.push_back(c.thisCollider);
    // Keeps the previous normal when a collision arrives without contact points, since there is no
    // first contact to read.
    if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
  }
  // A trigger notice carries just the other collider, with no contact points or normal to record.
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name()); }
};

class PhysicsComponents : public ::testing::Test {
 protected:
  // Declared before the runner, which takes a reference to it: members are built in order and
  // destroyed in reverse.
  Engine engine;
  Runner runner{engine, PhysicsWorld::kFixedStep};  // one physics step per frame
  PhysicsWorld& world() { return PhysicsSystem::Get().world(); }

  GameObject* Ground() {
    GameObject* g = GameObject::Create("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0, the height the
    // tests rely on.
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    return g;
  }
  GameObject* Ball(Vec3 at, float radius = 0.25f) {
    GameObject* b = GameObject::Create("Ball");
    b->transform().SetPosition(at);
    b->AddComponent<Rigidbody>();
    b->AddComponent<SphereCollider>()->SetRadius(radius);
    return b;
  }
};

TEST_F(PhysicsComponents, BodiesFollowTheirObjectsLifecycle) {
  GameObject* ball = Ball({0, 5, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  ASSERT_TRUE(world().IsValid(rb->bodyId()));
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), rb);

  ball->SetActive(false);
  // Checked without a step in between: switching the object off or on must change the world at
  // once.
  EXPECT_EQ(world().BodyCount(), 0);
  ball->SetActive(true);
  EXPECT_EQ(world().BodyCount(), 1);
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), rb);

  // Without its body the collider stays in the world as a static one.
  rb->SetEnabled(false);
  EXPECT_EQ(world().BodyCount(), 0);
  EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  // A collider that loses its body is not removed with it; it reports no attached body but keeps a
  // valid handle.
  EXPECT_TRUE(world().IsValid(ball->GetComponent<SphereCollider>()->colliderId()));
  rb->SetEnabled(true);

  Destroy(ball);
  // Destruction is checked after a frame has run, and the query below confirms that the collider
  // went along with the body.
  runner.Step();
  EXPECT_EQ(world().BodyCount(), 0);
  std::array<ColliderId, 4> out;
  EXPECT_EQ(world().OverlapSphere({0, 5, 0}, 10, out), 0);
}

TEST_F(PhysicsComponents, SceneUnloadRemovesItsBodies) {
  Scene* level = engine.scenes().CreateScene("Level");
  engine.scenes().SetActiveScene(level);
  Ball({0, 5, 0});
  Ground();
  // The ground has a collider but no Rigidbody, so it does not count as a body.
  ASSERT_EQ(world().BodyCount(), 1);
  engine.scenes().UnloadSceneAsync("Level");
  // Unloading is asynchronous, so frames have to run before the world is checked. The overlap
  // query then covers the static ground, which the body count would miss.
  runner.RunFrames(2);
  EXPECT_EQ(world().BodyCount(), 0);
  std::array<ColliderId, 4> out;
  EXPECT_EQ(world().OverlapBox({}, {50, 50, 50}, out), 0);
}

TEST_F(PhysicsComponents, TransformsSyncBothWays) {
  GameObject* ball = Ball({0, 5, 0});
  runner.RunFrames(10);
  const float fallen = ball->transform().position().y;
  EXPECT_LT(fallen, 5) << "the simulation moves the transform";
  EXPECT_NEAR(fallen, ball->GetComponent<Rigidbody>()->position().y, 1e-6f);

  ball->transform().SetPosition({3, 10, 0});  // game code moves it: a jump
  // The written position must win over the body's old one. After eleven steps of falling the speed
  // is about 2.2 m/s, so this step lowers the ball by roughly 0.04 m, which still leaves it above
  // 9.9.
  runner.Step();
  EXPECT_NEAR(ball->transform().position().x, 3, 1e-5f);
  EXPECT_GT(ball->transform().position().y, 9.9f);

  // A static collider moved by game code moves in the world too.
  GameObject* wall = GameObject::Create("Wall");
  wall->AddComponent<BoxCollider>();
  // The collider is added at the origin and moved afterwards, so the query at z = 20 finds it only
  // if the move reached the world.
  wall->transform().SetPosition({0, 0, 20});
  runner.Step();
  std::array<Collider*, 2> hits;
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 20}, 0.1f, hits), 1);
}

TEST_F(PhysicsComponents, NestedBodiesKeepTheirOwnPoses) {
  // A body under another body, the inner one made first: each transform
  // must show its own body after the step, however they are written.
  GameObject* outer = GameObject::Create("Outer");
  GameObject* inner = GameObject::Create("Inner");
  inner->transform().SetParent(&outer->transform(), false);
  inner->transform().SetLocalPosition({0, 0, 2});
  inner->AddComponent<SphereCollider>();
  auto* innerBody = inner->AddComponent<Rigidbody>();
  innerBody->SetUseGravity(false);
  outer->AddComponent<SphereCollider>();
  auto* outerBody = outer->AddComponent<Rigidbody>();
  // Ten steps drop the outer body by about 0.2 m. Writing its pose also shifts the child
  // transform, so the inner pose has to end up correct whichever body is written first.
  runner.RunFrames(10);
  EXPECT_LT(outer->transform().position().y, -0.05f) << "the outer body falls";
  EXPECT_EQ(inner->transform().position(), innerBody->position()) << "the inner one floats";
  EXPECT_NEAR(inner->transform().position().y, 0, 1e-5f);
  EXPECT_EQ(outer->transform().position(), outerBody->position());
}

TEST_F(PhysicsComponents, ChildCollidersShapeOneBody) {
  GameObject* body = GameObject::Create("Dumbbell");
  body->transform().SetPosition({0, 3, 0});
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  for (float z : {-1.0f, 1.0f}) {
    GameObject* end = GameObject::Create("End");
    end->transform().SetParent(&body->transform());
    end->transform().SetLocalPosition({0, 0, z});
    end->AddComponent<SphereCollider>();
    EXPECT_EQ(end->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
  }
  // Equal spheres at z = -1 and z = 1 balance at the body's origin, so the push at z = 1 has a
  // lever arm of 1 m.
  EXPECT_NEAR(rb->worldCenterOfMass().z, 0, 1e-5f);
  rb->AddForceAtPosition({0, 10, 0}, {0, 3, 1}, ForceMode::Impulse);
  runner.Step();
  // An upward push offset along z turns the body about x. The absolute value leaves the direction
  // of the turn out of the check.
  EXPECT_GT(std::abs(rb->angularVelocity().x), 1) << "an off-centre push turns it";
}

TEST_F(PhysicsComponents, RescalingAnObjectResizesItsColliders) {
  // A static platform stretched after it exists, and a body whose child
  // collider's parent is rescaled: both shapes follow on the next step.
  GameObject* platform = GameObject::Create("Platform");
  auto* box = platform->AddComponent<BoxCollider>();
  GameObject* body = GameObject::Create("Body");
  body->transform().SetPosition({0, 5, 0});
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* knob = GameObject::Create("Knob");
  knob->transform().SetParent(&body->transform());
  auto* sphere = knob->AddComponent<SphereCollider>();
  sphere->SetRadius(0.5f);
  // A moving body with its collider on its own object: the step's pose
  // write-back must not hide a rescale made after it.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().SetPosition({5, 5, 0});
  auto* crateBody = crate->AddComponent<Rigidbody>();
  crateBody->SetUseGravity(false);
  // Keeps the crate moving so that each step has a new pose to write back to its transform.
  crateBody->SetVelocity({1, 0, 0});
  auto* crateBox = crate->AddComponent<BoxCollider>();
  runner.Step();
  // The steps before the rescale let the bodies and their transforms settle into normal syncing,
  // so the later change is seen as a rescale and not as part of creation.
  runner.Step();
  EXPECT_NEAR(box->bounds().extents.z, 0.5f, 1e-3f);

  platform->transform().SetLocalScale({1, 1, 14});
  body->transform().SetLocalScale({2, 2, 2});
  crate->transform().SetLocalScale({3, 3, 3});
  runner.Step();
  // Extents are half sizes: the 1 m box stretched by 14 gives 7. Likewise the 0.5 m sphere under a
  // parent scaled by 2 gives 1, and the crate scaled by 3 gives 1.5.
  EXPECT_NEAR(box->bounds().extents.z, 7, 1e-3f);
  EXPECT_NEAR(sphere->bounds().extents.x, 1, 1e-3f);
  EXPECT_NEAR(crateBox->bounds().extents.x, 1.5f, 1e-3f);
  std::array<Collider*, 4> hits{};
  // The probe at z = 6.5 lies inside the new half length of 7 but far outside the old one of 0.5,
  // so a hit means the shape itself grew, not just the reported bounds.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.2f, 6.5f}, 0.1f, hits), 1)
      << "the far end of the stretched platform is solid";
}

TEST_F(PhysicsComponents, NoticesReachColliderAndBodyObjectsOnce) {
  GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<Recorder>();
  // The ball's collider sits on a child object; both objects hear about it.
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0, 1, 0});
  ball->AddComponent<Rigidbody>();
  auto* ballLog = ball->AddComponent<Recorder>();
  GameObject* shell = GameObject::Create("Shell");
  shell->transform().SetParent(&ball->transform(), false);
  auto* shellCollider = shell->AddComponent<SphereCollider>();
  shellCollider->SetRadius(0.25f);
  auto* shellLog = shell->AddComponent<Recorder>();
  GameObject* gate = GameObject::Create("Gate");
  gate->transform().SetPosition({0, 0.5f, 0});
  // A 1 m box centred at 0.5 fills y from 0 to 1, so the ball passes through it on the way to the
  // ground. The gate also touches the ground's top face, but two static colliders exchange no
  // notice.
  gate->AddComponent<BoxCollider>()->SetIsTrigger(true);
  auto* gateLog = gate->AddComponent<Recorder>();

  // Two seconds cover the fall and a long rest, so a notice repeated during lasting contact would
  // show up as extra entries in the lists below.
  runner.RunFrames(100);
  // The other side is named after the object holding the collider, hence Shell and not Ball.
  EXPECT_EQ(groundLog->collisions, std::vector<std::string>{"Shell"});
  EXPECT_EQ(shellLog->collisions, std::vector<std::string>{"Ground"});
  EXPECT_EQ(ballLog->collisions, std::vector<std::string>{"Ground"});
  EXPECT_EQ(ballLog->ownSides, std::vector<Collider*>{shellCollider});
  EXPECT_NEAR(ballLog->lastNormal.y, 1, 1e-3f) << "out of the ground, towards the ball";
  // Each receiver gets the normal pointing towards itself, so the two sides of one contact see
  // opposite signs.
  EXPECT_NEAR(groundLog->lastNormal.y, -1, 1e-3f);
  EXPECT_EQ(gateLog->triggers, std::vector<std::string>{"Shell"});
  EXPECT_EQ(ballLog->triggers, std::vector<std::string>{"Gate"});
  EXPECT_EQ(shellLog->triggers, std::vector<std::string>{"Gate"});
}

TEST_F(PhysicsComponents, LayersComeFromTheConfigAndObjectLayerChangesApply) {
  ASSERT_EQ(Physics::NameToLayer("Ragdoll"), 8) << "config/PhysicsLayers.json";
  ASSERT_EQ(Physics::NameToLayer("Ball"), 9);
  EXPECT_EQ(Physics::GetMask({"Ragdoll", "Ball"}), (1u << 8) | (1u << 9));
  // Set as 9 with 10 and read back as 10 with 9, because the ignored pair has no order.
  Physics::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));

  GameObject* ground = Ground();
  GameObject* ball = Ball({0, 0.25f, 0});
  ball->SetLayer(9);
  runner.RunFrames(25);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f) << "resting on the ground";
  // The layer changes while the ball is already resting, so the existing contact has to be
  // dropped, not just new ones prevented.
  ground->SetLayer(10);
  runner.RunFrames(25);
  EXPECT_LT(ball->transform().position().y, -0.5f) << "falls through once the layers ignore";

  std::array<Collider*, 4> hits;
  // The mask holds layer 10 alone, so the query returns the ground under its new layer.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, -0.5f, 0}, {1, 0.1f, 1}, hits, {}, 1u << 10), 1);
  EXPECT_EQ(hits[0], ground->GetComponent<BoxCollider>());
  RaycastHit hit;
  // The inverted mask leaves out layer 9, so the ray passes any ball in its way and stops at the
  // ground's top face at y = 0.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, Physics::kInfinity, ~(1u << 9)));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
}

TEST_F(PhysicsComponents, KinematicFlagAndConstraintsFromComponentFields) {
  GameObject* ball = Ball({0, 5, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  runner.RunFrames(10);
  // An exact comparison: a kinematic body must not pick up even one step of gravity.
  EXPECT_EQ(ball->transform().position().y, 5);
  rb->SetKinematic(false);
  RigidbodyConstraints c;
  c.freezePositionX = true;
  rb->SetConstraints(c);
  rb->AddForce({5, 0, 5}, ForceMode::VelocityChange);
  runner.RunFrames(10);
  EXPECT_EQ(ball->transform().position().x, 0);
  // A velocity change of 5 over ten steps moves the ball about 5 * 0.2 = 1 m in z, while the
  // frozen x stays at exactly 0 and gravity acts again in y.
  EXPECT_GT(ball->transform().position().z, 0.5f);
  EXPECT_LT(ball->transform().position().y, 5);
}

}  // namespace
}  // namespace hf
