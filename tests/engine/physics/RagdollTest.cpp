// The ragdoll template: it holds together, holds the ball until the hand
// joints go, and falls down stairs identically in two fresh worlds.
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace hf {
namespace {

// Ten 0.3 m steps going down along +z, the top one under the ragdoll's feet.
void Stairs() {
  for (int i = 0; i < 10; ++i) {
    GameObject* step = GameObject::Create("Step");
    // The centre sits half a step's height below its top face, so step i has its top at -0.3 * i.
    // Step 3, for example, is centred at y = -1.05, z = 1.2 with its top at -0.9.
    step->transform().SetPosition({0, -0.15f - 0.3f * i, 0.4f * i});
    step->AddComponent<BoxCollider>()->SetSize({3, 0.3f, 0.4f});
  }
}

// Returns null when the ragdoll has no part of that name. The ragdoll itself must not be null.
GameObject* Part(GameObject* ragdoll, const char* name) {
  Transform* t = ragdoll->transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

TEST(PhysicsRagdoll, TemplateBuildsLimbsJointsAndHeldBall) {
  Engine engine;
  GameObject* ragdoll = InstantiateTemplate("TestRagdoll");
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ(PhysicsSystem::Get().world().BodyCount(), 12);  // 11 limbs and the ball
  int character = 0, fixed = 0;
  // Asking for the base type finds both kinds of joint; the casts below sort them. Ten joints are
  // the fewest that can link eleven limbs, and the two fixed ones hold the ball.
  for (auto* j : ragdoll->GetComponentsInChildren<Joint>()) {
    EXPECT_TRUE(j->isConnected()) << j->gameObject().name();
    character += dynamic_cast<CharacterJoint*>(j) != nullptr;
    fixed += dynamic_cast<FixedJoint*>(j) != nullptr;
  }
  EXPECT_EQ(character, 10);
  EXPECT_EQ(fixed, 2);
}

TEST(PhysicsRagdoll, BallStaysInTheHandsUntilTheJointsAreDestroyed) {
  Engine engine;
  Runner runner(engine, PhysicsWorld::kFixedStep);
  GameObject* ragdoll = InstantiateTemplate("TestRagdoll");
  GameObject* ball = Part(ragdoll, "Ball");
  GameObject* hand = Part(ragdoll, "LowerArmL");
  auto* pelvis = Part(ragdoll, "Pelvis")->GetComponent<Rigidbody>();
  // Recomputed on each call, so it can be compared with the value taken before the first frame.
  auto offset = [&] { return ball->transform().position() - hand->transform().position(); };
  const Vec3 held = offset();
  runner.RunFrames(30);  // falling together, weightless relative to each other
  EXPECT_LT(Distance(offset(), held), 0.02f);

  pelvis->SetKinematic(true);  // hold the body still and throw the ball
  // Each lower arm has its own fixed joint to the ball, and both must go: either one alone would
  // still hold it.
  for (auto* arm : {hand, Part(ragdoll, "LowerArmR")}) Destroy(arm->GetComponent<FixedJoint>());
  // VelocityChange ignores mass, so the ball leaves at 5 m/s. In 25 frames, half a second, it gets
  // about 2.5 m away, well over the 1 m checked.
  ball->GetComponent<Rigidbody>()->AddForce({0, 0, 5}, ForceMode::VelocityChange);
  runner.RunFrames(25);
  EXPECT_GT(Distance(offset(), held), 1) << "released, the ball flies off";
}

// Builds its own engine, which is gone by the time it returns, so two calls share no world. The
// checks inside use EXPECT because gtest's ASSERT macros only work in functions returning void.
std::vector<uint64_t> FallDownStairs(int steps) {
  Engine engine;
  Runner runner(engine, PhysicsWorld::kFixedStep);
  Stairs();
  GameObject* ragdoll = InstantiateTemplate("TestRagdoll");
  ragdoll->transform().SetPosition({0, 0.05f, 0});
  auto* pelvis = Part(ragdoll, "Pelvis")->GetComponent<Rigidbody>();
  // Taken after the ragdoll is placed, so the drop is measured from the top of the stairs.
  const float startY = pelvis->position().y;
  pelvis->AddForce({0, 0, 3}, ForceMode::VelocityChange);  // a shove down the stairs
  std::vector<uint64_t> hashes;
  PhysicsWorld& world = PhysicsSystem::Get().world();
  for (int i = 0; i < steps; ++i) {
    runner.Step();
    // One hash per step, not just a final one, lets the caller name the step where two runs part.
    hashes.push_back(world.StateHash());
  }
  // A drop of 1 m is more than three steps of 0.3 m.
  EXPECT_LT(pelvis->position().y, startY - 1) << "it went down the stairs";
  for (auto* part : ragdoll->GetComponentsInChildren<Rigidbody>()) {
    // The ball is not a limb, so its distance from the pelvis is not limited here.
    if (part->gameObject().name() == "Ball") continue;
    EXPECT_LT(Distance(part->position(), pelvis->position()), 1.2f)
        << part->gameObject().name() << " stays on the body";
  }
  return hashes;
}

TEST(PhysicsRagdoll, FallingDownStairsIsBitIdenticalInFreshWorlds) {
  const std::vector<uint64_t> first = FallDownStairs(250);
  const std::vector<uint64_t> second = FallDownStairs(250);
  ASSERT_EQ(first.size(), second.size());
  // Stops at the first difference, since the steps after it would most likely differ too and only
  // add noise.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
}

}  // namespace
}  // namespace hf
