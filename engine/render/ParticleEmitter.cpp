/*
 * Runs a particle simulation on the CPU. Simulate() stores the pose, steps the children, ages and
 * moves live particles, and then, while emitting, spawns new ones from bursts and the steady rate.
 * Spawn() serves those two sources and Emit(), and draws its randomness from one generator, so
 * results depend on the seed and on the order of calls. Playback calls pass down to the children,
 * each of which keeps its own clock and particles.
 */
#include "engine/render/ParticleEmitter.h"

namespace hf {

ParticleEmitter::ParticleEmitter(ParticleSettings settings) {
  SetSettings(std::move(settings));
}

void ParticleEmitter::SetSettings(ParticleSettings s) {
  settings_ = std::move(s);
  settings_.maxParticles = std::max(settings_.maxParticles, 0);
  // Keeps the cycle length above zero, as the wrap in Simulate() takes a remainder by it.
  settings_.duration = std::max(settings_.duration, 1e-3f);
  particles_.reserve(size_t(settings_.maxParticles));
  // Restarts the random sequence. The + 1 keeps seed 0 from giving an all-zero state, which
  // xorshift could never leave.
  rng_ = settings_.seed * 0x9E3779B97F4A7C15ull + 1;
}

float ParticleEmitter::Random01() {
  // xorshift64*: deterministic per seed, so replays and tests see the same particles.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never reaches
  // 1.
  return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1u << 24);
}

void ParticleEmitter::Play() {
  // While already emitting, the clock is left alone, so Play() after Pause() resumes mid-cycle.
  // After Stop() or a finished cycle it starts again from 0.
  if (!playing_ || !emitting_) {
    time_ = 0;
    emitDebt_ = 0;
  }
  playing_ = emitting_ = true;
  paused_ = false;
  for (auto& c : children_) c.emitter->Play();
}

void ParticleEmitter::Stop(bool clear) {
  // playing_ stays set until Simulate() finds nothing alive. Lifting the pause lets the remaining
  // particles finish.
  emitting_ = false;
  paused_ = false;
  if (clear) Clear();
  for (auto& c : children_) c.emitter->Stop(clear);
}

void ParticleEmitter::Pause() {
  paused_ = true;
  for (auto& c : children_) c.emitter->Pause();
}

void ParticleEmitter::Clear() {
  particles_.clear();
  for (auto& c : children_) c.emitter->Clear();
}

void ParticleEmitter::Emit(int count) {
  // Uses the pose from the latest Simulate() and does not reach the children.
  Spawn(count);
}

bool ParticleEmitter::isAlive() const {
  if ((playing_ && emitting_) || !particles_.empty()) return true;
  for (const auto& c : children_) {
    if (c.emitter->isAlive()) return true;
  }
  return false;
}

// Expects keys in ascending time. With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way;
// outside the keys the nearest end colour holds.
Color ParticleEmitter::ColorAt(float t) const {
  const auto& keys = settings_.colorOverLife;
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      return Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1);
    }
  }
  return keys.back().color;
}

void ParticleEmitter::Spawn(int count) {
  const ParticleSettings& s = settings_;
  Vec3 axis = rotation_ * Vec3{0, 0, 1};
  Vec3 ax1 = rotation_ * Vec3{1, 0, 0}, ax2 = rotation_ * Vec3{0, 1, 0};
  for (int i = 0; i < count && int(particles_.size()) < s.maxParticles; ++i) {
    // Direction: uniform over the spherical cap of the cone.
    float cosMax = std::cos(std::clamp(s.coneAngle, 0.0f, 180.0f) * kDeg2Rad);
    // Equal steps in the cosine cover equal areas of a sphere. A 60 degree cone has cosMax 0.5, so
    // a draw of 0.5 gives 0.75, about 41 degrees off the axis.
    float cosT = 1 - Random01() * (1 - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = 2 * kPi * Random01();
    Vec3 dir = axis * cosT + (ax1 * std::cos(phi) + ax2 * std::sin(phi)) * sinT;
    // The square root spreads points evenly over the disc, which would otherwise crowd the centre:
    // a draw of 0.25 lands at half the radius.
    float r = s.shapeRadius * std::sqrt(Random01());
    float phi2 = 2 * kPi * Random01();
    Particle p;
    p.position = position_ + (ax1 * std::cos(phi2) + ax2 * std::sin(phi2)) * r;
    p.velocity = dir * Random(s.startSpeed);
    // Simulate() divides age by this, so it must stay above zero.
    p.lifetime = std::max(1e-3f, Random(s.startLifetime));
    p.startSize = Random(s.startSize);
    p.startColor =
        s.startColorAlt ? Lerp(s.startColor, *s.startColorAlt, Random01()) : s.startColor;
    p.size = p.startSize;
    p.color = p.startColor * ColorAt(0);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt, Vec3 position, Quat rotation) {
  position_ = position;
  rotation_ = rotation;
  // Comes before the pause check, so children get the new pose and each applies its own pause
  // state.
  for (auto& c : children_) c.emitter->Simulate(dt, position + rotation * c.offset, rotation);
  if (paused_ || dt <= 0) return;
  const ParticleSettings& s = settings_;

  // Age and move what is alive; dead particles are swapped out (order does not matter).
  Vec3 g = Vec3{0, -9.81f, 0} * s.gravityModifier;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index does not advance, so the particle moved into this slot is still stepped in this
      // pass.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    float t = p.age / p.lifetime;
    p.size = p.startSize * Lerp(1.0f, s.endSizeMultiplier, t);
    p.color = p.startColor * ColorAt(t);
    ++i;
  }

  if (!emitting_) {
    if (playing_ && !isAlive()) playing_ = false;
    return;
  }
  float before = time_;
  float after = time_ + dt;
  // Bursts whose time falls in (before, after], or at 0 on the first step.
  auto fireBursts = [&](float from, float to, bool includeFrom) {
    for (const auto& b : s.bursts) {
      if ((b.time > from || (includeFrom && b.time == from)) && b.time <= to) Spawn(b.count);
    }
  };
  // Capped at the duration, so bursts set later than that do not fire here. The open lower end
  // leaves a burst at 1.0 out of the step that starts at 1.0.
  fireBursts(before, std::min(after, s.duration), before == 0);
  // Carries fractions between steps: at 10 per second and 0.016 s, each step adds 0.16, so the
  // seventh reaches 1.12, emits one and keeps 0.12. Particles refused by the cap are not owed
  // later.
  emitDebt_ += s.emissionRate * dt;
  int n = int(emitDebt_);
  emitDebt_ -= float(n);
  Spawn(n);
  if (after >= s.duration) {
    if (s.looping) {
      // With a duration of 5, a step from 4.9 to 5.1 continues at 0.1, and the bursts in that
      // first 0.1 s fire now.
      time_ = std::fmod(after, s.duration);
      fireBursts(0, time_, true);
    } else {
      time_ = s.duration;
      emitting_ = false;
    }
  } else {
    time_ = after;
  }
}

ParticleEmitter& ParticleEmitter::AddChild(ParticleSettings s, Vec3 localOffset) {
  children_.push_back({std::make_unique<ParticleEmitter>(std::move(s)), localOffset});
  // The child is held by pointer, so this reference stays valid when later additions make the list
  // grow.
  ParticleEmitter& c = *children_.back().emitter;
  if (playing_ && emitting_) c.Play();
  return c;
}

}  // namespace hf
