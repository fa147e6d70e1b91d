// A CPU particle system: the simulation only (no GL), so it runs headless and
// tests can step it. Particles are emitted at a rate per second and in timed
// bursts from a cone around the emitter's forward (+z) axis, live for a
// random lifetime, start with a random speed, size and colour, fall with
// gravity * gravityModifier, and take colour (multiplied with the start
// colour) and size over their life. Positions are in world space: moving the
// emitter does not drag particles already out. Child emitters sit at an
// offset in the parent's frame and follow its Play, Stop, Pause and Clear.
// Memory for maxParticles is reserved up front; stepping never allocates.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;

struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  static void Describe(TypeBuilder<FloatRange>& t);
};

struct ParticleBurst {
  float time = 0;  ///< seconds after Play (within each loop)
  int count = 10;
  static void Describe(TypeBuilder<ParticleBurst>& t);
};

struct ColorKey {
  float time;  ///< 0..1 of the particle's life
  Color color;
  static void Describe(TypeBuilder<ColorKey>& t);
};

struct ParticleSettings {
  float duration = 5;  ///< seconds of one emission cycle
  bool looping = true;
  bool playOnStart = true;
  FloatRange startLifetime{1};
  FloatRange startSpeed{5};
  FloatRange startSize{0.2f};
  Color startColor = Color::White();
  /// When set, each particle starts at a random blend of startColor and this.
  std::optional<Color> startColorAlt;
  float gravityModifier = 0;
  float emissionRate = 10;  ///< particles per second
  std::vector<ParticleBurst> bursts;
  float coneAngle =
      25;  ///< degrees from the axis; 0 emits straight along it, 180 in all directions
  float shapeRadius = 0;  ///< particles start at random points of a disc of this radius
  std::vector<ColorKey> colorOverLife;  ///< empty: constant white
  float endSizeMultiplier = 1;          ///< size at death relative to the start, linear
  int maxParticles = 500;
  uint32_t seed = 1;
  static void Describe(TypeBuilder<ParticleSettings>& t);
};

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  Color startColor;
  float size = 1;  ///< current, after size over life
  Color color;     ///< current, after colour over life
};

class ParticleEmitter {
 public:
  explicit ParticleEmitter(ParticleSettings settings = {});

  const ParticleSettings& settings() const { return settings_; }
  /// Replaces the settings; particles already alive keep going.
  void SetSettings(ParticleSettings s);

  void Play();
  /// Stops emitting; live particles finish their lives (or vanish with `clear`).
  void Stop(bool clear = false);
  /// Freezes everything until Play().
  void Pause();
  void Clear();
  /// Emits `count` particles now, whether playing or not.
  void Emit(int count);

  /// Advances by dt seconds with the emitter at `position` turned by `rotation`.
  void Simulate(float dt, Vec3 position, Quat rotation = {});

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isPaused() const { return paused_; }
  /// True while emitting or while particles (here or in children) are alive.
  bool isAlive() const;
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Seconds since Play within the current loop.
  float time() const { return time_; }

  ParticleEmitter& AddChild(ParticleSettings s, Vec3 localOffset = {});
  size_t childCount() const { return children_.size(); }
  ParticleEmitter& child(size_t i) { return *children_[i].emitter; }
  const ParticleEmitter& child(size_t i) const { return *children_[i].emitter; }

 private:
  float Random01();
  float Random(FloatRange r) { return r.min + (r.max - r.min) * Random01(); }
  void Spawn(int count);
  Color ColorAt(float t) const;

  struct Child {
    std::unique_ptr<ParticleEmitter> emitter;
    Vec3 offset;
  };
  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::vector<Child> children_;
  uint64_t rng_;
  bool playing_ = false, emitting_ = false, paused_ = false;
  float time_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the emission rate
  Vec3 position_;
  Quat rotation_;
};

}  // namespace hf
