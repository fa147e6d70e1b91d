// The wheel built from components: a spinner sets the angular velocity every
// physics step, and the pointer's component hears each peg go by.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/PhysicsSystem2D.h"

namespace hf {
namespace {

class Spinner : public Component {
 public:
  float speed = -4;  // rad/s, clockwise
  void FixedUpdate() override { GetBody()->SetAngularVelocity(speed); }
  Rigidbody2D* GetBody() { return gameObject().GetComponent<Rigidbody2D>(); }
};

class PegCounter : public Component, public TriggerReceiver2D {
 public:
  std::vector<std::string> pegs;
  void OnTriggerEnter2D(Collider2D& other) override { pegs.push_back(other.gameObject().name()); }
};

TEST(PhysicsWheel2D, PointerHearsEveryPegOnTheFixedStep) {
  Engine engine;
  Runner runner(engine, PhysicsWorld2D::kFixedStep);
  GameObject* wheel = GameObject::Create("Wheel");
  auto* body = wheel->AddComponent<Rigidbody2D>();
  body->SetPinned(true);
  auto* spinner = wheel->AddComponent<Spinner>();
  auto* wheelLog = wheel->AddComponent<PegCounter>();
  for (int k = 0; k < 4; ++k) {
    GameObject* peg = GameObject::Create("Peg" + std::to_string(k));
    peg->transform().SetParent(&wheel->transform(), false);
    const float a = (135 + 90 * k) * kDeg2Rad;  // the first peg 45 degrees before the pointer
    peg->transform().SetLocalPosition({std::cos(a), std::sin(a), 0});
    auto* box = peg->AddComponent<BoxCollider2D>();
    box->SetSize({0.06f, 0.06f});
    box->SetIsTrigger(true);
    EXPECT_EQ(box->attachedRigidbody(), body);
  }
  GameObject* pointer = GameObject::Create("Pointer");
  pointer->transform().SetPosition({0, 1, 0});
  pointer->AddComponent<BoxCollider2D>()->SetSize({0.06f, 0.2f});
  auto* pointerLog = pointer->AddComponent<PegCounter>();

  // A turn and a half at 4 rad/s: 45 + 90 * k degrees pass 6 pegs.
  const int steps = int(std::lround(1.5f * 2 * kPi / (4 * PhysicsWorld2D::kFixedStep)));
  runner.RunFrames(steps);
  EXPECT_EQ(pointerLog->pegs,
            (std::vector<std::string>{"Peg0", "Peg1", "Peg2", "Peg3", "Peg0", "Peg1"}));
  EXPECT_EQ(wheelLog->pegs.size(), 6u) << "the body's object hears its fixtures' entries";
  EXPECT_NEAR(wheel->transform().eulerAngles().z, 180, 1) << "the transform turns with the body";

  // Moving the pointer away by hand: the pegs no longer reach it.
  pointer->transform().SetPosition({0, 3, 0});
  runner.RunFrames(steps);
  EXPECT_EQ(pointerLog->pegs.size(), 6u);

  spinner->SetEnabled(false);
  body->Sleep();
  runner.RunFrames(20);
  EXPECT_FALSE(body->IsAwake());
  EXPECT_EQ(pointerLog->pegs.size(), 6u);
}

}  // namespace
}  // namespace hf
