// A Box2D world for flat mechanisms such as the prize wheel: bodies with box
// and circle fixtures, some of them triggers, stepped on the same fixed
// 0.02 s step as the 3D world.
//
// Contract:
// - Step() advances one step. Trigger entries and exits found during it are
//   readable after it, until the next Step(), sorted by fixture ids; a pair
//   with a trigger on either side is reported, solid pairs are not.
// - Box2D only finds contacts when one side is dynamic and awake, so a
//   spinning wheel should be a dynamic body; `pinned` holds it in place on a
//   hinge so that gravity and pushes cannot move it.
// - Angles are in degrees, angular velocities in radians per second.
// Invalid handles are logged and the call does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/FixedStep.h"
#include "engine/core/Math.h"

namespace hf {

struct Body2DId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = never valid
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const Body2DId&) const = default;
};

struct Fixture2DId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const Fixture2DId&) const = default;
};

enum class Body2DType { Static, Kinematic, Dynamic };

struct Body2DDesc {
  Body2DType type = Body2DType::Dynamic;
  Vec2 position;
  float angle = 0;  ///< degrees
  float gravityScale = 1;
  float angularDamping = 0;
  bool allowSleep = true;
  bool pinned = false;  ///< dynamic body held at its position by a hinge
  uint64_t userData = 0;
};

enum class Shape2DType { Box, Circle };

struct Fixture2DDesc {
  Shape2DType shape = Shape2DType::Box;
  Vec2 size{1, 1};      ///< box: full width and height
  float radius = 0.5f;  ///< circle
  Vec2 center;          ///< in the body frame
  float angle = 0;      ///< box rotation in the body frame, degrees
  bool isTrigger = false;
  float density = 1;
  float friction = 0.2f;
  float restitution = 0;
  uint64_t userData = 0;
};

struct Trigger2DEvent {
  Fixture2DId trigger;
  Fixture2DId other;
};

class PhysicsWorld2D {
 public:
  static constexpr float kFixedStep = hf::kFixedStep;

  explicit PhysicsWorld2D(Vec2 gravity = {0, -9.81f});
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  void Step();

  Body2DId CreateBody(const Body2DDesc& desc);
  void DestroyBody(Body2DId body);  ///< also its fixtures
  bool IsValid(Body2DId body) const;

  Fixture2DId CreateFixture(Body2DId body, const Fixture2DDesc& desc);
  void DestroyFixture(Fixture2DId fixture);
  bool IsValid(Fixture2DId fixture) const;
  Body2DId BodyOf(Fixture2DId fixture) const;
  uint64_t UserData(Fixture2DId fixture) const;

  Vec2 Position(Body2DId body) const;
  void SetPosition(Body2DId body, Vec2 p);
  float Angle(Body2DId body) const;  ///< degrees, unwrapped
  void SetAngle(Body2DId body, float degrees);
  Vec2 Velocity(Body2DId body) const;
  void SetVelocity(Body2DId body, Vec2 v);
  float AngularVelocity(Body2DId body) const;
  /// Wakes the body. Box2D turns a body at most a quarter turn per step
  /// (78.5 rad/s at 0.02 s).
  void SetAngularVelocity(Body2DId body, float radiansPerSecond);

  bool IsAwake(Body2DId body) const;
  /// Stops the body (velocities become zero) until something wakes it.
  void Sleep(Body2DId body);
  void WakeUp(Body2DId body);
  void SetSleepingAllowed(Body2DId body, bool allowed);

  std::span<const Trigger2DEvent> TriggerEnters() const;
  std::span<const Trigger2DEvent> TriggerExits() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hf
