// The particle simulation: emission by rate and bursts, lifetimes, gravity,
// colour and size over life, the play/stop/pause/clear controls and child
// systems, stepped on a fixed clock.
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"

namespace hf {
namespace {

// Steps emitters by hand with this fixed time step, so particle counts and positions can be worked
// out in advance. Tests start from settings that emit nothing by themselves, switch on what they
// need, then call Play or Emit and read the live particles back. Play lets the rate and the bursts
// run as time is stepped, while Emit adds particles directly. The same-seed test uses the default
// settings as its base instead.
constexpr float kDt = 0.02f;

// Rounding matters: a float ratio such as 0.1 / 0.02 may land just below 5, and plain truncation
// would then lose a step.
void Step(ParticleEmitter& e, float seconds, Vec3 at = {}) {
  int n = int(std::lround(seconds / kDt));
  for (int i = 0; i < n; ++i) e.Simulate(kDt, at);
}

// A lifetime of 10 s outlasts the runs that rely on it, so the live count equals the number
// emitted. Zero speed keeps particles where they were born.
ParticleSettings Quiet() {
  ParticleSettings s;
  s.emissionRate = 0;
  s.startLifetime = 10;
  s.startSpeed = 0;
  return s;
}

TEST(ParticleEmitter, RateAndBurstsEmitTheRightCounts) {
  struct Case {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    bool looping;
    float duration, run;
    int expected;
  };
  // The looping burst falls at 0, 0.5 and 1.0 s within a run of 1.4 s, giving 3 * 5 = 15. The
  // one-shot case emits for 1.01 s at 25 per second, which is 25.25 and so 25 whole particles,
  // although it runs on to 3 s.
  const Case cases[] = {
      {"rate over one second", 50, {}, true, 5, 1.0f, 50},
      {"burst at the start", 0, {{0, 30}}, false, 1, 0.1f, 30},
      {"burst later on", 0, {{0.5f, 12}}, false, 1, 0.4f, 0},
      {"burst later on, reached", 0, {{0.5f, 12}}, false, 1, 0.6f, 12},
      {"looping repeats bursts", 0, {{0, 5}}, true, 0.5f, 1.4f, 15},
      {"one-shot stops after its duration", 25, {}, false, 1.01f, 3, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s = Quiet();
    s.emissionRate = c.rate;
    s.bursts = c.bursts;
    s.looping = c.looping;
    s.duration = c.duration;
    ParticleEmitter e(s);
    e.Play();
    Step(e, c.run);
    EXPECT_EQ(e.particleCount(), c.expected);
  }
}

TEST(ParticleEmitter, ParticlesDieAfterTheirLifetime) {
  ParticleSettings s = Quiet();
  s.bursts = {{0, 20}};
  s.looping = false;
  s.duration = 0.5f;
  s.startLifetime = {0.5f, 1.0f};
  ParticleEmitter e(s);
  e.Play();
  Step(e, 0.4f);
  EXPECT_EQ(e.particleCount(), 20);
  Step(e, 0.3f);
  EXPECT_GT(e.particleCount(), 0);
  EXPECT_LT(e.particleCount(), 20);
  Step(e, 0.4f);
  EXPECT_EQ(e.particleCount(), 0);
  EXPECT_FALSE(e.isAlive());
  EXPECT_FALSE(e.isPlaying());
}

TEST(ParticleEmitter, MotionGravityColourAndSizeOverLife) {
  ParticleSettings s = Quiet();
  s.startSpeed = 4;
  s.coneAngle = 0;  // straight along the emitter's forward
  s.gravityModifier = 1;
  s.startLifetime = 2;
  s.startSize = 1;
  s.endSizeMultiplier = 0;
  s.startColor = Color{1, 0.5f, 0, 1};
  s.colorOverLife = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
  ParticleEmitter e(s);
  // Forward is +z turned to point up (+y).
  Quat up = Quat::LookRotation({0, 1, 0}, {0, 0, 1});
  // Emit takes no position, so this step hands the emitter its pose before the particle is born.
  e.Simulate(kDt, {0, 1, 0}, up);
  e.Emit(1);
  for (int i = 0; i < 50; ++i) e.Simulate(kDt, {0, 1, 0}, up);  // 1 s
  ASSERT_EQ(e.particleCount(), 1);
  const Particle& p = e.particles()[0];
  // Semi-implicit Euler over 50 steps: v = 4 - 9.81 t, y close to 1 + 4t - 9.81 t^2 / 2.
  EXPECT_NEAR(p.velocity.y, 4 - 9.81f, 1e-3f);
  // The stepped sum falls 9.81 * 0.02 / 2 = 0.098 further than the exact curve, which the
  // tolerance of 0.15 allows for.
  EXPECT_NEAR(p.position.y, 1 + 4 - 9.81f / 2, 0.15f);
  EXPECT_NEAR(p.position.x, 0, 1e-4f);
  // At 1 s of a 2 s life, size has gone halfway from 1 to 0 and alpha likewise. Green stays at 0.5
  // * 1.
  EXPECT_NEAR(p.size, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-6f) << "over-life colour multiplies the start colour";
}

TEST(ParticleEmitter, ConeKeepsDirectionsInsideItsAngle) {
  ParticleSettings s = Quiet();
  s.startSpeed = 1;
  s.coneAngle = 20;
  s.maxParticles = 200;
  ParticleEmitter e(s);
  e.Emit(200);
  for (const Particle& p : e.particles()) {
    // The emitter has its default pose, so z is the cone's axis. Rounding can push a unit vector's
    // z just past 1, where acos gives NaN, hence the clamp.
    float angle = std::acos(std::clamp(p.velocity.Normalized().z, -1.0f, 1.0f)) * kRad2Deg;
    EXPECT_LE(angle, 20.01f);
  }
}

TEST(ParticleEmitter, StopPauseAndClear) {
  ParticleSettings s = Quiet();
  s.emissionRate = 100;
  s.startSpeed = 1;
  ParticleEmitter e(s);
  e.Play();
  Step(e, 0.1f);
  int n = e.particleCount();
  EXPECT_EQ(n, 10);

  e.Pause();
  Vec3 frozen = e.particles()[0].position;
  Step(e, 0.5f);
  EXPECT_EQ(e.particleCount(), n) << "paused: no emission";
  EXPECT_EQ(e.particles()[0].position, frozen) << "paused: no motion";

  // Play ends the pause first, so that Stop is tested on a running emitter.
  e.Play();
  e.Stop();
  EXPECT_FALSE(e.isEmitting());
  Step(e, 0.5f);
  EXPECT_EQ(e.particleCount(), n) << "stopped: live particles carry on";
  EXPECT_TRUE(e.isAlive());

  e.Clear();
  EXPECT_EQ(e.particleCount(), 0);
  e.Play();
  Step(e, 0.1f);
  e.Stop(/*clear=*/true);
  EXPECT_EQ(e.particleCount(), 0);
}

TEST(ParticleEmitter, CapsAtMaxParticles) {
  ParticleSettings s = Quiet();
  s.maxParticles = 25;
  s.bursts = {{0, 100}};
  ParticleEmitter e(s);
  e.Play();
  Step(e, 0.1f);
  EXPECT_EQ(e.particleCount(), 25);
}

TEST(ParticleEmitter, ChildrenFollowTheParent) {
  ParticleSettings s = Quiet();
  s.emissionRate = 50;
  ParticleEmitter parent(s);
  ParticleEmitter& child = parent.AddChild(s, {0, 2, 0});
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  // Stepping the parent alone must advance the child too: 50 per second for 0.2 s gives 10
  // particles.
  Step(parent, 0.2f, {5, 0, 0});
  EXPECT_EQ(child.particleCount(), 10);
  EXPECT_EQ(child.particles()[0].position, (Vec3{5, 2, 0})) << "offset in the parent's frame";
  parent.Pause();
  EXPECT_TRUE(child.isPaused());
  parent.Stop(true);
  EXPECT_FALSE(child.isEmitting());
  EXPECT_EQ(child.particleCount(), 0);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
  ParticleSettings s;
  s.startSpeed = {1, 5};
  s.startLifetime = {1, 2};
  s.seed = 42;
  ParticleEmitter a(s), b(s);
  a.Play();
  b.Play();
  // Running a to the end before b means that random state shared between emitters would make them
  // differ.
  Step(a, 0.5f);
  Step(b, 0.5f);
  ASSERT_EQ(a.particleCount(), b.particleCount());
  for (int i = 0; i < a.particleCount(); ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
  }
}

}  // namespace
}  // namespace hf
